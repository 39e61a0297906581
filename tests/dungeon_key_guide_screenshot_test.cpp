// The key guide in the real window under SDL's offscreen driver, in the dungeon's first
// corridor at 640 x 480 and 800 x 600: the lettering of its key caps, and every stroke of
// the 800 x 600 picture kept at 640 x 480. With QM_TEST_SHOTS=DIR each picture is kept there
// as dungeon_key_guide_WIDTH.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "data/item_db.h"
#include "dungeon/dungeon_scene.h"
#include "game/global_objects.h"
#include "platform/runtime/clock.h"
#include "tests/dungeon_harness.h"
#include "tests/screenshot_image.h"

namespace {

using qm::e3d::DrawRecord;
using qmtest::Place;
using qmtest::Shot;

struct Screen {
  int id, width, height;
};

void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.width << "x" << screen.height; }

// The corridor with the key guide on and its dash piece (the swift shoes on the first
// member), one frame drawn on `video`; the caller switches the guide off again.
std::unique_ptr<qmtest::GameRun> KeyGuideFrame(int screen, qm::VideoBackend video) {
  qmtest::DungeonStart start;
  start.screen = screen;
  start.video = video;
  start.sixtyFps = false;
  auto game = qmtest::StartDungeon(start);
  Place(12, 21, 1);
  g_DungeonScene.party->members[0].accessory = g_ItemDb.FindAccessory(6, nullptr);
  g_DungeonScene.ComputeDashBonus();
  g_Session.showHelp = true;
  game->RunFrames(2);
  return game;
}

// That frame's screenshot, kept as dungeon_key_guide_WIDTH.png.
std::unique_ptr<Shot> KeyGuideShot(int screen, int width) {
  auto game = KeyGuideFrame(screen, qm::VideoBackend::kGl);
  const std::string path = qmtest::ShootFrame(*game);
  g_Session.showHelp = false;
  qmtest::KeepShot(path, "dungeon_key_guide_" + std::to_string(width));
  return std::make_unique<Shot>(path);  // read before the run's folder goes
}

// The pieces of the key-guide sheet that frame draws, as the record backend writes them.
std::vector<DrawRecord> KeyGuidePieces(int screen) {
  auto game = KeyGuideFrame(screen, qm::VideoBackend::kRecord);
  g_Session.showHelp = false;
  return qmtest::SpriteDraws(qm::clock::FrameCount(), "help.png");
}

int Luma(SDL_Color c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; }

struct Box {
  float x0, y0, x1, y1;
};

// The sheet's rows of a piece, in its pixels.
int SheetTop(const Shot& sheet, const DrawRecord& piece) { return static_cast<int>(piece.v0 * sheet.surface->h); }
int SheetBottom(const Shot& sheet, const DrawRecord& piece) { return static_cast<int>(piece.v1 * sheet.surface->h); }

// The key caps inside a piece, in the sheet's pixels: each is a run of columns holding the
// caps' warm dark rim and letters (the strips and panels behind them are a cold blue).
std::vector<Box> CapsInSheet(const Shot& sheet, const DrawRecord& piece) {
  const int y0 = SheetTop(sheet, piece), y1 = SheetBottom(sheet, piece);
  const int x1 = static_cast<int>(piece.u1 * sheet.surface->w), unit = sheet.surface->w / 640;
  auto warmDark = [](SDL_Color c) { return c.a > 200 && c.r > c.b + 10 && Luma(c) < 90; };
  auto holds = [&](int x0, int x, int y, int y2) { return sheet.Pixels(x0, y, x, y2, warmDark) > 0; };
  std::vector<Box> caps;
  for (int x = static_cast<int>(piece.u0 * sheet.surface->w); x < x1; ++x) {
    if (!holds(x, x + 1, y0, y1)) continue;
    int end = x + 1;
    while (end < x1 && holds(end, end + 1, y0, y1)) ++end;
    int top = y1, bottom = y0;
    for (int y = y0; y < y1; ++y) {
      if (!holds(x, end, y, y + 1)) continue;
      top = std::min(top, y);
      bottom = y + 1;
    }
    if (end - x >= 5 * unit && bottom - top >= 10 * unit) caps.push_back({float(x), float(top), float(end), float(bottom)});
    x = end;
  }
  return caps;
}

// A box of the sheet where the piece puts it in the window.
Box OnScreen(const Shot& sheet, const DrawRecord& piece, Box b) {
  const float k = (piece.right - piece.left) / ((piece.u1 - piece.u0) * static_cast<float>(sheet.surface->w));
  const float u = piece.u0 * static_cast<float>(sheet.surface->w), v = piece.v0 * static_cast<float>(sheet.surface->h);
  return {piece.x + (b.x0 - u) * k, piece.y + (b.y0 - v) * k, piece.x + (b.x1 - u) * k, piece.y + (b.y1 - v) * k};
}

// The height in pixels of the dark lettering on a cap's face in the window: the rows through
// the cap's middle in which a pixel of its inner columns (clear of the rounded corners) is
// dark, bounded above and below by rows of light face. 0 when the letters run into the rim.
int CapLettering(const Shot& shot, Box cap) {
  const int top = static_cast<int>(cap.y0), bottom = static_cast<int>(cap.y1 + 0.999f);
  const int inset = std::max(2, static_cast<int>(0.25f * (cap.y1 - cap.y0) + 0.5f));
  const int left = static_cast<int>(cap.x0) + inset, right = static_cast<int>(cap.x1 + 0.999f) - inset;
  auto dark = [&](int y) {
    for (int x = left; x < right; ++x)
      if (Luma(shot.At(x, y)) < 130) return true;
    return false;
  };
  int first = (top + bottom) / 2, last = first;
  while (first > top && dark(first - 1)) --first;
  while (last + 1 < bottom && dark(last + 1)) ++last;
  if (first == top || last + 1 == bottom || !dark(first)) return 0;
  return last - first + 1;
}

// The box of the sheet's pixels in the accent yellow inside a piece (the key button's "ON").
Box AccentInSheet(const Shot& sheet, const DrawRecord& piece) {
  Box b{float(sheet.surface->w), float(sheet.surface->h), 0, 0};
  for (int y = SheetTop(sheet, piece); y < SheetBottom(sheet, piece); ++y)
    for (int x = 0; x < sheet.surface->w; ++x) {
      const SDL_Color c = sheet.At(x, y);
      if (c.r != 0xff || c.g != 0xd4 || c.b != 0x66) continue;
      b = {std::min(b.x0, float(x)), std::min(b.y0, float(y)), std::max(b.x1, float(x + 1)), std::max(b.y1, float(y + 1))};
    }
  return b;
}

// The height in pixels of yellow lettering in the window: the rows of the box (a pixel more
// above and below) holding a yellow pixel.
int YellowLettering(const Shot& shot, Box box) {
  int first = -1, last = -1;
  for (int y = static_cast<int>(box.y0) - 1; y <= static_cast<int>(box.y1) + 1; ++y) {
    const int x0 = static_cast<int>(box.x0), x1 = static_cast<int>(box.x1) + 1;
    if (!shot.Pixels(x0, y, x1, y + 1, [](SDL_Color c) { return c.r > 150 && c.g > 120 && c.b + 60 < c.r; })) continue;
    if (first < 0) first = y;
    last = y;
  }
  return first < 0 ? 0 : last - first + 1;
}

class DungeonKeyGuideLettering : public ::testing::TestWithParam<Screen> {};

// The key button, the walking captions and the dash piece: every cap's letters at least
// 7.5 layout pixels high, which is 6 pixels at 640 x 480, and so is the button's "ON".
TEST_P(DungeonKeyGuideLettering, CapLettersFillTheirCaps) {
  const Screen screen = GetParam();
  const float s = static_cast<float>(screen.height) / 600.0f;
  const int least = static_cast<int>(7.5f * s);
  const std::vector<DrawRecord> pieces = KeyGuidePieces(screen.id);
  ASSERT_EQ(pieces.size(), 3u);  // the key button, the walking captions, the dash piece
  const auto shot = KeyGuideShot(screen.id, screen.width);
  ASSERT_NE(shot->surface, nullptr);
  ASSERT_EQ(shot->surface->w, screen.width);
  const Shot sheet(std::string(QM_BIN_DIR) + "/Material/Graphic/Help/help.png");
  ASSERT_NE(sheet.surface, nullptr);

  const size_t capsInPiece[] = {1, 9, 1};  // H; I K J L U O F Esc H; Space
  for (size_t p = 0; p < pieces.size(); ++p) {
    const std::vector<Box> caps = CapsInSheet(sheet, pieces[p]);
    ASSERT_EQ(caps.size(), capsInPiece[p]) << "piece " << p;
    for (size_t c = 0; c < caps.size(); ++c) {
      const Box box = OnScreen(sheet, pieces[p], caps[c]);
      EXPECT_GE(CapLettering(*shot, box), least)
          << "piece " << p << ", cap " << c << " at " << box.x0 << "," << box.y0 << " (0: the letters touch the rim)";
    }
  }
  const Box accent = AccentInSheet(sheet, pieces[0]);
  ASSERT_LT(accent.x0, accent.x1) << "no yellow ON on the key button";
  const Box on = OnScreen(sheet, pieces[0], accent);
  EXPECT_GE(YellowLettering(*shot, on), least) << "ON at " << on.x0 << "," << on.y0;
}

INSTANTIATE_TEST_SUITE_P(Sizes, DungeonKeyGuideLettering,
                         ::testing::Values(Screen{0, 640, 480}, Screen{1, 800, 600}),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::to_string(info.param.width); });

// The key guide's button and the walking captions at 640 x 480 against the same pieces at
// 800 x 600 scaled down to 0.8: a stroke of the larger picture is a stroke of the smaller.
// Each piece is a row of the help sheet drawn 10 layout pixels below the 30-pixel title bar
// or 30 above the window's bottom, 15 from its left, 640 wide and 20 high.
TEST(DungeonKeyGuideScreenshot, At640x480EveryStrokeOfTheLargerPictureStays) {
  const auto smallShot = KeyGuideShot(0, 640);
  const auto largeShot = KeyGuideShot(1, 800);
  const Shot& small = *smallShot;
  const Shot& large = *largeShot;
  ASSERT_NE(small.surface, nullptr);
  ASSERT_NE(large.surface, nullptr);
  ASSERT_EQ(small.surface->w, 640);
  ASSERT_EQ(large.surface->w, 800);

  // The larger shot scaled to 0.8 by the mean of the pixels each smaller one covers.
  SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_RGBA32);
  auto scaledLuma = [&](int x, int y) {
    int sum = 0;
    for (int j = 0; j < 5; ++j)
      for (int i = 0; i < 5; ++i) sum += Luma(large.At((x * 5 + i) / 4, (y * 5 + j) / 4));
    return sum / 25;
  };
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const auto v = static_cast<Uint8>(scaledLuma(x, y));
      auto* p = static_cast<Uint8*>(scaled->pixels) + y * scaled->pitch + x * 4;
      p[0] = p[1] = p[2] = v;
      p[3] = 255;
    }
  if (const char* dir = std::getenv("QM_TEST_SHOTS"); dir && *dir)
    IMG_SavePNG(scaled, (std::string(dir) + "/dungeon_key_guide_800_scaled.png").c_str());

  struct Piece {
    const char* what;
    int y800, y640;  // its top in each window
  };
  const Piece pieces[] = {{"the key guide's button", 40, 38}, {"the walking captions", 570, 456}};
  for (const Piece& piece : pieces) {
    int strokes = 0, lost = 0;
    for (int y = 0; y < 16; ++y) {
      for (int x = 12; x < 12 + 512; ++x) {
        // The scaled row starts where the 800 row's top lands at 0.8.
        const int sy = piece.y800 * 4 / 5 + y;
        auto* p = static_cast<const Uint8*>(scaled->pixels) + sy * scaled->pitch + x * 4;
        if (p[0] < 160) continue;
        strokes += 1;
        lost += Luma(small.At(x, piece.y640 + y)) < 100;
      }
    }
    EXPECT_GT(strokes, 50) << piece.what;
    EXPECT_LT(lost, strokes / 50) << piece.what << ": " << lost << " of " << strokes << " stroke pixels gone";
  }
  SDL_FreeSurface(scaled);
}

}  // namespace
