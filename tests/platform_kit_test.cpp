// The Easy3D kit on the record backend: sprite geometry, handles, background, text, keys.
#include <gtest/gtest.h>

#include "platform/d3dx/d3dx9.h"
#include "platform/easy3d/easy3d.h"
#include "platform/easy3d/frame_record.h"
#include "platform/easy3d/text_layout.h"
#include "platform/runtime/clock.h"
#include "platform/harness/harness.h"
#include "platform/runtime/input_state.h"
#include "platform/win32/window_state.h"
#include "tests/test_util.h"

namespace {

using qm::e3d::DrawRecord;
using qm::e3d::RecordKind;


// A record-backend kit on an 800 x 600 window, in a folder holding the test pictures.
class KitTest : public ::testing::Test {
 protected:
  // Starts the record backend with the virtual clock at 800 x 600; StartKit returns the screen
  // handle that the background and text tests draw on, and fills window_.
  void SetUp() override {
    qm::RunOptions run;
    run.video = qm::VideoBackend::kRecord;
    run.virtualClock = true;
    screen_ = qm::harness::StartKit(run, 800, 600, &window_);
  }
  void TearDown() override { qm::harness::End(); }

  // Scans the records from the newest backwards and returns the latest sprite. When there is none
  // it returns a default-constructed static record, so callers still get a reference, holding
  // default values.
  const DrawRecord& LastSprite() {
    const auto& all = qm::e3d::Records();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
      if (it->kind == RecordKind::kSprite) return *it;
    }
    static DrawRecord none;
    return none;
  }

  // Builds a path into the fixture's title folder and returns whatever id E3DCreateSprite writes.
  // A missing file still gets a nonzero id, as the handles test shows.
  int Picture(const char* name) {
    int id = 0;
    std::string path = std::string(QM_FIXTURE_DIR) + "/spine/Material/Graphic/Title/" + name;
    E3DCreateSprite(path.c_str(), 0, nullptr, &id);
    return id;
  }

  HWND window_ = nullptr;
  int screen_ = 0;
};

// U runs 0.25 to 0.75, half of 126 = 63 pixels, scaled by 2 to 126, so right = 136.5. V runs 0 to
// 0.5, half of 86 = 43 at scale 1, so bottom = 63.
TEST_F(KitTest, SpriteDrawsItsUvPartScaledAtItsPosition) {
  int id = Picture("v2.png");  // 126 x 86
  int w = 0, h = 0;
  E3DGetSpriteSize(id, &w, &h);
  ASSERT_EQ(w, 126);
  ASSERT_EQ(h, 86);
  E3DBeginSprite();
  E3DSetSpriteUV(id, 0.25f, 0.75f, 0.0f, 0.5f);
  E3DRenderSprite(id, 2.0f, 1.0f, D3DXVECTOR3(10.5f, 20.0f, 0.0f));
  const DrawRecord& r = LastSprite();
  EXPECT_FLOAT_EQ(r.left, 10.5f);
  EXPECT_FLOAT_EQ(r.right, 10.5f + 0.5f * 126 * 2);
  EXPECT_FLOAT_EQ(r.top, 20.0f);
  EXPECT_FLOAT_EQ(r.bottom, 20.0f + 43.0f);
  // A span of 0 draws nothing.
  std::size_t count = qm::e3d::Records().size();
  // Equal u ends give a span of 0, so no record is added.
  E3DSetSpriteUV(id, 0.5f, 0.5f, 0.0f, 1.0f);
  E3DRenderSprite(id, 1.0f, 1.0f, D3DXVECTOR3(0, 0, 0));
  EXPECT_EQ(qm::e3d::Records().size(), count);
}

// (63, 43) is the picture's centre in unscaled pixels. The drawn part, u 0..0.25 at y scale 0.5,
// would cover x 0..31.5 and y 0..43. Turned half about the centre it covers 94.5..126 and 43..86,
// so it ends at the picture's right and bottom edges.
TEST_F(KitTest, HalfTurnAboutTheCentreAnchorsAGaugeAtTheRight) {
  int id = Picture("v2.png");
  E3DBeginSprite();
  E3DSetSpriteRotation(id, D3DXVECTOR2(63.0f, 43.0f), 180.0f);
  E3DSetSpriteUV(id, 0.0f, 0.25f, 0.0f, 1.0f);
  E3DRenderSprite(id, 1.0f, 0.5f, D3DXVECTOR3(100.0f, 200.0f, 0.0f));
  const DrawRecord& r = LastSprite();
  EXPECT_NEAR(r.left, 100 + 126 * 0.75, 1e-3);
  EXPECT_NEAR(r.right, 100 + 126, 1e-3);
  EXPECT_NEAR(r.top, 200 + 86 * 0.5, 1e-3);
  EXPECT_NEAR(r.bottom, 200 + 86, 1e-3);
}

// Colour set on a sprite is read at each draw and survives EndSprite/BeginSprite.
TEST_F(KitTest, StateIsTakenAtEachDrawAndPersists) {
  int id = Picture("v2.png");
  E3DBeginSprite();
  // 170 + 256 = 426 keeps only its low byte, 170.
  E3DSetSpriteARGB(id, E3DCOLOR4UC{170 + 256, 1, 2, 3});  // low bytes count
  E3DRenderSprite(id, 1, 1, D3DXVECTOR3(0, 0, 0));
  EXPECT_EQ(LastSprite().a, 170);
  E3DSetSpriteARGB(id, E3DCOLOR4UC{9, 1, 2, 3});
  E3DRenderSprite(id, 1, 1, D3DXVECTOR3(0, 0, 0));
  EXPECT_EQ(LastSprite().a, 9);
  E3DEndSprite();
  E3DBeginSprite();
  E3DRenderSprite(id, 1, 1, D3DXVECTOR3(0, 0, 0));
  EXPECT_EQ(LastSprite().a, 9);
  EXPECT_EQ(LastSprite().b, 3);
}

// A missing picture reports size 1 x 1 and returns 0. A destroyed id is not handed out again.
// Destroying it twice, and passing bad sound or font ids, return nonzero without any other effect.
TEST_F(KitTest, HandlesAreFreshAndStaleOnesAreHarmless) {
  int a = Picture("v2.png");
  int b = Picture("missing.png");
  int w = 0, h = 0;
  EXPECT_EQ(E3DGetSpriteSize(b, &w, &h), 0);
  EXPECT_EQ(w, 1);  // a missing picture still has a size to divide by
  EXPECT_EQ(h, 1);
  E3DDestroySprite(a);
  int c = Picture("v2.png");
  EXPECT_NE(c, a);
  for (int id : {a, b, c}) EXPECT_NE(id, 0);
  EXPECT_NE(E3DDestroySprite(a), 0);  // twice: nothing happens
  EXPECT_NE(E3DPlaySound(-1, 0, 16384), 0);
  EXPECT_NE(E3DPlaySound(0, 0, 16384), 0);
  EXPECT_NE(E3DDestroyFont(12345), 0);
}

// A second CreateBG on the same screen replaces the first, and BeginScene records the background
// after its own begin record. Destroying the background, even twice, leaves only the begin record.
TEST_F(KitTest, OneBackgroundPerScreen) {
  std::string first = std::string(QM_FIXTURE_DIR) + "/spine/Material/Graphic/Title/logo_background.bmp";
  EXPECT_EQ(E3DDestroyBG(screen_), 0);  // none: harmless
  E3DCreateBG(screen_, first.c_str(), "", 0, 0, 0, 0);
  E3DCreateBG(screen_, "Material\\Graphic\\Town\\Town.jpg", "", 0, 0, 0, 0);
  // The last argument becomes u1 of the recorded background.
  E3DSetBGU(screen_, 0.0f, 0.5f);
  E3DBeginScene(screen_, 0);
  const auto& all = qm::e3d::Records();
  ASSERT_EQ(all.back().kind, RecordKind::kBackground);
  EXPECT_EQ(all.back().path, "Material\\Graphic\\Town\\Town.jpg");
  EXPECT_FLOAT_EQ(all.back().u1, 0.5f);
  E3DDestroyBG(screen_);
  E3DDestroyBG(screen_);
  E3DBeginScene(screen_, 0);
  EXPECT_EQ(all.back().kind, RecordKind::kBeginScene);
}

// Each read adds one for a key that is down and gives 0 for a key that is up. A tap that falls
// wholly between two reads is still seen once as 1.
TEST_F(KitTest, KeyCountersCountReadsAndKeepShortTaps) {
  int keys[256];
  E3DGetKeyboardCnt(keys);
  EXPECT_EQ(keys['A'], 0);
  qm::input::KeyDown('A');
  qm::input::KeyUp('A');  // a tap between two reads
  E3DGetKeyboardCnt(keys);
  EXPECT_EQ(keys['A'], 1);
  E3DGetKeyboardCnt(keys);
  EXPECT_EQ(keys['A'], 0);
  qm::input::KeyDown(VK_SPACE);
  for (int expected = 1; expected <= 3; ++expected) {
    E3DGetKeyboardCnt(keys);
    EXPECT_EQ(keys[VK_SPACE], expected);
  }
  E3DResetKeyboardCnt();
  E3DGetKeyboardCnt(keys);
  // After a reset, a key still held counts 1 at the next read, then 2, and so on.
  EXPECT_EQ(keys[VK_SPACE], 1);  // a held key counts from 1 again after a reset
  qm::input::KeyUp(VK_SPACE);
  E3DGetKeyboardCnt(keys);
  EXPECT_EQ(keys[VK_SPACE], 0);
}

TEST_F(KitTest, TextIsRecordedWithItsFontAndVisibleCount) {
  int font = 0;
  // The font record keeps weight 600, and the draw records it with the text.
  E3DCreateFont(23, 15, 600, 0, 0, 0, "ＭＳ ゴシック", &font);
  // The count arguments 4 and 9 leave both characters of "ab" visible.
  E3DDrawTextByFontIDWithCnt(screen_, font, POINT{5, 6}, "ab", E3DCOLOR4UC{}, 4, 9);
  const DrawRecord& r = qm::e3d::Records().back();
  EXPECT_EQ(r.kind, RecordKind::kText);
  EXPECT_EQ(r.visibleChars, 2);
  EXPECT_EQ(r.fontWeight, 600);
  EXPECT_EQ(r.x, 5);
}

TEST(PlatformText, CellsFollowTheCp932ByteWidths) {
  struct Cell {
    int column, line;
    bool wide;
  };
  std::vector<Cell> cells;
  // "A", "剣" (two bytes), "\n", "b", a half-width katakana (one byte).
  std::string text = "A剣\nbｱ";
  qm::e3d::LayoutText(text, -1, [&](const qm::e3d::TextCell& c) { cells.push_back({c.column, c.line, c.wide}); });
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(cells[0].column, 0);
  EXPECT_EQ(cells[1].column, 1);
  EXPECT_TRUE(cells[1].wide);
  EXPECT_EQ(cells[2].line, 1);
  EXPECT_EQ(cells[2].column, 0);
  EXPECT_EQ(cells[3].column, 1);
  EXPECT_FALSE(cells[3].wide);
  // With a count: "\n" and a double-byte character are one character each.
  int shown = 0;
  // A count of 3 covers "A", "剣" and "\n". The newline draws nothing, so only two cells are
  // reached.
  qm::e3d::LayoutText(text, 3, [&](const qm::e3d::TextCell&) { ++shown; });
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(qm::e3d::VisibleChars(4, 11), 2);
  EXPECT_EQ(qm::e3d::VisibleChars(4, -3), 0);
}

// With a length of -1 the terminator is counted: "剣士\nA" is four characters plus one, giving 5.
TEST(PlatformText, MultiByteToWideCharCountsCp932Characters) {
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "剣士\nA", -1, nullptr, 0), 5);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "－～", -1, nullptr, 0), 3);
  char16_t wide[8];
  ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, "－", -1, wide, 8), 2);
  EXPECT_EQ(wide[0], u'\uFF0D');  // Windows-31J, not plain Shift_JIS
  // A lone lead byte cannot be converted, so the call gives 0.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\x81", -1, nullptr, 0), 0);
}

// (3, -4) has length 5, which gives (0.6, -0.8). A zero vector comes back as zero rather than a
// division by zero.
TEST(PlatformD3dx, NormalizeGivesUnitOrZero) {
  D3DXVECTOR2 v(3.0f, -4.0f), out;
  D3DXVec2Normalize(&out, &v);
  EXPECT_FLOAT_EQ(out.x, 0.6f);
  EXPECT_FLOAT_EQ(out.y, -0.8f);
  D3DXVECTOR2 zero;
  D3DXVec2Normalize(&out, &zero);
  EXPECT_EQ(out, D3DXVECTOR2(0.0f, 0.0f));
}

// The virtual clock starts at 0 and moves only by Sleep and by frames. Each 30-fps wait adds 33
// ms, 1000/30 truncated, so the times are 233 and then 266.
TEST(PlatformClock, VirtualClockMovesOnlyBySleepAndFrames) {
  qm::RunOptions run;
  run.virtualClock = true;
  run.video = qm::VideoBackend::kRecord;
  qm::harness::Begin(run);
  EXPECT_EQ(timeGetTime(), 0u);
  Sleep(200);
  EXPECT_EQ(timeGetTime(), 200u);
  int fps = 0;
  E3DWaitbyFPS(30, &fps);
  EXPECT_EQ(fps, 30);
  EXPECT_EQ(timeGetTime(), 233u);
  E3DWaitbyFPS(30, &fps);
  EXPECT_EQ(timeGetTime(), 266u);
  EXPECT_EQ(qm::clock::FrameCount(), 2);
  qm::harness::End();
}

// The real clock is not restarted with the game: a new start goes on counting from where
// the last one was, so the seed taken from it differs from run to run.
TEST(PlatformClock, RealClockCountsOnAcrossStarts) {
  qm::RunOptions run;
  run.video = qm::VideoBackend::kRecord;
  qm::harness::Begin(run);
  const DWORD first = timeGetTime();
  Sleep(30);
  // A second Begin without End must not reset the time base, so at least the 30 ms slept still
  // show.
  qm::harness::Begin(run);
  EXPECT_GE(timeGetTime() - first, 30u);
  qm::harness::End();
}

// SDL key codes map to Windows virtual keys. Letters map to their upper-case code, and a name with
// no mapping gives -1.
TEST(PlatformKeys, VirtualKeysFollowTheKeyLabels) {
  struct Mapping {
    SDL_Keycode sdl;
    int vk;
  };
  // The keypad's minus is VK_SUBTRACT (109) as on Windows, not the minus key's 189.
  for (Mapping m : {Mapping{SDLK_a, 'A'}, Mapping{SDLK_z, 'Z'}, Mapping{SDLK_MINUS, 189}, Mapping{SDLK_KP_MINUS, 109},
                    Mapping{SDLK_INSERT, 45}, Mapping{SDLK_F12, VK_F12}, Mapping{SDLK_RETURN, VK_RETURN},
                    Mapping{SDLK_BACKSPACE, VK_BACK}, Mapping{SDLK_SPACE, VK_SPACE}, Mapping{SDLK_ESCAPE, VK_ESCAPE}, Mapping{SDLK_UP, VK_UP}}) {
    EXPECT_EQ(qm::win32::VirtualKeyFromSdl(m.sdl), m.vk) << m.sdl;
  }
  EXPECT_EQ(qm::input::KeyByName("down"), VK_DOWN);
  EXPECT_EQ(qm::input::KeyByName("F12"), VK_F12);
  EXPECT_EQ(qm::input::KeyByName("k"), 'K');
  EXPECT_EQ(qm::input::KeyByName("nonsense"), -1);
}

}  // namespace
