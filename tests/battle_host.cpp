/*
 * Runs g_Battle outside the game for tests. The constructor links the shipped Data and Material
 * folders into the working directory, starts the kit on the virtual clock, loads the tables and
 * one floor's monsters, builds the party and calls Setup. Each Frame reads keys, runs Update with
 * the host's request fields, draws only while sceneRequest is SCENE_DUNGEON, then waits. Press
 * sends every tap through KeyTaps. The destructor releases in reverse and restores the table media
 * saved at construction.
 */
#include "tests/battle_host.h"

#include <filesystem>

#include "core/genrand.h"
#include "core/scene_id.h"
#include "data/item_db.h"
#include "data/monster_table.h"
#include "data/se_effect_table.h"
#include "data/skill_table.h"
#include "data/table_media.h"
#include "dungeon/dungeon.h"
#include "dungeon/dungeon_scene.h"
#include "game/global_objects.h"
#include "game/rows/dungeon_battle_site.h"
#include "game/load_tables.h"
#include "game/table_media_kit.h"
#include "platform/easy3d/easy3d.h"
#include "platform/fmod/fmod.h"
#include "platform/harness/harness.h"
#include "platform/runtime/clock.h"

namespace qmtest {

namespace {

// Returns a pointer into g_ItemDb.armors, or nullptr when no armour has this wearer; the pointer
// lasts only while that vector is not resized.
const ArmorRecord* FirstArmorFor(int wearer) {
  for (const ArmorRecord& a : g_ItemDb.armors)
    if (a.wearer == wearer) return &a;
  return nullptr;
}

}  // namespace

void MakeParty(PlayerData& party, int level) {
  party = PlayerData();
  struct Start {
    int kind, hp, attack, magic, physicalDefence, magicDefence;
  };
  // Indexed by member: entry i sets member i's kind and stats, so the formation is 0, 1, 2.
  const Start starts[3] = {{0, 120, 9, 2, 3, 1}, {1, 130, 8, 1, 2, 1}, {2, 90, 3, 10, 1, 3}};
  for (int i = 0; i < 3; ++i) {
    CharacterRecord& m = party.members[i];
    m.kind = starts[i].kind;
    m.name = i == 0 ? "アレン" : i == 1 ? "ガイ" : "ミナ";
    m.maxHp = m.hp = starts[i].hp;
    m.attack = starts[i].attack;
    m.magic = starts[i].magic;
    m.physicalDefence = starts[i].physicalDefence;
    m.magicDefence = starts[i].magicDefence;
    m.level = level;
    m.expBase = 40;
    m.expRatio = 1.22f;
    m.UpdateExpThresholds();
    // Read after UpdateExpThresholds, so each member starts at the threshold of its given level.
    m.exp = m.levelStartExp;
    m.autoHitsMin = 5;
    m.autoHitsMax = 10;
    m.autoHitsCurve = 2;
    m.armor = FirstArmorFor(i);
    party.formation.push_back(i);
    party.memberFlags[i] = 1;
  }
  party.members[0].weapon = g_ItemDb.GetWeapon(0);
  party.members[1].glove = g_ItemDb.GetGlove(0);
  party.members[2].staff = g_ItemDb.GetStaff(0);
  party.skillKeys[0] = true;
  party.deepestFloor = 1;
}

// Goes through unsigned char so bytes above 127 give 128 to 255 rather than negative codes.
int KeyFor(char c) { return c == '-' ? static_cast<int>(VK_INSERT) : static_cast<unsigned char>(c); }

int NextKeyToType() {
  const std::string& keys = g_Battle.word.keyString;
  // Covers both ends: with "TESUTO" a typedPos of 6, or of -1, gives -1 and no key.
  if (g_Battle.typedPos < 0 || g_Battle.typedPos >= static_cast<int>(keys.size())) return -1;
  return KeyFor(keys[static_cast<size_t>(g_Battle.typedPos)]);
}

BattleHost::BattleHost(const BattleHostOptions& options) {
  // The paths are relative, so the links land in the current directory; the throwing overload
  // stops the constructor if a link cannot be made.
  std::filesystem::create_directory_symlink(std::string(QM_BIN_DIR) + "/Data", "Data");
  std::filesystem::create_directory_symlink(std::string(QM_BIN_DIR) + "/Material", "Material");
  qm::RunOptions run;
  run.video = options.video;
  run.virtualClock = true;
  run.screenshotDir = options.screenshotDir;
  run.screenshotFrames = options.screenshotFrames;
  screen = qm::harness::StartKit(run, options.width, options.height);
  FSOUND_Init(32000, 64, 0);
  // Saved before InstallTableMediaKit replaces g_TableMedia; the destructor puts it back.
  savedTableMedia_ = g_TableMedia;
  InstallTableMediaKit();
  LoadGameTables(screen);
  // Load reads requestedFloor, and only after it succeeds is the floor marked as loaded.
  g_MonsterTable.requestedFloor = options.floor;
  g_MonsterTable.Load();
  g_MonsterTable.loadedFloor = options.floor;
  g_Dungeon.requestedFloor = options.floor;
  MakeParty(g_Session.party, options.partyLevel);
  // g_Battle outlives every test: pictures an earlier test left running name tables that are gone.
  g_Battle.runningEffects.clear();

  config.frameStep = options.frameStep;
  config.width = options.width;
  config.height = options.height;
  // Scales against the 800 x 600 layout; a 640-wide screen gives 0.8.
  config.scaleX = static_cast<float>(options.width) / 800.0f;
  config.scaleY = static_cast<float>(options.height) / 600.0f;
  SetupBattle();
  // Seeded last, so each host's random draws start from options.seed whatever setup consumed.
  InitGenrand(options.seed);
}

void BattleHost::SetupBattle() {
  g_Battle.Setup(screen, config, &g_Session.party, &g_SkillTable, &g_ItemDb, &sceneRequest, &g_MonsterTable,
                 DungeonBattleSite());
}

BattleHost::~BattleHost() {
  g_Battle.Release();
  g_MonsterTable.ReleaseSprites();
  ReleaseEffectTable();
  ReleaseSeTable();
  FSOUND_Close();
  qm::harness::End();
  g_TableMedia = savedTableMedia_;
}

void BattleHost::Frame() {
  g_Battle.ReadInput(&showHelp);

  // The requests go by address so Update can clear them; encounterPending drops to 0 once the
  // fight begins.
  lastEnemyTurnResult = g_Battle.Update({.encounter = &encounterPending,
                                         .spotRequest = &spotBattlePending,
                                         .spotRecord = &spotRecord,
                                         .cellX = cellX,
                                         .cellY = cellY,
                                         .hold = battleHold});

  if (sceneRequest == SCENE_DUNGEON) {
    E3DBeginScene(screen, 0);
    g_Battle.RenderLastBattleModel();
    if (g_Battle.state == BATTLE_FINAL_WIN) g_Battle.RenderGround();
    E3DBeginSprite();
    g_Battle.DrawSprites();
    g_Battle.DrawFlash();
    if (g_Battle.state == BATTLE_FINAL_WIN) g_Battle.DrawExplosion();
    E3DEndSprite();
    g_Battle.DrawText();
    E3DEndScene();
    E3DPresent(screen);
  }
  int fps = 0;
  // Integer division: frameStep 1 waits for 60 fps, 2 for 30.
  E3DWaitbyFPS(60 / config.frameStep, &fps);
}

void BattleHost::Frames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

// Checks before each frame, so a battle already in `state` returns true without running one.
bool BattleHost::RunUntil(int state, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (g_Battle.state == state) return true;
    Frame();
  }
  return g_Battle.state == state;
}

void BattleHost::StartRandomFight() {
  encounterPending = 1;
  Frame();
  Press(VK_RETURN);
}

void BattleHost::BeginAttack() { Press(VK_RETURN); }

void BattleHost::Press(int virtualKey) {
  taps_.TapAndRun(virtualKey, [this] { Frame(); });
}

void BattleHost::Type(char c) { Press(KeyFor(c)); }

void BattleHost::TypeNextKey() {
  if (const int key = NextKeyToType(); key >= 0) Press(key);
}

void BattleHost::KeepTyping() {
  // Resetting the time each frame keeps the attack from timing out.
  g_Battle.remaining = g_Battle.timeLimit;
  const int key = NextKeyToType();
  if (key != keptKey_ && key >= 0) qm::harness::TapKey(key);
  // With "AAB": A is tapped and kept; the next A matches, so that frame runs with the key up and
  // keptKey_ clears; then A is tapped again.
  keptKey_ = key == keptKey_ ? -1 : key;
  Frame();
}

int BattleHost::NextFrame() const { return qm::clock::FrameCount() + 1; }

}  // namespace qmtest
