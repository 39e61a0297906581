// One town frame of the whole game on the record backend (scene switch, input, update, draw
// passes, frame record) with the built data and media: the main menu, and the shop's list
// with its DATA panel, the screen with the most texts.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/scene_id.h"
#include "data/item_db.h"
#include "dungeon/dungeon.h"
#include "dungeon/dungeon_scene.h"
#include "game/game_main.h"
#include "game/global_objects.h"
#include "platform/easy3d/frame_record.h"
#include "platform/harness/harness.h"
#include "scenes/new_game_scene.h"
#include "scenes/title_scene.h"
#include "scenes/town_scene.h"
#include "tests/scratch_dir.h"

static void RunTownFrames(benchmark::State& state, bool shopList) {
  qmtest::ScopedWorkDir dir;
  std::filesystem::create_directory_symlink(std::string(QM_BIN_DIR) + "/Data", "Data");
  std::filesystem::create_directory_symlink(std::string(QM_BIN_DIR) + "/Material", "Material");
  qm::RunOptions run;
  run.video = qm::VideoBackend::kRecord;
  run.virtualClock = true;
  qm::harness::Begin(run);
  static int instance;
  StartGame(reinterpret_cast<HINSTANCE>(&instance), "");
  while (g_ActiveScene != SCENE_TITLE) RunLoopTurn();
  g_TitleScene.Release();
  CNewGameScene loader;
  loader.party = &g_Session.party;
  loader.itemDb = &g_ItemDb;
  loader.dungeon = &g_Dungeon;
  loader.LoadNewPlayer();
  g_Session.party.formation = {0, 1, 2};
  g_Scene = SCENE_TOWN;
  RunLoopTurn();
  if (shopList) {
    CTownScene& town = g_TownScene;
    town.mainCursor = TOWN_SHOP;
    town.submenuOpen = town.selectOpen = town.listOpen = 1;
    town.kindCursor = 3;  // armour: a full list of six rows
    town.listRow = 1;
  }
  for (auto _ : state) {
    RunLoopTurn();
    qm::e3d::ClearRecords();
  }
  qm::harness::PressKey(VK_F12);
  while (RunLoopTurn()) {
  }
  qm::harness::End();
}

static void BM_RecordTownMenuFrame(benchmark::State& state) { RunTownFrames(state, false); }
static void BM_RecordTownShopFrame(benchmark::State& state) { RunTownFrames(state, true); }
BENCHMARK(BM_RecordTownMenuFrame);
BENCHMARK(BM_RecordTownShopFrame);
