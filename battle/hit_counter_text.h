// The texts of the hit counters shown during the typed attack: a label by the member's
// kind and a count, for the active member (big, at the top) or another member (on its plate).
#pragma once

#include "core/format_text.h"
#include "core/safe_math.h"
#include "data/player_data.h"

namespace qm {

struct HitCounterFormats {
  const char* blade;        // with the weapon's blow length
  const char* fist;
  const char* charging;     // the mage while time remains
  const char* spent;        // the mage once time is out
  const char* chargeCount;  // the mage's count
  const char* count;
};

inline constexpr HitCounterFormats kActiveCounter{"/%dHIT ", "HIT", "CHARGE", "HIT", "X %d", "%d"};
inline constexpr HitCounterFormats kOtherCounter{"/%dHIT", "HIT", "CHARGE", "HIT   ", "X %2d", "%d"};

// Writes the label, by the member's kind (0 fencer, 1 fighter, 2 mage), and the count; returns
// their lengths through the last two arguments.
inline void FormatHitCounter(const HitCounterFormats& f, int kind, int blowLength, bool timeLeft, int count,
                             char (&label)[kFormatTextSize], char (&number)[kFormatTextSize], int* labelLength,
                             int* numberLength) {
  if (kind == 0) {
    *labelLength = FormatText(label, f.blade, blowLength);
  } else if (kind == 2) {
    *labelLength = FormatText(label, "%s", timeLeft ? f.charging : f.spent);
  } else {
    *labelLength = FormatText(label, "%s", f.fist);
  }
  *numberLength = FormatText(number, kind == 2 ? f.chargeCount : f.count, count);
}

// The same for a member: its kind, and its weapon's blow length (1 without a weapon).
inline void FormatHitCounter(const HitCounterFormats& f, const CharacterRecord& m, bool timeLeft, int count,
                             char (&label)[kFormatTextSize], char (&number)[kFormatTextSize], int* labelLength,
                             int* numberLength) {
  const int blowLength = m.weapon != nullptr ? AtLeastOne(m.weapon->keysPerBlow) : 1;
  FormatHitCounter(f, m.kind, blowLength, timeLeft, count, label, number, labelLength, numberLength);
}

}  // namespace qm
