#include "platform/easy3d/frame_fence.h"

namespace qm::e3d {

namespace {

// A frame that takes longer than this is let go unfinished: the wait only bounds memory.
constexpr GLuint64 kWaitLimitNs = 2'000'000'000;

}  // namespace

FrameFence::~FrameFence() {
  if (previous_) glDeleteSync(previous_);
}

void FrameFence::AfterSwap() {
  if (previous_) {
    glClientWaitSync(previous_, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitLimitNs);
    glDeleteSync(previous_);
  }
  previous_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

}  // namespace qm::e3d
