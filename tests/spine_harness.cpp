#include "tests/spine_harness.h"

#include <algorithm>
#include <filesystem>

#include "core/scene_id.h"
#include "game/game_main.h"
#include "platform/harness/clock.h"
#include "platform/harness/harness.h"

namespace qmtest {

namespace {

// The shipped Data folder, or a copy of its tree made of links with the given files
// written in their places.
void LinkShippedData(const std::vector<std::pair<std::string, std::vector<std::vector<std::string>>>>& files) {
  namespace fs = std::filesystem;
  const fs::path shipped = fs::path(QM_BIN_DIR) / "Data";
  if (files.empty()) {
    fs::create_directory_symlink(shipped, "Data");
    return;
  }
  fs::create_directory("Data");
  for (const fs::directory_entry& folder : fs::directory_iterator(shipped)) {
    const fs::path mine = fs::path("Data") / folder.path().filename();
    if (!folder.is_directory()) {
      fs::create_symlink(folder.path(), mine);
      continue;
    }
    fs::create_directories(mine);
    for (const fs::directory_entry& file : fs::directory_iterator(folder.path()))
      fs::create_symlink(file.path(), mine / file.path().filename());
  }
  for (const auto& [gamePath, records] : files) {
    std::string path = gamePath;
    std::replace(path.begin(), path.end(), '\\', '/');
    fs::remove(path);
    WriteCryptFile(path, records);
  }
}

}  // namespace

GameRun::GameRun(const GameOptions& options) {
  qm::RunOptions run;
  run.video = options.video;
  run.virtualClock = true;
  run.inputScript = options.inputScript;
  run.frameLimit = options.frameLimit;
  run.screenshotDir = options.screenshotDir;
  run.screenshotFrames = options.screenshotFrames;
  run.startScene = options.startScene;
  run.startFloor = options.startFloor;
  qm::harness::Begin(run);
  if (options.shippedFiles) {
    LinkShippedData(options.dataFiles);
    std::filesystem::create_directory_symlink(std::string(QM_BIN_DIR) + "/Material", "Material");
  } else if (options.withPictures) {
    std::filesystem::create_directory_symlink(std::string(QM_FIXTURE_DIR) + "/spine/Material", "Material");
  }
  if (!options.config.empty()) WriteCryptFile("Config.txt", {options.config});
  static int instance;
  StartGame(reinterpret_cast<HINSTANCE>(&instance), "");
}

GameRun::~GameRun() {
  // A game still running is ended by F12, as a player would.
  if (!ended_) {
    qm::harness::PressKey(VK_F12);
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

bool GameRun::RunFrames(int frames) {
  int target = qm::clock::FrameCount() + frames;
  while (qm::clock::FrameCount() < target) {
    if (!Turn()) return false;
  }
  return true;
}

void GameRun::DrainMessages() {
  MSG msg;
  while (!ended_ && PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) Turn();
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

std::vector<std::string> ReleasedBeforeBye() {
  std::vector<std::string> out;
  for (const auto& r : qm::e3d::Records()) {
    if (r.kind == qm::e3d::RecordKind::kBye) break;
    if (r.kind == qm::e3d::RecordKind::kRelease) out.push_back(r.path.empty() ? std::to_string(r.id) : r.path);
  }
  return out;
}

bool RunUntilScene(GameRun& game, int scene, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (g_ActiveScene == scene && g_Scene == scene) return true;
    if (!game.RunFrames(1)) return false;
  }
  return g_ActiveScene == scene;
}

std::vector<std::string> ConfigFields(int frameRate, int screen) {
  std::vector<std::string> fields = {std::to_string(frameRate), std::to_string(screen), "3", "0", "50", "0", "50", "0"};
  fields.resize(33, "0");
  return fields;
}

}  // namespace qmtest
