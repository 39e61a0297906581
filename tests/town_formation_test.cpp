// The formation submenu (built from an empty formation and reordered, redo, refusals, the
// cursor skipping placed members) and the status screen of each member.
#include <gtest/gtest.h>

#include "tests/town_run.h"

namespace {

using namespace qmtest;

struct FormationCase {
  const char* name;
  std::vector<int> start;  // the party's formation when the submenu opens
  std::vector<int> keys;   // after opening
  std::vector<int> formation;
  int cursor;              // subCursor at the end (0 once closed)
  bool open;
  const char* sounds;      // after opening
};

TEST(TownFormation, KeyScripts) {
  const FormationCase cases[] = {
      {"from empty: rows 2 and 0, done", {}, {kDown, kDown, kOk, kUp, kUp, kOk, kDown, kOk}, {2, 0}, 0, false,
       "confirm confirm confirm cursor cursor cursor cursor cursor"},
      {"reordered, all three", {0, 1, 2}, {kDown, kOk, kUp, kOk, kOk, kOk}, {1, 0, 2}, 0, false,
       "confirm confirm confirm confirm cursor cursor"},
      {"up from done skips the placed rows", {0, 1, 2}, {kOk, kOk, kOk, kUp}, {0, 1, 2}, 5, true,
       "confirm confirm confirm cursor"},
      {"done with nobody placed", {0, 1}, {kDown, kDown, kDown, kOk}, {0, 1}, 3, true, "cursor cursor cursor error"},
      {"back button keeps the formation", {0, 1}, {kOk, kUp, kOk}, {0, 1}, 0, false, "confirm back cursor"},
      {"back key keeps the formation", {2}, {kOk, kBack}, {2}, 0, false, "confirm back"},
  };
  for (const FormationCase& c : cases) {
    TownRun run;
    TownRun::party().formation = c.start;
    ASSERT_TRUE(run.Keys({kOk}));
    ASSERT_EQ(TownRun::town().submenuOpen, 1);
    SoundLog sounds;
    ASSERT_TRUE(run.Keys(c.keys));
    EXPECT_EQ(TownRun::party().formation, c.formation) << c.name;
    EXPECT_EQ(TownRun::town().subCursor, c.cursor) << c.name;
    EXPECT_EQ(TownRun::town().submenuOpen, c.open ? 1 : 0) << c.name;
    EXPECT_EQ(sounds.Since(), c.sounds) << c.name;
  }
}

TEST(TownFormation, RowsShowPlacesAndRedoRestoresTheOldFormation) {
  TownRun run;
  TownRun::party().formation = {1};
  ASSERT_TRUE(run.Keys({kOk}));
  // Rows: member 1 in front, then 0 and 2 on standby.
  EXPECT_EQ(TownRun::town().memberOrder, (std::vector<int>{1, 0, 2}));
  auto texts = LastTexts();
  int standby = 0;
  for (const auto& t : texts) standby += t.text == "待\n機" ? 1 : 0;
  EXPECT_EQ(standby, 2);
  ASSERT_TRUE(run.Keys({kDown, kOk}));  // member 0 placed first
  EXPECT_EQ(TownRun::town().newFormation, std::vector<int>{0});
  // The placed face moves to the right column, beside its new place "前\n方".
  int newPlaces = 0;
  for (const auto& t : LastTexts()) newPlaces += t.text == "前\n方" && t.x == 400 + 120 ? 1 : 0;
  EXPECT_EQ(newPlaces, 1);
  EXPECT_EQ(SpriteDraws(TownRun::LastFrame(), "Chara0.bmp").at(0).x, 400 + 100 - 64);
  ASSERT_TRUE(run.Keys({kDown, kDown, kOk}));  // redo
  EXPECT_EQ(TownRun::town().subCursor, 4);
  EXPECT_TRUE(TownRun::town().newFormation.empty());
  EXPECT_EQ(TownRun::town().memberOrder, (std::vector<int>{1, 0, 2}));
  EXPECT_EQ(TownRun::party().formation, std::vector<int>{1});
}

TEST(TownStatus, EachMemberWithPlaceAndEquipment) {
  TownRun run;
  PlayerData& party = TownRun::party();
  party.formation = {2, 0};
  party.members[0].weapon = nullptr;  // a member without a weapon
  party.members[1].level = 7;
  TownRun::town().mainCursor = TOWN_STATUS;
  ASSERT_TRUE(run.Keys({kOk}));
  struct Row {
    std::vector<int> keys;
    int cursor;
    std::string name, level, place, weapon, armour;
  };
  const Row rows[] = {
      {{}, 0, "ミリア", "1", "前方", "樫の杖", "見習いのローブ"},
      {{kRight}, 1, "レオン", "1", "中央", "装備無し", "革の鎧"},
      {{kRight}, 2, "ゴウ", "7", "待機", "皮の手甲", "布の道着"},
      {{kRight, kLeft, kLeft}, 1, "レオン", "1", "中央", "装備無し", "革の鎧"},
  };
  for (const Row& r : rows) {
    ASSERT_TRUE(run.Keys(r.keys));
    EXPECT_EQ(TownRun::town().subCursor, r.cursor);
    auto texts = LastTexts();
    for (const std::string& value : {r.name, r.level, r.place, r.weapon, r.armour, std::string("装備無し")}) {
      EXPECT_TRUE(FindText(texts, "：" + value)) << r.cursor << " " << value;
    }
  }
  // Confirm closes it too; the formation screen opened next starts on its first row.
  ASSERT_TRUE(run.Keys({kOk, kUp, kOk}));
  EXPECT_EQ(TownRun::town().mainCursor, TOWN_FORMATION);
  EXPECT_EQ(TownRun::town().subCursor, 0);
}

}  // namespace
