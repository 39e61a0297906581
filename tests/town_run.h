// A game run standing in the town with the new party (NewPlayer.csv), all three members in
// the formation, on the built data and media; keys tapped one frame at a time.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/scene_id.h"
#include "data/item_db.h"
#include "dungeon/dungeon.h"
#include "dungeon/dungeon_scene.h"
#include "game/global_objects.h"
#include "platform/audio/mixer.h"
#include "platform/easy3d/frame_record.h"
#include "platform/runtime/clock.h"
#include "platform/harness/harness.h"
#include "scenes/new_game_scene.h"
#include "scenes/title_scene.h"
#include "scenes/town_scene.h"
#include "tests/spine_harness.h"

namespace qmtest {

struct TownRunOptions {
  int screen = 1;  // Config.txt's screen field: 0 640 x 480, 1 800 x 600, 2 1024 x 768
  int frameRate = 0;  // 0: 30 frames a second, 1: 60
  qm::VideoBackend video = qm::VideoBackend::kRecord;
  std::vector<int> screenshotFrames;
};

class TownRun {
 public:
  explicit TownRun(const TownRunOptions& options = {}) {
    GameOptions game;
    game.shippedFiles = true;
    game.video = options.video;
    game.config = ConfigFields(options.frameRate, options.screen);
    game.screenshotFrames = options.screenshotFrames;
    game_ = std::make_unique<GameRun>(game);
    EXPECT_TRUE(RunUntilScene(*game_, SCENE_TITLE));
    // The new-game screen's way into the town: the title let go, the new party read.
    g_TitleScene.Release();
    CNewGameScene loader;
    loader.party = &party();
    loader.itemDb = &g_ItemDb;
    loader.dungeon = &g_Dungeon;
    loader.LoadNewPlayer();
    party().formation = {0, 1, 2};
    g_Scene = SCENE_TOWN;
    EXPECT_TRUE(game_->RunFrames(1));
    EXPECT_EQ(g_ActiveScene, SCENE_TOWN);
  }

  static PlayerData& party() { return g_Session.party; }
  static CTownScene& town() { return g_TownScene; }
  GameRun& game() { return *game_; }
  const std::string& folder() const { return game_->folder(); }

  // Each key tapped in a frame of its own, followed by a frame in which no key is down (a
  // key tapped in two frames running would count as held).
  bool Keys(const std::vector<int>& keys) {
    for (int key : keys) {
      qm::harness::TapKey(key);
      if (!game_->RunFrames(2)) return false;
    }
    return true;
  }
  bool Frames(int n) { return game_->RunFrames(n); }
  // The frame just run.
  static int LastFrame() { return qm::clock::FrameCount(); }

 private:
  std::unique_ptr<GameRun> game_;
};

// Key names for the scripts.
constexpr int kUp = VK_UP, kDown = VK_DOWN, kLeft = VK_LEFT, kRight = VK_RIGHT, kOk = VK_RETURN, kBack = VK_ESCAPE;

// The town's sounds started since the log was made (or marked), as names in a fixed order,
// one per start: "confirm", "back", "cursor", "error", "buy".
class SoundLog {
 public:
  SoundLog() { Mark(); }
  void Mark() {
    for (int i = 0; i < 5; ++i) base_[i] = qm::audio::TimesStarted(kPaths[i]);
  }
  std::string Since() const {
    static const char* const kNames[5] = {"confirm", "back", "cursor", "error", "buy"};
    std::string out;
    for (int i = 0; i < 5; ++i) {
      for (int n = qm::audio::TimesStarted(kPaths[i]) - base_[i]; n > 0; --n) out += (out.empty() ? "" : " ") + std::string(kNames[i]);
    }
    return out;
  }

 private:
  static constexpr const char* kPaths[5] = {"Material\\SE\\Dungeon\\Push1.wav", "Material\\SE\\Dungeon\\Push2.wav",
                                           "Material\\SE\\Dungeon\\Select.wav", "Material\\SE\\Dungeon\\Empty.wav",
                                           "Material\\SE\\Battle\\Buy.wav"};
  int base_[5] = {};
};

// The texts of one frame, in draw order.
inline std::vector<qm::e3d::DrawRecord> TextsOf(int frame) {
  std::vector<qm::e3d::DrawRecord> out;
  for (const auto& r : FrameRecords(frame)) {
    if (r.kind == qm::e3d::RecordKind::kText) out.push_back(r);
  }
  return out;
}

// The first text that reads `text` exactly, if one does.
inline std::optional<qm::e3d::DrawRecord> FindText(const std::vector<qm::e3d::DrawRecord>& texts,
                                                   const std::string& text) {
  for (const auto& r : texts) {
    if (r.text == text) return r;
  }
  return std::nullopt;
}

// The same, drawn at x.
inline std::optional<qm::e3d::DrawRecord> FindText(const std::vector<qm::e3d::DrawRecord>& texts,
                                                   const std::string& text, int x) {
  for (const auto& r : texts) {
    if (r.text == text && static_cast<int>(r.x) == x) return r;
  }
  return std::nullopt;
}

// The texts of the frame just run.
inline std::vector<qm::e3d::DrawRecord> LastTexts() { return TextsOf(qm::clock::FrameCount()); }

}  // namespace qmtest
