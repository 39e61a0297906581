// The table of the five save slots that the load screen and the town's save screen show,
// centred on the screen: its frame, the arrow at the chosen row, the heading row and a row a
// slot (DATA n, then the date, the time and the highest level of a saved slot).
#pragma once

#include <cstddef>
#include <vector>

#include "core/format_text.h"
#include "data/save_files.h"

struct SlotTableRect {
  float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
};

// The frame around the table, and the arrow's top left at row `row`, about the screen's
// centre (cx, cy) at scale s.
inline SlotTableRect SlotTableFrame(float cx, float cy, float s) {
  return {cx - 350 * s, cy - 170 * s, 700 * s, 250 * s};
}
inline float SlotTableArrowX(float cx, float s) { return cx - 335 * s; }
inline float SlotTableArrowY(float cy, float s, int row) { return cy - 98 * s + 35 * s * static_cast<float>(row); }

// What a text of the table is, for its colour.
enum class SlotTableText { kHeading, kChosen, kSaved, kEmpty };

inline bool SlotSavedIn(const std::vector<SaveSlotInfo>& slots, int slot) {
  return slot >= 0 && static_cast<std::size_t>(slot) < slots.size() &&
         slots[static_cast<std::size_t>(slot)].size() == 7;
}

// Calls write(x, y, text, kind) for each text of the table, the heading row first.
template <class Write>
void WriteSlotTable(float cx, float cy, float s, const std::vector<SaveSlotInfo>& slots, int cursor, Write&& write) {
  const float headY = cy - 150 * s;
  write(cx - 285 * s, headY, "DATA No.", SlotTableText::kHeading);
  write(cx - 90 * s, headY, "日付", SlotTableText::kHeading);
  write(cx + 95 * s, headY, "時刻", SlotTableText::kHeading);
  write(cx + 220 * s, headY, "レベル", SlotTableText::kHeading);
  char text[kFormatTextSize];
  for (int i = 0; i < kSaveSlots; ++i) {
    const float y = cy - 100 * s + 35 * s * static_cast<float>(i);
    const bool saved = SlotSavedIn(slots, i);
    const SlotTableText kind = i == cursor ? SlotTableText::kChosen
                               : saved     ? SlotTableText::kSaved
                                           : SlotTableText::kEmpty;
    FormatText(text, "DATA%d", i + 1);
    write(cx - 285 * s, y, text, kind);
    if (!saved) continue;
    const SaveSlotInfo& v = slots[static_cast<std::size_t>(i)];
    FormatText(text, "%4d/%02d/%02d", v[0], v[1], v[2]);
    write(cx - 135 * s, y, text, kind);
    FormatText(text, "%02d:%02d:%02d", v[3], v[4], v[5]);
    write(cx + 65 * s, y, text, kind);
    FormatText(text, "%2d", v[6]);
    write(cx + 250 * s, y, text, kind);
  }
}
