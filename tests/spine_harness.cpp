/*
 * Implements the game runner and query helpers declared in spine_harness.h. The ScopedWorkDir
 * member is built before the constructor body runs, so the constructor's relative paths (Data,
 * Material, Config.txt) and the game itself land in the run's temporary folder; the destructor's
 * harness End also runs there, before that folder goes. After StartGame the tests step the loop
 * themselves through Turn and RunFrames. The query helpers scan the record backend's list,
 * filtering by frame number, record kind and path suffix or exact text.
 */
#include "tests/spine_harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "core/scene_id.h"
#include "game/game_main.h"
#include "platform/audio/mixer.h"
#include "platform/runtime/clock.h"
#include "platform/harness/harness.h"

namespace qmtest {

namespace {

// The built Data folders, linked; Data/Player is a folder of this run holding links to the
// party files only, so that the saves a run writes stay in its own folder.
void LinkShippedData() {
  namespace fs = std::filesystem;
  const fs::path shipped = fs::path(QM_BIN_DIR) / "Data";
  fs::create_directory("Data");
  for (const fs::directory_entry& entry : fs::directory_iterator(shipped)) {
    const std::string name = entry.path().filename().string();
    // Every shipped entry except Player is linked under the same name.
    if (name != "Player") fs::create_directory_symlink(entry.path(), fs::path("Data") / name);
  }
  fs::create_directory("Data/Player");
  for (const char* file : {"NewPlayer.csv", "TutorialPlayer.csv"})
    fs::create_symlink(shipped / "Player" / file, fs::path("Data/Player") / file);
}

}  // namespace

// The virtual clock is forced on regardless of the options.
GameRun::GameRun(const GameOptions& options) {
  qm::RunOptions run;
  run.video = options.video;
  run.virtualClock = true;
  run.inputScript = options.inputScript;
  run.frameLimit = options.frameLimit;
  run.screenshotDir = options.screenshotDir;
  run.screenshotFrames = options.screenshotFrames;
  run.keepRecords = options.keepRecords;
  run.startScene = options.startScene;
  run.startFloor = options.startFloor;
  qm::harness::Begin(run);
  // shippedFiles wins over withPictures; with neither set, no Material folder exists.
  if (options.shippedFiles) {
    LinkShippedData();
    std::filesystem::create_directory_symlink(std::string(QM_BIN_DIR) + "/Material", "Material");
  } else if (options.withPictures) {
    std::filesystem::create_directory_symlink(std::string(QM_FIXTURE_DIR) + "/spine/Material", "Material");
  }
  if (!options.config.empty()) WriteCryptFile("Config.txt", {options.config});
  if (options.prepare) options.prepare();
  // The address of a function-local static gives a non-null handle value that is the same for
  // every run.
  static int instance;
  StartGame(reinterpret_cast<HINSTANCE>(&instance), options.commandLine.c_str());
}

GameRun::~GameRun() {
  // A game still running is ended by F12, as a player would.
  if (!ended_) {
    qm::harness::PressKey(VK_F12);
    // At most 100 turns, so a game that does not end on F12 cannot hang the test; the key is
    // released before harness End either way.
    for (int i = 0; i < 100 && Turn(); ++i) {
    }
    qm::harness::ReleaseKey(VK_F12);
  }
  qm::harness::End();
}

bool GameRun::Turn() {
  if (ended_) return false;
  if (!RunLoopTurn()) ended_ = true;
  return !ended_;
}

// For example, at frame 10 with frames = 2 it turns until FrameCount reaches 12; if the game ends
// first it returns false, even when some frames did run.
bool GameRun::RunFrames(int frames) {
  int target = qm::clock::FrameCount() + frames;
  while (qm::clock::FrameCount() < target) {
    if (!Turn()) return false;
  }
  return true;
}

// PM_NOREMOVE only peeks, so the messages stay for Turn to handle; the loop stops once the queue
// is empty or the game ended.
void GameRun::DrainMessages() {
  MSG msg;
  while (!ended_ && PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) Turn();
}

bool Tap(GameRun& game, int key, const char* soundPath) {
  EXPECT_TRUE(game.RunFrames(1));
  // Effects are stopped after the quiet frame, so the count below sees only a sound started by the
  // tapped frame.
  qm::audio::StopGroup(qm::audio::Group::kEffects);
  qm::harness::TapKey(key);
  EXPECT_TRUE(game.RunFrames(1));
  return soundPath && qm::audio::PlayingCount(qm::audio::Group::kEffects, soundPath) == 1;
}

// Changes the global run options: the folder is set each call and the next frame number appended,
// e.g. frame 7 gives <folder>/shots/frame_00007.png.
std::string ShootFrame(GameRun& game) {
  qm::Options().screenshotDir = game.folder() + "/shots";
  const int frame = qm::clock::FrameCount() + 1;
  qm::Options().screenshotFrames.push_back(frame);
  game.RunFrames(1);
  char name[32];
  std::snprintf(name, sizeof name, "/frame_%05d.png", frame);
  return qm::Options().screenshotDir + name;
}

std::vector<qm::e3d::DrawRecord> FrameRecords(int frame) {
  std::vector<qm::e3d::DrawRecord> out;
  for (const auto& r : qm::e3d::Records()) {
    if (r.frame == frame) out.push_back(r);
  }
  return out;
}

std::vector<qm::e3d::DrawRecord> SpriteDraws(int frame, const std::string& name) {
  std::vector<qm::e3d::DrawRecord> out;
  for (const auto& r : FrameRecords(frame)) {
    if (r.kind == qm::e3d::RecordKind::kSprite && r.path.size() >= name.size() &&
        r.path.compare(r.path.size() - name.size(), name.size(), name) == 0) {
      out.push_back(r);
    }
  }
  return out;
}

std::vector<qm::e3d::DrawRecord> TextDraws(int frame, const std::string& text) {
  std::vector<qm::e3d::DrawRecord> out;
  for (const auto& r : FrameRecords(frame)) {
    if (r.kind == qm::e3d::RecordKind::kText && r.text == text) out.push_back(r);
  }
  return out;
}

void ExpectDrawnAt(int frame, const std::vector<DrawnAt>& places, const std::string& label) {
  for (const DrawnAt& place : places) {
    const std::string& what = place.what;
    // The extension decides whether sprite or text draws are searched; a place passes if any one
    // draw lies within 0.01 in both x and y.
    const bool picture = what.ends_with(".png") || what.ends_with(".bmp");
    bool found = false;
    for (const auto& d : picture ? SpriteDraws(frame, what) : TextDraws(frame, what))
      found = found || (std::abs(d.x - place.x) < 0.01f && std::abs(d.y - place.y) < 0.01f);
    EXPECT_TRUE(found) << label << ": " << what << " at " << place.x << "," << place.y;
  }
}

std::vector<std::string> ReleasedBeforeBye() {
  std::vector<std::string> out;
  for (const auto& r : qm::e3d::Records()) {
    // Only releases before the first E3DBye count; an unnamed release is listed by its id.
    if (r.kind == qm::e3d::RecordKind::kBye) break;
    if (r.kind == qm::e3d::RecordKind::kRelease) out.push_back(r.path.empty() ? std::to_string(r.id) : r.path);
  }
  return out;
}

bool RunUntilScene(GameRun& game, int scene, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    // Both must match, so a pending switch to another scene does not count; after maxFrames only
    // the active scene is checked.
    if (g_ActiveScene == scene && g_Scene == scene) return true;
    if (!game.RunFrames(1)) return false;
  }
  return g_ActiveScene == scene;
}

std::vector<std::string> ConfigFields(int frameRate, int screen) {
  std::vector<std::string> fields = {std::to_string(frameRate), std::to_string(screen), "3", "0", "50", "0", "50", "0"};
  // Eight leading fields, the rest padded with "0" up to 33.
  fields.resize(33, "0");
  return fields;
}

}  // namespace qmtest
