// Where a sprite draw lands: the UV part of the picture, scaled, rotated about the given
// centre (in scaled pixels), then moved to the position.
#pragma once

#include "platform/internal.h"

#include "platform/easy3d/backend.h"

namespace qm::e3d {

// Fills the corners and texture coordinates of `draw` from its state and the picture's
// pixel size. False when the drawn part is empty (a UV span of 0 or less).
bool PlaceSprite(SpriteDraw& draw, int pictureWidth, int pictureHeight);

}  // namespace qm::e3d
