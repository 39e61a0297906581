/*
 * Maps the member's level onto a rate of hits per 7000 ms along its curve, then divides 7000 by
 * that rate and floors the result to get the milliseconds between its own strikes.
 */
#include "battle/hit_interval.h"

#include <cmath>

#include "core/safe_math.h"

namespace qm {

int HitInterval(const CharacterRecord& member, int previous) {
  const double a = member.autoHitsMax;
  const double b = member.autoHitsMin;
  const int level = member.level;
  // The squares are single-precision; the rest is worked in floating point throughout.
  const float sq19 = 19.0f * 19.0f;
  double t = 0.0;
  switch (member.autoHitsCurve) {
    case 0: {
      const float sq = static_cast<float>(level - 1) * static_cast<float>(level - 1);
      t = (a - b) * sq / sq19 + b;
      break;
    }
    case 1: {
      const float sq = static_cast<float>(20 - level) * static_cast<float>(20 - level);
      t = (a - b) * (sq19 - sq) / sq19 + b;
      break;
    }
    case 2:
      t = (a - b) * (level - 1) / 19.0 + b;
      break;
    default:
      return previous == 0 ? 1 : previous;
  }
  // The negated test makes a NaN rate return -1 as well as a zero or negative one.
  if (!(t > 0.0)) return -1;
  // On the linear curve with min 10 and max 29, level 1 gives 7000 / 10 = 700 ms, and level 20
  // gives 7000 / 29, which floors to 241.
  const float interval = static_cast<float>(7000.0 / t);
  const int ms = TruncateToInt(std::floor(interval));
  return ms < 1 ? 1 : ms;
}

}  // namespace qm
