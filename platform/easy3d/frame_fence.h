// Keeps at most one presented frame in the renderer's queue. Without a frame wait (the
// virtual clock, or a machine faster than the frame rate asks) the game would queue frame
// after frame behind the swap, and a threaded software rasteriser keeps every queued
// frame's work in memory until it is drawn; waiting for the previous frame once a frame
// bounds that to one frame in flight and costs nothing when the loop is paced.
#pragma once

#include "platform/internal.h"

#include <epoxy/gl.h>

namespace qm::e3d {

class FrameFence {
 public:
  FrameFence() = default;
  FrameFence(const FrameFence&) = delete;
  FrameFence& operator=(const FrameFence&) = delete;
  ~FrameFence();

  // Call right after a swap: waits until the frame presented before this one has been
  // drawn, then marks the end of this one. Needs the context current.
  void AfterSwap();

 private:
  GLsync previous_ = nullptr;
};

}  // namespace qm::e3d
