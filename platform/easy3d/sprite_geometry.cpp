/*
 * Turns a sprite draw's UV span, scale, rotation centre and position into four screen corners with
 * matching texture coordinates, written back into the draw for the backend.
 */
#include "platform/easy3d/sprite_geometry.h"

#include <cmath>

namespace qm::e3d {

bool PlaceSprite(SpriteDraw& d, int pictureWidth, int pictureHeight) {
  // Example: a UV span of 0 to 0.5 on a 64-pixel-wide picture at scaleX 2 gives w = 64.
  float w = (d.u1 - d.u0) * static_cast<float>(pictureWidth) * d.scaleX;
  float h = (d.v1 - d.v0) * static_cast<float>(pictureHeight) * d.scaleY;
  // Written as a negation so that NaN spans are rejected too; an empty or reversed span draws
  // nothing.
  if (!(d.u1 > d.u0) || !(d.v1 > d.v0)) return false;
  const float cornerX[4] = {0, w, w, 0};
  const float cornerY[4] = {0, 0, h, h};
  const float cornerU[4] = {d.u0, d.u1, d.u1, d.u0};
  const float cornerV[4] = {d.v0, d.v0, d.v1, d.v1};
  // No rotation leaves c = 1 and s = 0, the identity, and skips the trigonometry.
  float c = 1.0f, s = 0.0f;
  if (d.rotDegrees != 0.0f) {
    double radians = static_cast<double>(d.rotDegrees) * 3.14159265358979323846 / 180.0;
    c = static_cast<float>(std::cos(radians));
    s = static_cast<float>(std::sin(radians));
  }
  // The corners run top-left, top-right, bottom-right, bottom-left; each is rotated about the
  // centre and then moved by the position.
  for (int i = 0; i < 4; ++i) {
    float dx = cornerX[i] - d.rotCentreX;
    float dy = cornerY[i] - d.rotCentreY;
    d.x[i] = d.posX + d.rotCentreX + dx * c - dy * s;
    d.y[i] = d.posY + d.rotCentreY + dx * s + dy * c;
    d.u[i] = cornerU[i];
    d.v[i] = cornerV[i];
  }
  return true;
}

}  // namespace qm::e3d
