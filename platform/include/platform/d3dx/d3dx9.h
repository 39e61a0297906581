// The few D3DX9 vector types and helpers the game uses.
#pragma once

struct D3DXVECTOR2 {
  float x = 0.0f, y = 0.0f;
  D3DXVECTOR2() = default;
  D3DXVECTOR2(float px, float py) : x(px), y(py) {}
  D3DXVECTOR2 operator+(const D3DXVECTOR2& o) const { return {x + o.x, y + o.y}; }
  D3DXVECTOR2 operator-(const D3DXVECTOR2& o) const { return {x - o.x, y - o.y}; }
  D3DXVECTOR2 operator*(float f) const { return {x * f, y * f}; }
  D3DXVECTOR2& operator+=(const D3DXVECTOR2& o) { x += o.x; y += o.y; return *this; }
  D3DXVECTOR2& operator-=(const D3DXVECTOR2& o) { x -= o.x; y -= o.y; return *this; }
  bool operator==(const D3DXVECTOR2& o) const { return x == o.x && y == o.y; }
};

struct D3DXVECTOR3 {
  float x = 0.0f, y = 0.0f, z = 0.0f;
  D3DXVECTOR3() = default;
  D3DXVECTOR3(float px, float py, float pz) : x(px), y(py), z(pz) {}
  D3DXVECTOR3 operator+(const D3DXVECTOR3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  D3DXVECTOR3 operator-(const D3DXVECTOR3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  D3DXVECTOR3 operator*(float f) const { return {x * f, y * f, z * f}; }
  bool operator==(const D3DXVECTOR3& o) const { return x == o.x && y == o.y && z == o.z; }
};

// Writes `in` scaled to length 1 into `out` and returns `out`. A zero vector gives a zero
// vector (no division by zero). `out` may be `in`.
D3DXVECTOR2* D3DXVec2Normalize(D3DXVECTOR2* out, const D3DXVECTOR2* in);
