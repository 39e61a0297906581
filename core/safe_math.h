// Guards for the divisions the battle makes by data values and picture sizes: a table
// value of 0 or a picture whose size is 0 must not crash the fight or poison it with NaN.
#pragma once

#include <cmath>

namespace qm {

// num / den, or 0 when den is not above 0 (an empty gauge, a picture drawn at size 0).
inline float Ratio(float num, float den) { return den > 0.0f ? num / den : 0.0f; }

// A gauge's filled share: value / full, empty when it has no range or its value is below 0.
inline float GaugeFill(float value, float full) {
  const float r = Ratio(value, full);
  return r > 0.0f ? r : 0.0f;
}

// fmod(value, span) - shift, or 0 when span is not above 0.
inline float OffsetInSpan(float value, float span, float shift) {
  return span > 0.0f ? static_cast<float>(std::fmod(value, span)) - shift : 0.0f;
}

// Counts and frame numbers from the tables: below 1 counts as 1.
inline int AtLeastOne(int value) { return value < 1 ? 1 : value; }

// A float truncated toward 0 into an int, with NaN as 0 and values beyond the int range cut
// to it (a plain conversion would be undefined there).
inline int TruncateToInt(double value) {
  if (!(value == value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(value);
}

// Sine and cosine of an angle in degrees.
inline float SinDeg(float degrees) { return static_cast<float>(std::sin(degrees * 3.14159265358979323846 / 180.0)); }
inline float CosDeg(float degrees) { return static_cast<float>(std::cos(degrees * 3.14159265358979323846 / 180.0)); }

}  // namespace qm
