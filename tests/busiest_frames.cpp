#include "tests/busiest_frames.h"

#include <algorithm>
#include <cstdio>

#include "battle/battle.h"
#include "core/scene_id.h"
#include "dungeon/dungeon_scene.h"
#include "dungeon/help_bar.h"
#include "game/global_objects.h"
#include "platform/harness/harness.h"
#include "platform/runtime/clock.h"
#include "scenes/ending_scene.h"
#include "tests/battle_host.h"
#include "tests/dungeon_harness.h"

namespace qmtest {

namespace {

// The long corridor of floor 1, walked toward x - 1 from its east end and begun again
// near its west end (the walk never stops between cells while the key is held).
constexpr int kWalkRow = 21, kWalkFrom = 18, kWalkTo = 2;

void Keys(GameRun& game, const std::vector<int>& keys) {
  for (int key : keys) {
    qm::harness::TapKey(key);
    game.RunFrames(2);
  }
}

void RunUntil(GameRun& game, int state, int maxFrames) {
  for (int i = 0; i < maxFrames && g_Battle.state != state; ++i) game.RunFrames(1);
  if (g_Battle.state != state) std::fprintf(stderr, "the battle did not reach state %d\n", state);
}

// From the command menu, the fighter's typed attack on a monster that does not fall.
void BeginEndlessAttack(GameRun& game) {
  RunUntil(game, BATTLE_COMMAND, 2000);
  g_Battle.monster.hp = g_Battle.monster.maxHp = 100000000;
  g_Battle.activeMember = 1;
  Keys(game, {VK_RETURN});
  RunUntil(game, BATTLE_TYPING, 100);
}

// The party's way into the last battle: floor 4, in front of its battle spot.
void EnterLastBattle(GameRun& game) {
  Place(3, 12, 1);
  PressAndSettle(game, 'I');
  RunUntil(game, BATTLE_APPEAR, 2000);
  Keys(game, {VK_RETURN});
}

}  // namespace

BusyRun::BusyRun(BusyScene scene, qm::VideoBackend video, const std::string& screenshotDir)
    : scene_(scene) {
  GameOptions options;
  options.video = video;
  options.shippedFiles = true;
  options.keepRecords = false;
  options.screenshotDir = screenshotDir;
  // 60 frames a second at 1024 x 768, the settings program's own view distance (13 cells).
  options.config = ConfigFields(1, 2);
  options.config[2] = "4";
  switch (scene) {
    case BusyScene::kTownShop:
      options.startScene = SCENE_TOWN;
      break;
    case BusyScene::kDungeonWalk:
    case BusyScene::kTypedAttack:
      options.startScene = SCENE_DUNGEON;
      break;
    case BusyScene::kLastBattle:
      options.startScene = SCENE_DUNGEON;
      options.startFloor = 4;
      break;
    default:
      break;
  }
  game_ = std::make_unique<GameRun>(options);
  GameRun& game = *game_;
  switch (scene) {
    case BusyScene::kTitle:
      RunUntilScene(game, SCENE_TITLE);
      game.RunFrames(60);  // past the fade
      break;
    case BusyScene::kTownShop:
      game.RunFrames(2);
      // Down to the shop, into it and its buying, down to the armour, its list, the second row.
      Keys(game, {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN, VK_RETURN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN, VK_DOWN});
      break;
    case BusyScene::kDungeonWalk:
      game.RunFrames(2);
      g_Session.showHelp = true;
      Place(kWalkFrom, kWalkRow, 1);
      qm::harness::PressKey('I');
      break;
    case BusyScene::kTypedAttack:
      game.RunFrames(2);
      g_Session.showHelp = true;
      Place(12, kWalkRow, 1);
      g_DungeonScene.encounterPending = 1;
      game.RunFrames(1);
      RunUntil(game, BATTLE_APPEAR, 100);
      Keys(game, {VK_RETURN});
      BeginEndlessAttack(game);
      break;
    case BusyScene::kLastBattle:
      game.RunFrames(2);
      g_Session.showHelp = true;
      EnterLastBattle(game);
      BeginEndlessAttack(game);
      break;
    case BusyScene::kStaffRoll: {
      RunUntilScene(game, SCENE_TITLE);
      g_Scene = SCENE_ENDING;
      game.RunFrames(2);
      // Past the flash and the script (its pages are played in their own tests): the white
      // fade done, the roll starts.
      CEndingScene& e = g_EndingScene;
      e.startFlash = 0;
      e.scriptIndex = static_cast<unsigned>(e.scriptLines.size());
      e.endFade = 255;
      // The roll rises the same for every line and picture: the place where it shows the
      // most of them, found from where they start.
      const float s = e.config.scaleY, h = static_cast<float>(e.config.height);
      const float step = 0.5f * static_cast<float>(e.config.frameStep) * s;
      int best = -1;
      float bestRise = 0;
      for (float rise = 0; rise < 20000; rise += step) {
        int shown = 0;
        for (float y : e.staffLineY) shown += -30 * s < y - rise && y - rise < h ? 1 : 0;
        for (size_t i = 0; i < e.pictureY.size(); ++i)
          shown += -e.pictureSize[i].height < e.pictureY[i] - rise && e.pictureY[i] - rise < h ? 1 : 0;
        if (shown > best) best = shown, bestRise = rise;
      }
      rollLines_ = e.staffLineY;
      rollPictures_ = e.pictureY;
      for (float& y : rollLines_) y -= bestRise;
      for (float& y : rollPictures_) y -= bestRise;
      break;
    }
  }
}

BusyRun::~BusyRun() { qm::harness::ReleaseKey('I'); }

void BusyRun::Frame() {
  switch (scene_) {
    case BusyScene::kDungeonWalk: {
      CDungeonScene& d = g_DungeonScene;
      d.steps = 0;  // no random encounter on the way
      if (d.cellX <= kWalkTo) {
        Place(kWalkFrom, kWalkRow, 1);
        d.motion = MOTION_IDLE;
      }
      break;
    }
    case BusyScene::kTypedAttack:
    case BusyScene::kLastBattle: {
      // A key a frame; a key that repeats the one before waits a frame with it up.
      g_Battle.remaining = g_Battle.timeLimit;
      const int key = NextKeyToType();
      if (key != keptKey_ && key >= 0) qm::harness::TapKey(key);
      keptKey_ = key == keptKey_ ? -1 : key;
      break;
    }
    case BusyScene::kStaffRoll:
      g_EndingScene.staffLineY = rollLines_;
      g_EndingScene.pictureY = rollPictures_;
      break;
    default:
      break;
  }
  game_->RunFrames(1);
}

std::string BusyRun::ShootFrame() {
  const int frame = qm::clock::FrameCount() + 1;
  qm::Options().screenshotFrames = {frame};
  Frame();
  char name[32];
  std::snprintf(name, sizeof name, "/frame_%05d.png", frame);
  return qm::Options().screenshotDir + name;
}

}  // namespace qmtest
