// The battle object's set-up, media and release, on the shipped tables and media.
#include <gtest/gtest.h>

#include <set>

#include "dungeon/dungeon_scene.h"
#include "game/global_objects.h"
#include "platform/easy3d/frame_record.h"
#include "platform/fmod/fmod.h"
#include "tests/battle_host.h"

namespace {

using qmtest::BattleHost;

// Captures the word list and glyph table from the host's first set-up, dirties fields a previous
// fight could leave, then releases and sets up again to check which fields are reset and which
// carry over.
TEST(BattleSetup, ANewHostStartsCleanButKeepsTheTimersOfTheLastFight) {
  BattleHost host;
  const std::vector<TypingWord> words = g_Battle.typing.words;
  // The glyphs are copied out by value, so the checks further down compare the second set-up
  // against the first rather than against itself.
  LetterGlyph glyphs[CBattle::kGlyphs];
  std::copy(std::begin(g_Battle.glyphs), std::end(g_Battle.glyphs), glyphs);

  // What a previous host may leave behind.
  g_Battle.state = BATTLE_TYPING;
  // Each value here differs from what the set-up is expected to write, so every reset check below
  // fails if the set-up leaves that field untouched.
  g_Battle.bgmChannel = 5;
  g_Battle.timeLimit = 10;
  g_Battle.timePaused = true;
  g_Battle.confirmEndsAttack = false;
  g_Battle.lastBattle = true;
  g_Battle.activeMember = 2;
  g_Battle.keys['A'] = 3;
  g_Battle.risePosition = 5.0f;
  g_Battle.explosionAlpha = 200;
  // Distinct values per member (100, 101, 102 and 200, 201, 202) let a carried-over field show as
  // its exact number.
  for (int i = 0; i < 3; ++i) {
    g_Battle.hitInterval[i] = 100 + i;
    g_Battle.memberTimer[i] = 200 + i;
  }
  g_Battle.lastHitVariant = 3.0f;
  g_Battle.lastEnemyVariant = 4.0f;
  // The release runs before the second set-up; the check that follows shows it does not reset the
  // state.
  g_Battle.Release();
  EXPECT_EQ(g_Battle.state, BATTLE_TYPING);  // the release leaves the state alone

  host.SetupBattle();
  EXPECT_EQ(g_Battle.state, BATTLE_NONE);
  EXPECT_EQ(g_Battle.bgmChannel, -1);
  EXPECT_EQ(g_Battle.timeLimit, 7000);
  EXPECT_FALSE(g_Battle.timePaused);
  EXPECT_TRUE(g_Battle.confirmEndsAttack);
  EXPECT_FALSE(g_Battle.lastBattle);
  EXPECT_EQ(g_Battle.activeMember, 0);
  EXPECT_EQ(g_Battle.keys['A'], 0);
  EXPECT_EQ(g_Battle.risePosition, 600.0f);
  EXPECT_EQ(g_Battle.explosionAlpha, 64);
  // The member clocks and the last variants come through the set-up unchanged, so they carry on
  // from one fight to the next.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(g_Battle.hitInterval[i], 100 + i);
    EXPECT_EQ(g_Battle.memberTimer[i], 200 + i);
  }
  EXPECT_EQ(g_Battle.lastHitVariant, 3.0f);
  EXPECT_EQ(g_Battle.lastEnemyVariant, 4.0f);

  // The same word list and letters as the first set-up.
  ASSERT_EQ(g_Battle.typing.words.size(), words.size());
  for (size_t i = 0; i < words.size(); ++i) EXPECT_EQ(g_Battle.typing.words[i].keyString, words[i].keyString);
  // Only the left edge and one bottom coordinate of each glyph are compared.
  for (int i = 0; i < CBattle::kGlyphs; ++i) {
    EXPECT_EQ(g_Battle.glyphs[i].u0, glyphs[i].u0);
    EXPECT_EQ(g_Battle.glyphs[i].vBottom[2], glyphs[i].vBottom[2]);
  }
  // With 27 columns, glyph 26 runs from 26/27 to 1.0, and the one-third on the next check puts the
  // texture's rows at thirds of its height.
  EXPECT_FLOAT_EQ(g_Battle.glyphs[26].u0, 26.0f / 27.0f);  // "-" is the last column
  EXPECT_FLOAT_EQ(g_Battle.glyphs[26].u1, 1.0f);
  EXPECT_FLOAT_EQ(g_Battle.glyphs[0].vTop[1], 1.0f / 3.0f);
}

TEST(BattleSetup, SpellAttributeIsTheFirstSkillKeyHeld) {
  struct Case {
    bool keys[4];
    int attribute;
  };
  // With no key at all the spell is "無", so that it has a rate and a picture.
  const Case cases[] = {{{false, false, true, false}, 4}, {{true, true, false, false}, 2},
                        {{false, true, false, true}, 3}, {{false, false, false, false}, 2}};
  // One host serves every case; each pass below releases and sets up again, because the attribute
  // is taken from the skill keys during set-up.
  BattleHost host;
  for (const Case& c : cases) {
    std::copy(std::begin(c.keys), std::end(c.keys), g_Session.party.skillKeys);
    g_Battle.Release();
    host.SetupBattle();
    EXPECT_EQ(g_Battle.spellAttribute, c.attribute);
  }
}

// Checks the sizes the load reads from the pictures, then that the release destroys each picture
// exactly once.
TEST(BattleSetup, LoadMakesEveryPictureAndReleaseDestroysThem) {
  BattleHost host;
  // Sizes read from the pictures themselves.
  EXPECT_EQ(g_Battle.plateWidth, 512);
  EXPECT_EQ(g_Battle.plateHeight, 140);
  EXPECT_EQ(g_Battle.edgeWidth, 112);
  EXPECT_EQ(g_Battle.alphabetSize.width, 540);
  EXPECT_EQ(g_Battle.alphabetSize.height, 90);
  EXPECT_EQ(g_Battle.numberSize.width, 190);
  EXPECT_EQ(g_Battle.attributeSizes[2].height, 576);
  EXPECT_EQ(g_Battle.timeGaugeSize.width, 250);
  EXPECT_NE(g_Battle.bgmBattle, nullptr);
  EXPECT_NE(g_Battle.bgmBoss, nullptr);
  EXPECT_NE(g_Battle.bgmLast, nullptr);

  // Clearing the records first means only records made by the release are counted; records with an
  // empty path are skipped.
  qm::e3d::ClearRecords();
  g_Battle.Release();
  std::multiset<std::string> released;
  for (const auto& r : qm::e3d::Records())
    if (r.kind == qm::e3d::RecordKind::kRelease && !r.path.empty()) released.insert(r.path);
  for (const char* name :
       {"Player\\Chara0.bmp", "Player\\Chara1.bmp", "Player\\Chara2.bmp", "Player\\PlayerState.png",
        "Player\\PlayerStateBack.png", "Player\\PlayerStateFont.png", "Player\\HPYellow.png", "Player\\EXPGreen.png",
        "Player\\HPRed.png", "Player\\edge2.png", "Alphabet\\Alphabet.png", "Effect\\Hp_gauge250.bmp",
        "Effect\\Hp_gauge_back250.bmp", "Effect\\time_gauge250.bmp", "Dungeon\\number.png", "Effect\\nothing.png",
        "Effect\\fire.png", "Effect\\ice.png", "Effect\\thunder3.png", "Dungeon\\Menu11.png",
        "Dungeon\\MenuBack3.png", "Dungeon\\analyze_bar.png", "Dungeon\\flash.bmp", "Dungeon\\explosion.png"}) {
    // Expecting a count of exactly one catches both a picture that is never released and one
    // released twice.
    EXPECT_EQ(released.count(std::string("Material\\Graphic\\") + name), 1u) << name;
  }
  // The letter back and the last battle's cover are two sprites of one picture.
  EXPECT_EQ(released.count("Material\\Graphic\\Alphabet\\background.bmp"), 2u);
  // The release clears the music pointers, as the null check on the battle music shows.
  EXPECT_EQ(g_Battle.bgmBattle, nullptr);
  // Sets up again so that g_Battle is left loaded when this test ends.
  host.SetupBattle();
}

}  // namespace
