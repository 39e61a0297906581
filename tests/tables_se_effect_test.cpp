/*
 * Drives the effect and sound-effect table loaders against CSV files written into a scratch
 * folder, with FakeMedia recording each picture and sound made or destroyed. Loading keeps only
 * lines with enough fields, keeps the first line of a repeated id and refuses file names that
 * leave the media folder. A missing file clears the table, a lookup leaves its output untouched on
 * a miss, and releasing frees the media but keeps the records.
 */
#include <gtest/gtest.h>

#include "data/se_effect_table.h"
#include "fixtures/tables/table_test_files.h"
#include "test_util.h"

namespace {

using tabletest::FakeMedia;
using tabletest::WriteGameFile;

TEST(EffectTable, LoadsCompleteLinesAndSkipsTheRest) {
  qmtest::ScopedWorkDir dir;
  FakeMedia media;
  WriteGameFile("Data\\Battle\\Effect.csv",
                "1,slash.png,0,8,1,800,100\n"
                "2,short.png,1,4,1,400\n"   // six fields: no effect, no picture
                "\n"                        // blank: harmless
                "3,spell.png,2,5,4,500,400,extra\n"
                "1,other.png,1,1,1,1,1\n"   // a repeated id keeps the first line
                "4,../escape.png,1,1,1,10,10\n");
  // Each picture the loader makes is expected to take this screen id, as the filterScreens check
  // below shows.
  g_EffectScreenId = 7;
  LoadEffectTable();
  // Three records, ids 1, 3 and 4: the six-field line and the blank one add none, and the second
  // id 1 is dropped.
  ASSERT_EQ(g_EffectTable.size(), 3u);
  const EffectRecord& slash = g_EffectTable.at(1);
  EXPECT_EQ(slash.kind, 0);
  EXPECT_EQ(slash.columns, 8);
  EXPECT_EQ(slash.rows, 1);
  EXPECT_EQ(slash.drawWidth, 800);
  EXPECT_EQ(slash.drawHeight, 100);
  EXPECT_EQ(slash.width, 64);
  EXPECT_EQ(slash.height, 32);
  EXPECT_EQ(media.spritePaths.at(slash.sprite), "Material\\Graphic\\Effect\\slash.png");
  EXPECT_EQ(g_EffectTable.at(3).kind, 2);
  EXPECT_EQ(g_EffectTable.at(3).drawHeight, 400);
  // Only the two pictures of complete, first lines with safe names were made.
  EXPECT_EQ(media.spritePaths.size(), 2u);
  // There is one entry per picture made, and both take the screen id set before loading.
  EXPECT_EQ(media.filterScreens, (std::vector<int>{7, 7}));
  // A name reaching outside the folder loads nothing.
  EXPECT_EQ(g_EffectTable.at(4).sprite, -1);
  EXPECT_EQ(g_EffectTable.at(4).width, 0);

  EffectRecord* found = nullptr;
  EXPECT_EQ(FindEffect(g_EffectTable, 3, &found), 0);
  EXPECT_EQ(found, &g_EffectTable.at(3));
  EffectRecord sentinel;
  found = &sentinel;
  // A miss returns non-zero and leaves the out-pointer where it was.
  EXPECT_NE(FindEffect(g_EffectTable, 99, &found), 0);
  EXPECT_EQ(found, &sentinel);

  ReleaseEffectTable();
  EXPECT_EQ(media.destroyedSprites.size(), 2u);
  EXPECT_EQ(g_EffectTable.size(), 3u);  // the records stay
}

TEST(SeTable, LoadsSoundsByIdAndKeepsTheFirst) {
  qmtest::ScopedWorkDir dir;
  FakeMedia media;
  // One-field and blank lines are skipped and fields past the name are ignored. A negative id is
  // accepted, and the last line needs no newline.
  WriteGameFile("Data\\Battle\\SE.csv",
                "5\n"              // one field: nothing
                "\n"
                "6,hit.wav,ignored\n"
                "6,other.wav\n"
                "-2,neg.wav");
  LoadSeTable();
  ASSERT_EQ(g_SeTable.size(), 2u);
  EXPECT_EQ(media.soundPaths.at(g_SeTable.at(6)), "Material\\SE\\Battle\\hit.wav");
  EXPECT_EQ(media.soundPaths.size(), 2u);
  int sound = 12345;
  EXPECT_EQ(FindSeSound(g_SeTable, -2, &sound), 0);
  EXPECT_EQ(media.soundPaths.at(sound), "Material\\SE\\Battle\\neg.wav");
  sound = 12345;
  EXPECT_NE(FindSeSound(g_SeTable, 5, &sound), 0);
  EXPECT_EQ(sound, 12345);
  ReleaseSeTable();
  EXPECT_EQ(media.destroyedSounds.size(), 2u);
}

TEST(SeTable, MissingFilesGiveEmptyTables) {
  qmtest::ScopedWorkDir dir;
  // These stale entries show that a load with no file clears the table rather than keeping them.
  g_SeTable[1] = 1;
  g_EffectTable[1] = EffectRecord{};
  LoadSeTable();
  LoadEffectTable();
  EXPECT_TRUE(g_SeTable.empty());
  EXPECT_TRUE(g_EffectTable.empty());
}

TEST(TableMedia, RefusesNamesOutsideTheFolder) {
  struct Case { const char* name; bool safe; };
  // Relative sub-folders and '..' inside a name pass. Empty names, a '..' part with either
  // separator, a leading separator and a drive letter are refused.
  const Case cases[] = {
      {"slash.png", true}, {"sub\\a.png", true}, {"a..b.png", true},
      {"", false}, {"..\\x.png", false}, {"a/../../x.png", false}, {"\\abs.png", false},
      {"/abs.png", false}, {"C:\\x.png", false}, {"..", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSafeDataFileName(c.name), c.safe) << c.name;
}

}  // namespace
