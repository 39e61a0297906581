// The settings dialog's real window under Xvfb: in this process, the window is read back
// pixel by pixel (every caption whole, every control inside the window, Tab order, the
// picture); and the built program is driven with xdotool as a player would: a radio, a
// spelling and the view distance changed and saved, then cancel, then start the game.
// Skipped with a message when Xvfb (or xdotool) is not installed.
#include <gtest/gtest.h>
// After the test framework: the X11 headers below define macros (None, Bool) that it uses as names.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

#include "core/game_config.h"
#include "data/config_file.h"
#include "launcher/settings/qm_launcher_dlg.h"
#include "launcher/settings/resource.h"
#include "platform/mfc/dialog_driver.h"
#include "platform/mfc/window_state.h"
#include "tests/launcher_test_util.h"
#include "tests/test_util.h"

namespace {

class ScopedDisplay {
 public:
  explicit ScopedDisplay(const std::string& display) {
    if (const char* old = std::getenv("DISPLAY")) previous_ = old;
    ::setenv("DISPLAY", display.c_str(), 1);
  }
  ~ScopedDisplay() { previous_.empty() ? ::unsetenv("DISPLAY") : ::setenv("DISPLAY", previous_.c_str(), 1); }

 private:
  std::string previous_;
};

// One window read back from the screen.
struct Capture {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  struct Control {
    int id;
    qm::mfc::ControlType type;
    std::string text;
    int x, y, w, h;
    bool tabStop;
  };
  std::vector<Control> controls;
  int focusId = 0;

  bool Ink(int x, int y) const {
    const unsigned char* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
    return p[0] < 110 && p[1] < 110 && p[2] < 110;
  }
  int InkIn(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(w, x1); ++x) n += Ink(x, y) ? 1 : 0;
    return n;
  }
  int ColoursIn(int x0, int y0, int x1, int y1) const {
    std::set<int> colours;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
        colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
      }
    return static_cast<int>(colours.size());
  }
  void SavePng(const std::string& name) const {
    const char* folder = std::getenv("QM_SCREENSHOT");
    if (!folder) return;
    std::filesystem::create_directories(folder);
    std::vector<unsigned char> pixels = rgb;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 24, w * 3, SDL_PIXELFORMAT_RGB24);
    IMG_SavePNG(s, (std::string(folder) + "/" + name).c_str());
    SDL_FreeSurface(s);
  }
};

Fl_Window* FindWindow(const std::string& caption) {
  for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
    if (w->label() && caption == w->label()) return w;
  return nullptr;
}

// The shown window with `caption` (UTF-8), read back with its controls.
Capture CaptureWindow(const std::string& caption) {
  Capture c;
  Fl_Window* window = FindWindow(caption);
  if (!window) return c;
  Fl::flush();
  window->make_current();
  c.w = window->w();
  c.h = window->h();
  std::unique_ptr<unsigned char[]> pixels(fl_read_image(nullptr, 0, 0, c.w, c.h));
  c.rgb.assign(pixels.get(), pixels.get() + static_cast<size_t>(c.w) * c.h * 3);
  for (int i = 0; i < window->children(); ++i) {
    Fl_Widget* widget = window->child(i);
    auto* state = static_cast<qm::mfc::WindowState*>(widget->user_data());
    c.controls.push_back({state->Id(), state->Type(), state->text, widget->x(), widget->y(), widget->w(),
                          widget->h(), widget->visible_focus() != 0});
    if (Fl::focus() == widget) c.focusId = state->Id();
  }
  return c;
}

void ExpectCaptionsWhole(const Capture& c, const char* which) {
  ASSERT_GT(c.w, 0) << which;
  for (const Capture::Control& k : c.controls) {
    EXPECT_GE(k.x, 0) << which << " control " << k.id;
    EXPECT_GE(k.y, 0) << which << " control " << k.id;
    EXPECT_LE(k.x + k.w, c.w) << which << " control " << k.id;
    EXPECT_LE(k.y + k.h, c.h) << which << " control " << k.id;
    const bool text = k.type == qm::mfc::ControlType::kAutoRadio || k.type == qm::mfc::ControlType::kStatic;
    if (!text || k.text.empty()) continue;
    EXPECT_GT(c.InkIn(k.x, k.y, k.x + k.w, k.y + k.h), 10) << which << ": no text drawn in control " << k.id;
    // A caption cut off by its control runs into the control's right edge.
    EXPECT_EQ(c.InkIn(k.x + k.w - 2, k.y, k.x + k.w, k.y + k.h), 0) << which << ": caption of " << k.id << " cut off";
  }
}

struct WindowRun {
  Capture dialog, about;
  CQMLauncherDlg* launcher = nullptr;
  int tries = 0;
};

// A window that the server has not drawn yet reads back in one colour. On a loaded machine
// that can last well past the first timeout, so the capture is tried again until it is drawn.
constexpr double kCaptureRetrySeconds = 0.1;
constexpr int kCaptureTries = 100;

bool Drawn(const Capture& c) { return c.w > 0 && c.ColoursIn(0, 0, c.w, c.h) > 1; }

void CaptureAboutAndClose(void* data) {
  auto* run = static_cast<WindowRun*>(data);
  const std::string caption = qmtest::U8(u8"バージョン情報 QMV2設定");
  run->about = CaptureWindow(caption);
  if (!Drawn(run->about) && ++run->tries < kCaptureTries) {
    Fl::add_timeout(kCaptureRetrySeconds, &CaptureAboutAndClose, data);
    return;
  }
  if (Fl_Window* about = FindWindow(caption))
    static_cast<qm::mfc::WindowState*>(about->user_data())->wnd->SendMessage(WM_COMMAND, IDOK, 0);
}

void CaptureDialogThenAbout(void* data) {
  auto* run = static_cast<WindowRun*>(data);
  run->dialog = CaptureWindow(qmtest::U8(u8"QMV2設定"));
  if (!Drawn(run->dialog) && ++run->tries < kCaptureTries) {
    Fl::add_timeout(kCaptureRetrySeconds, &CaptureDialogThenAbout, data);
    return;
  }
  run->tries = 0;
  Fl::add_timeout(0.3, &CaptureAboutAndClose, data);
  run->launcher->SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
  run->launcher->SendMessage(WM_COMMAND, IDCANCEL, 0);
}

TEST(LauncherWindow, EveryControlInPlaceWithItsCaptionWhole) {
  qmtest::XvfbServer x;
  if (!x.Running()) GTEST_SKIP() << "Xvfb is not installed: the settings dialog's window is not checked";
  ScopedDisplay display(x.Display());
  qm::mfc::SetResourceFolder(qmtest::DistDir());
  qmtest::ScopedWorkDir dir;

  WindowRun run;
  CQMLauncherDlg dialog;
  run.launcher = &dialog;
  Fl::add_timeout(0.5, &CaptureDialogThenAbout, &run);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);

  run.dialog.SavePng("launcher_dialog.png");
  run.about.SavePng("launcher_about.png");
  ExpectCaptionsWhole(run.dialog, "settings dialog");
  ExpectCaptionsWhole(run.about, "about box");

  std::vector<int> tabStops;
  for (const Capture::Control& k : run.dialog.controls)
    if (k.tabStop) tabStops.push_back(k.id);
  EXPECT_EQ(tabStops, (std::vector<int>{IDC_BGM_VOLUME, IDC_SE_VOLUME, IDC_VIEW_DISTANCE, IDOK, IDC_SAVE, IDCANCEL}));
  EXPECT_EQ(run.dialog.focusId, IDC_BGM_VOLUME);
  for (const Capture::Control& k : run.dialog.controls) {
    if (k.type == qm::mfc::ControlType::kGroupBox) {  // the caption in the top line of the frame
      EXPECT_GT(run.dialog.InkIn(k.x, k.y, k.x + k.w, k.y + 10), 10) << "group box \"" << k.text << "\"";
    }
    if (k.type == qm::mfc::ControlType::kPicture) {
      EXPECT_GT(run.dialog.ColoursIn(k.x, k.y, k.x + k.w, k.y + k.h), 50) << "the picture is missing";
    }
  }
}

// The centre of a control of the settings dialog, in the window's pixels.
std::string Centre(int id) {
  const RECT r = qm::mfc::ControlPixels(IDD_LAUNCHER_DIALOG, id);
  return std::to_string((r.left + r.right) / 2) + " " + std::to_string((r.top + r.bottom) / 2);
}

// `file` as the game reads it.
GameConfig ReadAsTheGame(const std::string& file) {
  qmtest::ScopedWorkDir reader;  // ReadConfigFile reads the working directory's Config.txt
  std::filesystem::copy_file(file, "Config.txt");
  GameConfig game;
  ReadConfigFile(game);
  return game;
}

class Xdotool {
 public:
  explicit Xdotool(std::string display) : display_(std::move(display)) {}
  // Waits for the settings dialog's window; false when it did not appear.
  bool FindDialog() {
    std::string out;
    Run("search --sync --onlyvisible --name '^QMV2'", &out);
    window_ = out.substr(0, out.find('\n'));
    return !window_.empty();
  }
  void Click(const std::string& where) { Run("mousemove --sync --window " + window_ + " " + where + " click 1"); }

 private:
  int Run(const std::string& args, std::string* out = nullptr) {
    return qmtest::RunCommand("DISPLAY=" + display_ + " timeout 10 xdotool " + args, out);
  }
  std::string display_;
  std::string window_;
};

TEST(LauncherWindow, ProgramSavesCancelsAndStartsTheGameUnderXdotool) {
  qmtest::XvfbServer x;
  if (!x.Running() || !qmtest::HaveProgram("xdotool"))
    GTEST_SKIP() << "Xvfb or xdotool is not installed: the settings program is not driven";
  ScopedDisplay display(x.Display());
  qmtest::ScopedWorkDir dir;
  std::filesystem::create_directory("bin");
  qmtest::WriteGameStandIn(dir.path() + "/bin/QuillmarchV2");
  const std::string program = qmtest::DistDir() + "/" + qmtest::U8(u8"QMV2設定");
  const std::vector<std::string> env = {"DISPLAY=" + x.Display(), "ASAN_OPTIONS=detect_leaks=0"};
  int code = -1;

  const RECT bar = qm::mfc::ControlPixels(IDD_LAUNCHER_DIALOG, IDC_ROMAJI_SCROLL);
  const RECT spin = qm::mfc::ControlPixels(IDD_LAUNCHER_DIALOG, IDC_VIEW_SPIN);
  const std::string troughBelowThumb =
      std::to_string((bar.left + bar.right) / 2) + " " + std::to_string(bar.bottom - (bar.right - bar.left) - 4);
  const std::string downArrow =
      std::to_string((spin.left + spin.right) / 2) + " " + std::to_string(spin.bottom - (spin.bottom - spin.top) / 4);
  {
    qmtest::ChildProcess settings({program}, dir.path(), env);
    Xdotool xdo(x.Display());
    ASSERT_TRUE(xdo.FindDialog());
    xdo.Click(Centre(IDC_FPS60));
    xdo.Click(Centre(IDC_ALPHABET_ABOVE));
    xdo.Click(troughBelowThumb);  // a page down: rows 4 to 8, しゃ first
    xdo.Click(Centre(1101));      // SYA
    xdo.Click(downArrow);         // view distance 3
    xdo.Click(Centre(IDC_SAVE));
    ASSERT_FALSE(qmtest::WaitForFile("bin/Config.txt", 10).empty());

    GameConfig game = ReadAsTheGame(dir.path() + "/bin/Config.txt");
    EXPECT_EQ(game.frameStep, 1);
    EXPECT_EQ(game.alphabetAbove, 1);
    EXPECT_EQ(game.viewDistance, 10);
    EXPECT_EQ(game.romajiChoice[4], 1);
    EXPECT_EQ(game.romajiChoice[0], 0);

    const std::string saved = qmtest::ReadBytes(dir.path() + "/bin/Config.txt");
    xdo.Click(Centre(IDC_WINDOW1024));
    xdo.Click(Centre(IDCANCEL));
    ASSERT_TRUE(settings.Wait(10, &code));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(qmtest::ReadBytes(dir.path() + "/bin/Config.txt"), saved) << "cancel wrote the file";
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/bin/started.txt"));
  }
  {
    qmtest::ChildProcess settings({program}, dir.path(), env);
    Xdotool xdo(x.Display());
    ASSERT_TRUE(xdo.FindDialog());
    xdo.Click(Centre(IDC_WINDOW1024));
    xdo.Click(Centre(IDOK));
    ASSERT_TRUE(settings.Wait(10, &code));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(qmtest::WaitForFile(dir.path() + "/bin/started.txt", 10), dir.path() + "/bin\n0\n");
    const GameConfig game = ReadAsTheGame(dir.path() + "/bin/Config.txt");
    EXPECT_EQ(game.width, 1024);
    EXPECT_EQ(game.frameStep, 1);
  }
}

// Under a file-size limit smaller than Config.txt the save fails and the program goes on:
// the old settings stay and the dialog still answers.
TEST(LauncherWindow, ProgramOutlivesAFileSizeLimit) {
  qmtest::XvfbServer x;
  const std::string prlimit = "/usr/bin/prlimit";  // it runs the program in its own place
  if (!x.Running() || !qmtest::HaveProgram("xdotool") || !std::filesystem::exists(prlimit))
    GTEST_SKIP() << "Xvfb, xdotool or prlimit is not installed: the settings program is not driven";
  ScopedDisplay display(x.Display());
  qmtest::ScopedWorkDir dir;
  std::filesystem::create_directory("bin");
  const std::string program = qmtest::DistDir() + "/" + qmtest::U8(u8"QMV2設定");
  const std::vector<std::string> env = {"DISPLAY=" + x.Display(), "ASAN_OPTIONS=detect_leaks=0"};
  qmtest::ChildProcess settings({prlimit, "--fsize=16", program}, dir.path(), env);
  Xdotool xdo(x.Display());
  ASSERT_TRUE(xdo.FindDialog());
  xdo.Click(Centre(IDC_FPS60));
  xdo.Click(Centre(IDC_SAVE));
  xdo.Click(Centre(IDCANCEL));
  int code = -1;
  ASSERT_TRUE(settings.Wait(10, &code));
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/bin/Config.txt"));
}

}  // namespace
