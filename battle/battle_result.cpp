// After the victory: the result with the gold won, the items a battle spot gives, and their
// way into the party record on the second confirm.
#include <algorithm>

#include "battle/battle.h"
#include "battle/text_at.h"
#include "core/format_text.h"
#include "data/map_objects.h"
#include "data/party_rules.h"
#include "data/sort_orders.h"
#include "platform/easy3d/easy3d.h"

namespace {

const E3DCOLOR4UC kWhite{255, 255, 255, 255};
const E3DCOLOR4UC kPaleYellow{255, 255, 255, 128};
constexpr int kKeyCategory = 2;
constexpr int kSkillKeyCategory = 3;

}  // namespace

float CBattle::CentredTextX(int length) const {
  return static_cast<float>(config.width) / 2.0f - static_cast<float>(length) * 8.0f * Scale();
}

int CBattle::SpotLootCount() const {
  if (spot == nullptr) return 0;
  int count = 0;
  for (const AccessoryEntry& e : spot->accessories) count += e.record != nullptr ? 1 : 0;
  for (const InventoryEntry& e : spot->items) count += e.record != nullptr ? 1 : 0;
  return count;
}

int CBattle::DrawResult() {
  if (state != BATTLE_RESULT) return 0;
  if (confirm) {
    state = specialBattle && SpotLootCount() > 0 ? BATTLE_DROPS : BATTLE_NONE;
    // The dash bonus is worked out again from the formation.
    if (site.dashBonus != nullptr) *site.dashBonus = party != nullptr ? DashBonus(*party) : 0;
    confirm = 0;
    return 0;
  }
  const float s = Scale();
  const float h = static_cast<float>(config.height);
  char text[kFormatTextSize];
  const int length = FormatText(text, "%sを倒した", monster.name.c_str());
  E3DDrawTextByFontID(screenId, messageFont, qm::TextAt(CentredTextX(length), h / 2.0f), text, kWhite);

  // "+", the amount in pale yellow, then "GOLD"; the tutorial hides the amount.
  const float x = CentredTextX(FormatText(text, "+%dGOLD", goldWon));
  const float y = h / 2.0f + 30.0f * s;
  char amount[kFormatTextSize];
  const int amountLength = InTutorial() ? FormatText(amount, "X") : FormatText(amount, "%d", goldWon);
  E3DDrawTextByFontID(screenId, messageFont, qm::TextAt(x, y), "+", kWhite);
  E3DDrawTextByFontID(screenId, messageFont, qm::TextAt(x + 16.0f * s, y), amount, kPaleYellow);
  E3DDrawTextByFontID(screenId, messageFont, qm::TextAt(x + 16.0f * s + 16.0f * s * static_cast<float>(amountLength), y),
                      "GOLD", kWhite);
  return 0;
}

int CBattle::DrawDrops() {
  if (state != BATTLE_DROPS || spot == nullptr) return 0;
  const float s = Scale();
  const float top = static_cast<float>(config.height) / 2.0f - 15.0f * static_cast<float>(SpotLootCount()) * s;
  char text[kFormatTextSize];
  int line = 0;
  auto drawLine = [&](const std::string& name) {
    const int length = FormatText(text, "%sを手に入れた", name.c_str());
    E3DDrawTextByFontID(screenId, messageFont, qm::TextAt(CentredTextX(length), top + 30.0f * static_cast<float>(line) * s),
                        text, kWhite);
    ++line;
  };
  // Every entry is listed, also what the party owns already.
  for (const AccessoryEntry& e : spot->accessories) {
    if (e.record != nullptr) drawLine(e.record->name);
  }
  for (const InventoryEntry& e : spot->items) {
    if (e.record != nullptr) drawLine(e.record->name);
  }
  return 0;
}

int CBattle::FinishBattle() {
  if (state != BATTLE_DROPS || !confirm) return 0;
  if (party != nullptr && spot != nullptr) {
    for (const InventoryEntry& e : spot->items) {
      const ItemRecord* item = e.As<ItemRecord>();
      if (item == nullptr || party->HasItem(item->id)) continue;
      party->items.push_back(e);
      if (item->category == kKeyCategory) party->keys.emplace(item->id, item);
      // A slot outside the four skill keys unlocks nothing.
      if (item->category == kSkillKeyCategory && item->skillKeySlot >= 0 && item->skillKeySlot < 4) {
        party->skillKeys[item->skillKeySlot] = true;
      }
    }
    std::sort(party->items.begin(), party->items.end(), LessByTwoKeys);
    // Accessories are always added, also one of a kind the party owns.
    for (const AccessoryEntry& e : spot->accessories) {
      if (e.record == nullptr) continue;
      AccessoryEntry found = e;
      found.count = 1;
      found.equipped = 0;
      party->accessories.push_back(found);
    }
    std::sort(party->accessories.begin(), party->accessories.end(), AccessoryEntryGreater);
  }
  state = BATTLE_NONE;
  confirm = 0;
  return 0;
}
