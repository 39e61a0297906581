// The run's figures as the lines of its report: the levels at the last battle, each
// floor's battles and gold, and the gold spent against the shop's prices.
#include <cstdio>
#include <sstream>

#include "data/item_db.h"
#include "platform/text_codec.h"
#include "tests/autoplayer_state.h"

namespace qmtest {

namespace {

// Turns a CP932 item name into UTF-8 for the report; if the conversion reports failure, the CP932
// bytes are returned unchanged.
std::string Utf8(const std::string& cp932) {
  std::string out;
  return qm::Cp932ToUtf8(cp932, out) ? out : cp932;
}

std::string Clock(int frames, int frameStep) {
  // Each counted frame stands for frameStep sixtieths of a second, so 54000 frames at frameStep 2
  // give 108000 / 60 = 1800 seconds, printed "0:30:00"; hours are not wrapped.
  const int seconds = frames * frameStep / 60;
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

// Adds up the sortKey of every entry in all five shop lists. The shop code treats sortKey as the
// price, so this is the cost of buying one of each.
int EverythingOnSale() {
  int total = 0;
  for (const auto& r : g_ItemDb.shopWeapons) total += r.sortKey;
  for (const auto& r : g_ItemDb.shopGloves) total += r.sortKey;
  for (const auto& r : g_ItemDb.shopStaves) total += r.sortKey;
  for (const auto& r : g_ItemDb.shopArmors) total += r.sortKey;
  for (const auto& r : g_ItemDb.shopItems) total += r.sortKey;
  return total;
}

}  // namespace

std::string Autoplayer::Summary() const {
  const AutoplayerState& s = *state_;
  const PlayFigures& f = s.figures;
  std::ostringstream out;
  out << "seed " << s.options.seed << ": " << Clock(f.frames, s.frameStep) << " of play (" << f.frames
      << " frames), wipe-outs " << f.wipeOuts << ", town visits " << f.townVisits << ", saves " << f.saves << "\n";
  // The per-attack average uses integer division and rounds down; the guard keeps it from dividing
  // by zero.
  if (f.attacks > 0)
    out << "typed " << f.keysTyped << " right and " << f.wrongKeys << " wrong keys in " << f.attacks
        << " attacks: " << f.keysTyped / f.attacks << " right keys an attack\n";
  if (f.battleTestFights > 0)
    out << "battle test: " << f.battleTestFights << " fights, " << f.battleTestWins << " won\n";
  if (f.tutorialBattles > 0) out << "tutorial: " << f.tutorialBattles << " battles\n";
  if (!f.residentKb.empty())
    out << "resident memory " << f.residentKb.front() / 1024 << " MB at the first sample, " << f.residentKb.back() / 1024
        << " MB at the last (" << f.residentKb.size() << " samples)\n";
  // Without a town visit, the lines on the last battle, floors, gold and purchases are left out.
  if (f.townVisits == 0) return out.str();
  if (f.bossAttempts > 0)
    out << "levels at the last battle " << f.bossLevels[0] << "/" << f.bossLevels[1] << "/" << f.bossLevels[2]
        << " (fencer/fighter/mage), attempts " << f.bossAttempts << "\n";
  out << "back to the town " << f.feathers << " times by feather and " << f.stairsEscapes
      << " times from the stairs, down the stairs " << f.descents << " times, heals used " << f.heals << "\n";
  // Sums only the floors printed below, so a skipped floor's gold is not counted.
  int won = 0;
  for (int floor = 1; floor <= 4; ++floor) {
    const FloorFigures& g = f.floors[floor];
    // A fencer entry level of 0 means the floor's entry was never recorded, so it is not reported.
    if (g.firstLevels[0] == 0) continue;
    won += g.goldWon;
    out << "floor " << floor << ": entered at levels " << g.firstLevels[0] << "/" << g.firstLevels[1] << "/"
        << g.firstLevels[2] << ", " << g.randomBattles << " random battles (" << g.grindBattles << " sought) and "
        << g.spotBattles << " guards, " << g.goldWon << " gold won, " << Clock(g.frames, s.frameStep)
        << " on the floor\n";
  }
  int spent = 0;
  // The recorded purchase prices are shop sortKeys, so they can be set beside EverythingOnSale.
  for (const Purchase& p : f.purchases) spent += p.price;
  out << "gold won " << won << ", spent " << spent << " in the shop on " << f.purchases.size() << " things and "
      << f.innGold << " at the inn over " << f.innNights << " nights; everything on sale costs " << EverythingOnSale()
      << "\n";
  if (!f.purchases.empty()) {
    out << "bought:";
    for (const Purchase& p : f.purchases) out << " " << Utf8(p.name) << " " << p.price << " (floor " << p.floor << ")";
    out << "\n";
  }
  return out.str();
}

}  // namespace qmtest
