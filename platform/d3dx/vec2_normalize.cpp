/*
 * Scales a 2D vector to length one; a zero vector comes out as zero instead of being divided by
 * zero.
 */
#include "platform/d3dx/d3dx9.h"

#include <cmath>

D3DXVECTOR2* D3DXVec2Normalize(D3DXVECTOR2* out, const D3DXVECTOR2* in) {
  float length = std::sqrt(in->x * in->x + in->y * in->y);
  if (length == 0.0f) {
    *out = D3DXVECTOR2(0.0f, 0.0f);
  } else {
    *out = D3DXVECTOR2(in->x / length, in->y / length);
  }
  return out;
}
