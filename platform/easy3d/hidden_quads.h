// Which 2D quads of a batch cannot show: those that a later quad of opaque pixels covers
// whole. Drawn in order, that later quad overwrites every pixel of theirs, so the gl backend
// leaves them out.
#pragma once

#include "platform/internal.h"

#include <vector>

namespace qm::e3d {

// An axis-aligned rectangle in window pixels.
struct PixelBox {
  float left, top, right, bottom;
  bool Contains(const PixelBox& b) const {
    return left <= b.left && top <= b.top && b.right <= right && b.bottom <= bottom;
  }
};

// `boxes[i]` bounds quad i; `occludes[i]`: quad i is exactly its box, filled with opaque
// pixels. Sets `hidden[i]` for each quad whose box lies inside the box of a later occluding
// quad. Only the eight latest occluders that are not hidden themselves are looked at.
void MarkHiddenQuads(const std::vector<PixelBox>& boxes, const std::vector<bool>& occludes,
                     std::vector<bool>& hidden);

}  // namespace qm::e3d
