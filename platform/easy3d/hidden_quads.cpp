#include "platform/easy3d/hidden_quads.h"

namespace qm::e3d {

void MarkHiddenQuads(const std::vector<PixelBox>& boxes, const std::vector<bool>& occludes,
                     std::vector<bool>& hidden) {
  // A few are enough: a frame has at most a handful of opaque quads large enough to matter.
  constexpr std::size_t kOccluders = 8;
  hidden.assign(boxes.size(), false);
  PixelBox later[kOccluders];
  std::size_t count = 0;
  for (std::size_t i = boxes.size(); i-- > 0;) {
    for (std::size_t k = 0; k < count && !hidden[i]; ++k) hidden[i] = later[k].Contains(boxes[i]);
    if (occludes[i] && !hidden[i] && count < kOccluders) later[count++] = boxes[i];
  }
}

}  // namespace qm::e3d
