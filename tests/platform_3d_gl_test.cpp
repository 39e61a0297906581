// The 3D calls on the gl backend (SDL's offscreen driver, Mesa): where things land in the
// picture, motion poses, translucency and texture scrolling, checked by coarse regions.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "tests/platform_3d_util.h"
#include "tests/test_util.h"

namespace {

using namespace qm3dtest;

constexpr int kW = 320, kH = 240;

struct Picture {
  SDL_Surface* s = nullptr;
  explicit Picture(SDL_Surface* surface) : s(surface) {}
  ~Picture() { SDL_FreeSurface(s); }
  const std::uint8_t* At(int x, int y) const {
    return static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
  }
  int Brightness(int x, int y) const {
    const std::uint8_t* p = At(x, y);
    return (p[0] + p[1] + p[2]) / 3;
  }
  // Mean brightness and count of lit pixels (above `floor`) of a rectangle.
  double Mean(int x0, int y0, int x1, int y1) const {
    double sum = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) sum += Brightness(x, y);
    return sum / ((x1 - x0) * (y1 - y0));
  }
  int Lit(int x0, int y0, int x1, int y1, int floor = 8) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += Brightness(x, y) > floor;
    return n;
  }
};

class Gl3DTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen_ = StartKit(qm::VideoBackend::kGl, kW, kH);
    ASSERT_NE(screen_, 0);
    E3DSetProjection(1000, 80000, 60);
    E3DSetCameraPos(D3DXVECTOR3(0, 1000, 0));
    E3DSetCameraDeg(0, 0);
  }
  void TearDown() override { qm::harness::End(); }

  Picture Frame(const std::function<void()>& draw) {
    E3DBeginScene(screen_, 0);
    draw();
    E3DEndScene();
    Picture p(Grab(dir_.path() + "/frame.png"));
    E3DPresent(screen_);
    return p;
  }

  qmtest::ScopedWorkDir dir_;
  int screen_ = 0;
};

TEST_F(Gl3DTest, PlusXIsOnTheLeftAtYawZero) {
  Loaded figure = LoadModel("boss.sig", 1.0f, "boss2.png", 0);
  for (float x : {2000.0f, -2000.0f}) {
    Picture p = Frame([&] { Draw(screen_, figure.model, x, 1000, -4000, 0, 0, 0); });
    ASSERT_TRUE(p.s);
    int left = p.Lit(0, 0, kW / 2, kH), right = p.Lit(kW / 2, 0, kW, kH);
    if (x > 0) {
      EXPECT_GT(left, 200);
      EXPECT_EQ(right, 0);
    } else {
      EXPECT_EQ(left, 0);
      EXPECT_GT(right, 200);
    }
  }
  // Yaw 90 looks toward +X: the figure at +X is now straight ahead.
  E3DSetCameraDeg(90, 0);
  Picture ahead = Frame([&] { Draw(screen_, figure.model, 4000, 1000, 0, 0, 0, 0); });
  EXPECT_GT(ahead.Lit(kW / 2 - 8, kH / 2 - 8, kW / 2 + 8, kH / 2 + 8), 200);
}

TEST_F(Gl3DTest, FarWallFillsItsBandAndIsDimNotBlack) {
  Loaded wall = LoadModel("wall.sig", 30.0f, "battlegnd_tex1.png", 0);
  int light = 0;
  E3DCreateLight(&light);
  E3DSetPointLight(light, D3DXVECTOR3(0, 1000, 0), 5000.0f, Colour(255, 255, 255, 255));
  // The end wall three cells ahead: the face at Z = -10500 spanning X -1500..1500, Y 0..3000.
  Picture p = Frame([&] { Draw(screen_, wall.model, 0, 1500, -10500, 0, 0, 1); });
  ASSERT_TRUE(p.s);
  const double halfH = 10500 * std::tan(30 * 3.14159265 / 180), halfW = halfH * kW / kH;
  const int left = static_cast<int>(kW / 2 * (1 - 1500 / halfW)), right = static_cast<int>(kW / 2 * (1 + 1500 / halfW));
  const int top = static_cast<int>(kH / 2 * (1 - 2000 / halfH)), bottom = static_cast<int>(kH / 2 * (1 + 1000 / halfH));
  EXPECT_EQ(p.Lit(left + 3, top + 3, right - 3, bottom - 3), (right - left - 6) * (bottom - top - 6));
  EXPECT_EQ(p.Lit(0, 0, left - 2, kH) + p.Lit(right + 2, 0, kW, kH) + p.Lit(0, 0, kW, top - 2) + p.Lit(0, bottom + 2, kW, kH), 0);
  const double far = p.Mean(left + 3, top + 3, right - 3, bottom - 3);
  // The same wall a cell away is in the camera light and brighter.
  Picture nearWall = Frame([&] { Draw(screen_, wall.model, 0, 1500, -2500, 0, 0, 1); });
  EXPECT_GT(far, 10.0);
  EXPECT_GT(nearWall.Mean(kW / 2 - 20, kH / 2 - 20, kW / 2 + 20, kH / 2 + 20), far * 1.8);
}

TEST_F(Gl3DTest, ChestLidIsShutAtFrameZeroAndOpenAtTheLastFrame) {
  Loaded chest = LoadModel("TreasureBox.sig", 0.7f, "TreasureBox.png", 0, "TreasureBox.qua");
  ASSERT_GT(chest.lastFrame, 0);
  E3DSetCameraPos(D3DXVECTOR3(0, 800, -3000));
  E3DSetCameraDeg(180, 0);  // looking toward +Z at the chest's front
  auto at = [&](int frame) {
    return Frame([&] {
      E3DSetMotionFrameNo(chest.model, chest.motion, frame);
      Draw(screen_, chest.model, 0, 0, 0, 0, 0, 0);
    });
  };
  // Heights 1150..1400 lie above the shut lid and below the open one.
  const double halfH = 3450 * std::tan(30 * 3.14159265 / 180);
  const int top = static_cast<int>(kH / 2 * (1 - 600 / halfH)), bottom = static_cast<int>(kH / 2 * (1 - 350 / halfH));
  Picture shut = at(0), open = at(chest.lastFrame), past = at(chest.lastFrame + 100);
  EXPECT_GT(shut.Lit(0, kH / 2, kW, kH), 1000);  // the body is there
  EXPECT_EQ(shut.Lit(0, top, kW, bottom), 0);
  EXPECT_GT(open.Lit(0, top, kW, bottom), 500);
  EXPECT_EQ(past.Lit(0, top, kW, bottom), open.Lit(0, top, kW, bottom));  // frames clamp to the last
}

TEST_F(Gl3DTest, TranslucentRingLetsTheFloorShowThrough) {
  Loaded ground = LoadModel("ground.sig", 30.0f, "battlegnd_tex1.png", 0);
  Loaded ring = LoadModel("magic_circle2.sig", 30.0f, "magic_circle2.png", 2);
  E3DSetMaterialAlpha(ring.model, ring.material, 0.6f);
  E3DSetCameraPos(D3DXVECTOR3(0, 2500, 2500));
  E3DSetCameraDeg(0, -35);
  auto floor = [&] { Draw(screen_, ground.model, 0, 0, -3000, 0, 0, 0); };
  auto rings = [&] { Draw(screen_, ring.model, 0, -100, -3000, 0, 1, 0); };
  Picture f = Frame(floor), o = Frame(rings), both = Frame([&] { floor(); rings(); });
  // Where the ring is drawn on black, the picture with the floor is brighter by a good part of the floor.
  double ringOnly = 0, withFloor = 0, floorOnly = 0;
  int n = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      if (o.Brightness(x, y) < 40 || f.Brightness(x, y) < 40) continue;
      ringOnly += o.Brightness(x, y);
      withFloor += both.Brightness(x, y);
      floorOnly += f.Brightness(x, y);
      ++n;
    }
  }
  ASSERT_GT(n, 200);
  EXPECT_GT(withFloor - ringOnly, 0.2 * floorOnly);
  EXPECT_GT(std::abs(withFloor - floorOnly), 0.05 * floorOnly);  // and the ring shows
}

// The screen's background is drawn after the opaque pieces, only where none of them landed:
// the picture must be the one of the background drawn first (as it is when a sprite comes
// before the pieces).
TEST_F(Gl3DTest, BackgroundFilledInAroundOpaquePiecesLooksDrawnFirst) {
  Loaded ground = LoadModel("ground.sig", 30.0f, "battlegnd_tex1.png", 0);
  Loaded ring = LoadModel("magic_circle2.sig", 30.0f, "magic_circle2.png", 2);
  E3DSetMaterialAlpha(ring.model, ring.material, 0.6f);
  E3DSetCameraPos(D3DXVECTOR3(0, 2500, 2500));
  E3DSetCameraDeg(0, -35);
  E3DCreateBG(screen_, (std::string(QM_BIN_DIR) + "/Material/Graphic/Town/Town.jpg").c_str(), "", 0, 0, 0, 0);
  int sprite = 0;
  E3DCreateSprite(Dungeon("Menu.png").c_str(), 0, nullptr, &sprite);
  auto pieces = [&] {
    Draw(screen_, ground.model, 0, 0, -3000, 0, 0, 0);
    Draw(screen_, ring.model, 0, -100, -3000, 0, 1, 0);
  };
  Picture filledIn = Frame(pieces);
  Picture drawnFirst = Frame([&] {
    E3DBeginSprite();
    E3DRenderSprite(sprite, 1.0f, 1.0f, D3DXVECTOR3(-2000, -2000, 0));  // off the screen
    E3DEndSprite();
    pieces();
  });
  int differing = 0, background = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      differing += std::memcmp(filledIn.At(x, y), drawnFirst.At(x, y), 3) != 0 ? 1 : 0;
      background += filledIn.Brightness(x, y) > 8 && y < kH / 4 ? 1 : 0;
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(background, kW * kH / 8);  // the background shows above the ground
}

TEST_F(Gl3DTest, FigureTextureScrollsBetweenFrames) {
  Loaded figure = LoadModel("boss.sig", 1.0f, "boss2.png", 0);
  int part = -1;
  E3DGetPartNoByName(figure.model, "obj1", &part);
  ASSERT_GE(part, 0);
  auto draw = [&] { Draw(screen_, figure.model, 0, 1000, -3000, 0, 0, 0); };
  Picture a = Frame(draw);
  E3DSetUV(figure.model, part, -1, D3DXVECTOR2(0.25f, 0.1f), 1);
  Picture b = Frame(draw);
  int changed = 0, silhouette = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      bool inA = a.Brightness(x, y) > 0, inB = b.Brightness(x, y) > 0;
      silhouette += inA != inB;
      changed += std::abs(a.Brightness(x, y) - b.Brightness(x, y)) > 24;
    }
  }
  EXPECT_GT(changed, 300);
  EXPECT_LT(silhouette, 40);  // the figure stays where it was
}

// The fixture scenes as a player sees them, kept under artifacts/3d for looking at.
TEST(Gl3DScenes, CorridorScreenshots) {
  const int screen = StartKit(qm::VideoBackend::kGl, 800, 600);
  ASSERT_NE(screen, 0);
  Corridor corridor;
  corridor.Load();
  const std::string out = std::string(QM_SOURCE_DIR) + "/artifacts/3d";
  std::filesystem::create_directories(out);
  const struct {
    const char* name;
    float phase;
    int chestFrame;
    float cameraZ;
  } shots[] = {{"corridor_start.png", 0, 0, 0},
               {"corridor_figure_high.png", 90, 0, 0},
               {"corridor_chest_shut.png", 0, 0, -8800},
               {"corridor_chest_open.png", 270, 1000, -8800}};
  for (const auto& shot : shots) {
    E3DBeginScene(screen, 0);
    corridor.Render(screen, shot.phase, shot.chestFrame, shot.cameraZ);
    E3DEndScene();
    SDL_Surface* s = Grab(out + "/" + shot.name);
    ASSERT_TRUE(s) << shot.name;
    SDL_FreeSurface(s);
    E3DPresent(screen);
  }
  qm::harness::End();
}

// Stairs up and down as the dungeon places them for a staircase used from direction 0:
// the party one cell before it, looking toward +Z.
TEST(Gl3DScenes, StairsScreenshots) {
  const int screen = StartKit(qm::VideoBackend::kGl, 800, 600);
  ASSERT_NE(screen, 0);
  Loaded ground = LoadModel("ground.sig", 30.0f, "battlegnd_tex2.png", 0);
  Loaded wall = LoadModel("wall.sig", 30.0f, "battlegnd_tex2.png", 0);
  Loaded stairs = LoadModel("Stairs.sig", 3.0f, "Stairs.bmp", 0);
  Loaded bottom = LoadModel("wall_stairs.sig", 30.0f, "battlegnd_tex2.png", 0);
  int light = 0;
  E3DCreateLight(&light);
  E3DSetProjection(1000, 80000, 60);
  E3DSetCameraPos(D3DXVECTOR3(0, 1000, 0));
  E3DSetCameraDeg(180, 0);
  E3DSetPointLight(light, D3DXVECTOR3(0, 1000, 0), 5000.0f, Colour(255, 255, 255, 255));
  const std::string out = std::string(QM_SOURCE_DIR) + "/artifacts/3d";
  std::filesystem::create_directories(out);
  auto sides = [&](float z, float h) {
    Draw(screen, wall.model, 1500, h, z, 90, 0, 1);
    Draw(screen, wall.model, -1500, h, z, 90, 0, 1);
  };
  auto party = [&] {
    Draw(screen, ground.model, 0, 0, 0, 0, 0, 1);
    Draw(screen, ground.model, 0, 3000, 0, 0, 0, 1);
    sides(0, 1500);
  };
  const float c = 3000, n = 6000;
  for (int up = 1; up >= 0; --up) {
    E3DBeginScene(screen, 0);
    party();
    if (up) {
      Draw(screen, stairs.model, 0, 0, c, 180, 0, 1);
      Draw(screen, stairs.model, 0, 3000, n, 180, 0, 1);
      for (float z : {c, n}) {
        sides(z, 1500);
        sides(z, 4500);
      }
      Draw(screen, wall.model, 0, 4500, n + 1500, 0, 0, 1);
      Draw(screen, wall.model, 0, 1500, n + 1500, 0, 0, 1);
      Draw(screen, ground.model, 0, 6000, c, 0, 0, 1);
    } else {
      Draw(screen, ground.model, 0, 3000, c, 0, 0, 1);
      Draw(screen, stairs.model, 0, -3000, c, 0, 0, 1);
      sides(c, -1500);
      Draw(screen, bottom.model, 0, -3000, n, 0, 0, 1);
      sides(n, -1500);
      sides(c, 1500);
      Draw(screen, wall.model, 0, 1500, n - 1500, 0, 0, 1);  // the wall cell beyond, above
    }
    E3DEndScene();
    SDL_Surface* s = Grab(out + (up ? "/stairs_up.png" : "/stairs_down.png"));
    ASSERT_TRUE(s);
    SDL_FreeSurface(s);
    E3DPresent(screen);
  }
  qm::harness::End();
}

}  // namespace
