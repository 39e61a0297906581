// The 3D calls on the record backend: each draw is recorded with the state current at its
// call (placement, motion pose, materials, UV offset, camera, lights), handles follow the
// kit's rules, and the model loader refuses bad files without harm.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <set>

#include "platform/easy3d/frame_record.h"
#include "platform/easy3d/gltf_loader.h"
#include "platform/file_refusal.h"
#include "platform/easy3d/record_3d.h"
#include "tests/platform_3d_util.h"
#include "tests/scratch_dir.h"
#include "tests/test_util.h"

namespace {

using namespace qm3dtest;
using qm::e3d::ModelRecord;
using qm::e3d::RecordKind;

class Record3DTest : public ::testing::Test {
 protected:
  void SetUp() override { screen_ = StartKit(qm::VideoBackend::kRecord, 800, 600); }
  void TearDown() override { qm::harness::End(); }

  std::vector<const ModelRecord*> Draws() {
    std::vector<const ModelRecord*> out;
    for (const auto& r : qm::e3d::Records()) {
      if (r.kind == RecordKind::kModel) out.push_back(r.model.get());
    }
    return out;
  }
  const ModelRecord* Last() { return Draws().empty() ? nullptr : Draws().back(); }

  int screen_ = 0;
};

const qm::e3d::PrimitiveRecord* Part(const ModelRecord& m, const std::string& part) {
  for (const auto& p : m.primitives) {
    if (p.part == part) return &p;
  }
  return nullptr;
}

TEST_F(Record3DTest, EachDrawKeepsTheStateOfItsCall) {
  Loaded ground;
  E3DLoadSigFileAsGround(Dungeon("ground.sig").c_str(), 30.0f, 0, &ground.model);
  E3DCreateTexture(Dungeon("battlegnd_tex1.png").c_str(), 0, 0, &ground.texture);
  E3DGetMaterialNoByName(ground.model, "mat1", &ground.material);
  ASSERT_EQ(ground.material, 0);
  E3DSetTextureToMaterial(ground.model, ground.material, ground.texture);
  E3DSetProjection(1000, 80000, 60);
  E3DSetCameraPos(D3DXVECTOR3(0, 1000, 0));
  E3DSetCameraDeg(90, -10);
  int light = 0;
  E3DCreateLight(&light);
  E3DSetPointLight(light, D3DXVECTOR3(1, 2, 3), 5000.0f, Colour(255, 255, 128, 0));
  // One model drawn many times with different placements: each record has its own.
  for (int c = 0; c < 3; ++c) Draw(screen_, ground.model, -3000.0f * c, 0, 3000.0f * c, 0, 0, 1);
  E3DSetScale(ground.model, -1, D3DXVECTOR3(1, 1, 0.5f), 0);
  Draw(screen_, ground.model, 0, 3000, 0, 180, 1, 0);
  auto draws = Draws();
  ASSERT_EQ(draws.size(), 4u);
  for (int c = 0; c < 3; ++c) {
    const auto& p = draws[static_cast<std::size_t>(c)]->primitives.at(0);
    EXPECT_FLOAT_EQ(p.world[12], -3000.0f * c);
    EXPECT_FLOAT_EQ(p.world[14], 3000.0f * c);
    EXPECT_EQ(p.texturePath, Dungeon("battlegnd_tex1.png"));
    EXPECT_EQ(p.material, "mat1");
    EXPECT_TRUE(draws[static_cast<std::size_t>(c)]->lit);
    EXPECT_FALSE(draws[static_cast<std::size_t>(c)]->translucent);
  }
  // Yaw 180 and the Z scale: the local Z axis is (0, 0, -0.5) in the world.
  const ModelRecord& turned = *draws[3];
  EXPECT_TRUE(turned.translucent);
  EXPECT_FALSE(turned.lit);
  EXPECT_NEAR(turned.primitives[0].world[10], -0.5f, 1e-5);
  EXPECT_NEAR(turned.primitives[0].world[0], -1.0f, 1e-5);
  // Camera and lights ride along.
  EXPECT_FLOAT_EQ(turned.camera.yaw, 90);
  EXPECT_FLOAT_EQ(turned.camera.pitch, -10);
  EXPECT_FLOAT_EQ(turned.camera.farZ, 80000);
  ASSERT_EQ(turned.lights.size(), 1u);
  EXPECT_FLOAT_EQ(turned.lights[0].range, 5000);
  EXPECT_FLOAT_EQ(turned.lights[0].g, 128 / 255.0f);
}

TEST_F(Record3DTest, LightMovedBetweenDrawsLightsEachDrawWhereItWas) {
  Loaded figure = LoadModel("boss.sig", 1.0f, "boss2.png", 0);
  int light = 0;
  E3DCreateLight(&light);
  for (float x : {-3000.0f, -9000.0f}) {
    E3DSetPointLight(light, D3DXVECTOR3(x, 1000, 0), 3000.0f, Colour(255, 255, 215, 215));
    E3DSetMaterialAlpha(figure.model, figure.material, 0.6f);
    E3DSetMaterialEmissive(figure.model, figure.material, 2, Colour(255, 255, 215, 215));
    E3DSetMaterialSpecular(figure.model, figure.material, 2, Colour(255, 255, 215, 215));
    Draw(screen_, figure.model, x, 1000, 0, 0, 1, 1);
  }
  // Parked: range 0 is off.
  E3DSetPointLight(light, D3DXVECTOR3(0, -1000, 0), 0.0f, Colour(255, 255, 215, 215));
  Draw(screen_, figure.model, 0, 1000, 0, 0, 1, 1);
  auto draws = Draws();
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_FLOAT_EQ(draws[0]->lights.at(0).x, -3000);
  EXPECT_FLOAT_EQ(draws[1]->lights.at(0).x, -9000);
  EXPECT_TRUE(draws[2]->lights.empty());
  const auto& p = draws[0]->primitives.at(0);
  EXPECT_FLOAT_EQ(p.diffuse[3], 0.6f);
  EXPECT_FLOAT_EQ(p.emissive[1], 215 / 255.0f);
  EXPECT_FLOAT_EQ(p.specular[0], 1.0f);
  E3DDestroyLight(light);
  E3DDestroyLight(light);  // twice is harmless
}

TEST_F(Record3DTest, UvOffsetsAddUpAndWrap) {
  Loaded figure = LoadModel("boss.sig", 1.0f, "boss2.png", 0);
  int part = -1;
  E3DGetPartNoByName(figure.model, "obj1", &part);
  ASSERT_EQ(part, 0);
  int none = 7;
  E3DGetPartNoByName(figure.model, "nothing", &none);
  EXPECT_EQ(none, -1);
  const struct {
    float u, v, wantU, wantV;
  } steps[] = {{0.3f, 0.01f, 0.3f, 0.01f}, {0.3f, 0.99f, 0.6f, 0.0f}, {0.5f, 0.5f, 0.1f, 0.5f}, {-0.2f, 0.0f, 0.9f, 0.5f}};
  for (const auto& s : steps) {
    E3DSetUV(figure.model, part, -1, D3DXVECTOR2(s.u, s.v), 1);
    Draw(screen_, figure.model, 0, 0, 0, 0, 1, 1);
    EXPECT_NEAR(Last()->primitives.at(0).uOffset, s.wantU, 1e-5);
    EXPECT_NEAR(Last()->primitives.at(0).vOffset, s.wantV, 1e-5);
  }
}

TEST_F(Record3DTest, MotionsBindByPartNameAndPoseEachDraw) {
  Loaded chest = LoadModel("TreasureBox.sig", 0.7f, "TreasureBox.png", 0, "TreasureBox.qua");
  Loaded door2 = LoadModel("door2.sig", 3.0f, "door4.png", 0, "door.qua", "lock.png");
  Loaded door3;
  E3DSigLoad(Dungeon("door3.sig").c_str(), 0, 3.0f, &door3.model);
  E3DGetMaterialNoByName(door3.model, "mat1", &door3.material);
  E3DSetTextureToMaterial(door3.model, door3.material, door2.texture);  // shared texture
  E3DAddMotion(door3.model, Dungeon("door.qua").c_str(), 1.0f, &door3.motion, &door3.lastFrame);
  EXPECT_EQ(chest.lastFrame, 40);
  EXPECT_EQ(door2.lastFrame, 45);
  EXPECT_EQ(door3.lastFrame, 45);
  EXPECT_NE(door2.motion, door3.motion);
  EXPECT_GE(door2.material2, 0);

  // The lid's hinge sits at the back top edge of the body: shut, its local Y axis is up;
  // at the last frame it has turned past upright.
  E3DSetMotionFrameNo(chest.model, chest.motion, 0);
  Draw(screen_, chest.model, 0, 0, 0, 0, 0, 1);
  E3DSetMotionFrameNo(chest.model, chest.motion, chest.lastFrame + 50);  // clamped
  Draw(screen_, chest.model, 0, 0, 0, 0, 0, 1);
  auto draws = Draws();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[1]->frame, chest.lastFrame);
  const auto* shut = Part(*draws[0], "lid");
  const auto* open = Part(*draws[1], "lid");
  ASSERT_TRUE(shut && open);
  EXPECT_NEAR(shut->world[5], 1.0f, 1e-5);   // Y axis stays up
  EXPECT_LT(open->world[5], 0.0f);          // past upright
  EXPECT_NEAR(shut->world[13], 860 * 0.7f, 1e-2);  // the hinge height, scaled at load
  EXPECT_NEAR(Part(*draws[1], "obj1")->world[5], 1.0f, 1e-5);  // the body does not move

  // door.qua poses both doors, each with its own frame.
  E3DSetMotionFrameNo(door2.model, door2.motion, 45);
  Draw(screen_, door2.model, 0, 0, 0, 0, 0, 1);
  E3DSetMotionFrameNo(door3.model, door3.motion, 0);
  Draw(screen_, door3.model, 3000, 0, 0, -90, 0, 1);
  draws = Draws();
  const auto* left2 = Part(*draws[2], "left");
  const auto* left3 = Part(*draws[3], "left");
  ASSERT_TRUE(left2 && left3);
  EXPECT_NEAR(left2->world[0], 0.0f, 1e-5);  // swung a quarter turn
  EXPECT_NEAR(left3->world[0], 0.0f, 1e-5);  // shut, but the door itself turned -90
  EXPECT_NEAR(left3->world[2], 1.0f, 1e-5);
  EXPECT_EQ(left3->texturePath, Dungeon("door4.png"));
  bool lock = false;
  for (const auto& p : draws[2]->primitives) lock |= p.material == "mat2" && p.texturePath == Dungeon("lock.png");
  EXPECT_TRUE(lock);

  // Textures belong to nobody: destroying door2 leaves door3 its texture; destroying the
  // texture leaves door3 white.
  E3DDestroyHandlerSet(door2.model);
  Draw(screen_, door3.model, 0, 0, 0, 0, 0, 1);
  EXPECT_EQ(Last()->primitives.at(0).texturePath, Dungeon("door4.png"));
  E3DDestroyTexture(door2.texture);
  Draw(screen_, door3.model, 0, 0, 0, 0, 0, 1);
  EXPECT_EQ(Last()->primitives.at(0).texturePath, "");
  std::size_t count = Draws().size();
  E3DRender(screen_, door2.model, 0, 1, 0, 0);  // a destroyed model draws nothing
  E3DDestroyHandlerSet(door2.model);
  EXPECT_EQ(Draws().size(), count);
}

// A file that lists a part before its parent is posed as the tree says, the same at every
// draw, whatever was drawn in between.
TEST_F(Record3DTest, APartListedBeforeItsParentIsPosedUnderIt) {
  int model = 0;
  E3DSigLoad((std::string(QM_FIXTURE_DIR) + "/3d/child_first.sig").c_str(), 0, 2.0f, &model);
  Loaded chest = LoadModel("TreasureBox.sig", 0.7f, "TreasureBox.png", 0, "TreasureBox.qua");
  int child = -1, parent = -1;
  E3DGetPartNoByName(model, "child", &child);
  E3DGetPartNoByName(model, "parent", &parent);
  EXPECT_LT(parent, child);  // parts are numbered parents first
  for (int draw = 0; draw < 2; ++draw) {
    Draw(screen_, model, 0, 0, 0, 0, 0, 1);
    const auto* p = Part(*Last(), "child");
    ASSERT_NE(p, nullptr);
    // (100, 0, 0) for the parent, (0, 10, 0) below it, both scaled by 2 at load.
    EXPECT_FLOAT_EQ(p->world[0], 1.0f) << draw;
    EXPECT_FLOAT_EQ(p->world[12], 200.0f) << draw;
    EXPECT_FLOAT_EQ(p->world[13], 20.0f) << draw;
    EXPECT_FLOAT_EQ(p->world[15], 1.0f) << draw;
    Draw(screen_, chest.model, 500, 0, 0, 0, 0, 1);
  }
}

TEST_F(Record3DTest, ViewTestAnswersButNeverSkipsADraw) {
  Loaded ground = LoadModel("ground.sig", 30.0f, "battlegnd_tex1.png", 0);
  E3DSetProjection(1000, 80000, 60);
  E3DSetCameraPos(D3DXVECTOR3(0, 1000, 0));
  E3DSetCameraDeg(0, 0);
  const struct {
    float x, y, z;
    int inView;
  } cases[] = {{0, 0, -6000, 1}, {0, 0, 9000, 0}, {-60000, 0, -3000, 0}, {0, 0, -90000, 0}, {0, 0, 0, 1}};
  for (const auto& c : cases) {
    E3DSetPos(ground.model, D3DXVECTOR3(c.x, c.y, c.z));
    int flag = -5;
    E3DChkInView(screen_, ground.model, &flag);
    EXPECT_EQ(flag, c.inView) << c.x << "," << c.z;
    E3DRender(screen_, ground.model, 0, 1, 0, 0);
    EXPECT_EQ(Last()->inView, c.inView == 1);
  }
  EXPECT_EQ(Draws().size(), std::size(cases));
}

TEST_F(Record3DTest, HandlesAreFreshAndMissingFilesStillGiveHandles) {
  std::set<int> ids;
  Loaded a = LoadModel("wall.sig", 30.0f, "battlegnd_tex0.png", 0);
  Loaded b = LoadModel("wall.sig", 30.0f, "battlegnd_tex0.png", 0);
  int missing = 0, missingTexture = 0, light = 0, motion = 0, last = -1;
  EXPECT_NE(E3DSigLoad("Material\\Graphic\\Dungeon\\none.sig", 0, 1.0f, &missing), 0);
  E3DCreateTexture("Material\\none.png", 0, 0, &missingTexture);
  E3DCreateLight(&light);
  EXPECT_NE(E3DAddMotion(a.model, "Material\\none.qua", 1.0f, &motion, &last), 0);
  EXPECT_EQ(last, 0);
  for (int id : {a.model, a.texture, b.model, b.texture, missing, missingTexture, light, motion}) {
    EXPECT_NE(id, 0);
    EXPECT_NE(id, -1);
    EXPECT_TRUE(ids.insert(id).second) << id;
  }
  int material = 5;
  E3DGetMaterialNoByName(missing, "mat1", &material);
  EXPECT_EQ(material, -1);
  E3DRender(screen_, missing, 0, 1, 0, 0);
  EXPECT_TRUE(Last()->primitives.empty());
  // Calls on nothing do nothing.
  for (int id : {0, -1, 12345}) {
    EXPECT_NE(E3DSetPos(id, D3DXVECTOR3(1, 2, 3)), 0);
    E3DDestroyHandlerSet(id);
    E3DDestroyTexture(id);
    E3DSetTextureToMaterial(a.model, id, a.texture);
    E3DSetMaterialAlpha(a.model, id, 0.5f);
    E3DSetUV(a.model, id, -1, D3DXVECTOR2(0.1f, 0.1f), 1);
    E3DSetMotionFrameNo(a.model, id, 3);
  }
}

// Loader input that is not a well-formed model or motion is refused without harm.
TEST(GltfLoader, BadFilesAreRefused) {
  const std::string good = qmtest::ReadBytes(Dungeon("TreasureBox.sig"));
  ASSERT_FALSE(good.empty());
  qm::e3d::ModelFile model;
  std::string error;
  ASSERT_TRUE(qm::e3d::ParseModel(good, 1.0f, &model, &error)) << error;
  EXPECT_EQ(model.parts.size(), 2u);
  EXPECT_GT(model.boundRadius, 0);
  const std::string cases[] = {
      "",
      "garbage \x01\x02",
      good.substr(0, good.size() / 2),
      qmtest::ReadBytes(std::string(QM_FIXTURE_DIR) + "/3d/accessor_past_buffer.sig"),
      qmtest::ReadBytes(std::string(QM_FIXTURE_DIR) + "/3d/node_cycle.sig"),
      qmtest::ReadBytes(std::string(QM_FIXTURE_DIR) + "/3d/external_buffer.sig"),
      qmtest::ReadBytes(std::string(QM_FIXTURE_DIR) + "/3d/index_out_of_range.sig"),
  };
  for (const std::string& bytes : cases) {
    EXPECT_FALSE(qm::e3d::ParseModel(bytes, 1.0f, &model, &error)) << bytes.substr(0, 60);
    EXPECT_TRUE(model.primitives.empty());
  }
  qm::e3d::MotionFile motion;
  EXPECT_TRUE(qm::e3d::ParseMotion(qmtest::ReadBytes(Dungeon("door.qua")), &motion, &error)) << error;
  EXPECT_FALSE(qm::e3d::ParseMotion(good, &motion, &error));  // a model holds no animation
  EXPECT_FALSE(qm::e3d::ParseMotion(qmtest::ReadBytes(std::string(QM_FIXTURE_DIR) + "/3d/backwards_keys.qua"), &motion, &error));
}

// A model within the loader's bounds loads; one past them (nesting, parts, the depth of the
// tree, primitives, vertices over all parts, a motion's channels, the file's size) is
// refused, and a file past one is named on stderr as too large.
TEST(GltfLoader, ModelsPastTheBoundsAreRefused) {
  const std::string wall = qmtest::ReadBytes(Dungeon("wall.sig"));
  const std::string chest = qmtest::ReadBytes(Dungeon("TreasureBox.qua"));
  ASSERT_FALSE(wall.empty());
  ASSERT_FALSE(chest.empty());
  const auto nested = [&](std::size_t depth) {
    std::string bytes = wall;
    bytes.insert(bytes.rfind('}'), ",\"extras\":" + std::string(depth, '[') + std::string(depth, ']'));
    return bytes;
  };
  // A part name of an escaped quote and 20000 brackets, which nest nothing.
  std::string bracketName = wall;
  bracketName.insert(bracketName.find("\"name\":") + 7, "\"\\\"" + std::string(20000, '[') + "\",\"x\":");
  // `count` nodes, each the child of the one before when `chain`, else all children of the
  // first; every node draws the wall's mesh when `meshes`.
  const auto nodes = [&](int count, bool chain, bool meshes) {
    nlohmann::json model = nlohmann::json::parse(wall);
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
      nlohmann::json node = {{"name", "n" + std::to_string(i)}};
      if (meshes || i == 0) node["mesh"] = 0;
      if (chain && i + 1 < count) node["children"] = {i + 1};
      if (!chain && i == 0) {
        node["children"] = nlohmann::json::array();
        for (int c = 1; c < count; ++c) node["children"].push_back(c);
      }
      list.push_back(node);
    }
    model["nodes"] = list;
    model["scenes"] = {{{"nodes", {0}}}};
    return model.dump();
  };
  const auto primitives = [&](int count) {
    nlohmann::json model = nlohmann::json::parse(wall);
    nlohmann::json& list = model["meshes"][0]["primitives"];
    while (static_cast<int>(list.size()) < count) list.push_back(list[0]);
    return model.dump();
  };
  const auto channels = [&](int count) {
    nlohmann::json motion = nlohmann::json::parse(chest);
    nlohmann::json& list = motion["animations"][0]["channels"];
    while (static_cast<int>(list.size()) < count) list.push_back(list[0]);
    return motion.dump();
  };
  const struct {
    const char* what;
    std::string bytes;
    bool loads;
  } cases[] = {
      {"arrays 250 deep", nested(250), true},
      {"arrays 20000 deep", nested(20000), false},
      {"a name of 20000 brackets", bracketName, true},
      {"256 parts", nodes(256, false, false), true},
      {"257 parts", nodes(257, false, false), false},
      {"a chain 33 parts long", nodes(33, true, false), true},
      {"a chain 34 parts long", nodes(34, true, false), false},
      {"1024 primitives", primitives(1024), true},
      {"1025 primitives", primitives(1025), false},
  };
  qmtest::ScopedWorkDir dir;
  qm::ForgetRefusedFiles();
  int row = 0;
  for (const auto& c : cases) {
    const std::string file = "model" + std::to_string(row++) + ".sig";
    qmtest::WriteBytes(file, c.bytes);
    qm::e3d::ModelFile model;
    std::string error;
    testing::internal::CaptureStderr();
    EXPECT_EQ(qm::e3d::LoadModelFile(file.c_str(), 1.0f, &model, &error), c.loads) << c.what << ": " << error;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.loads ? "" : "QuillmarchV2: " + file + ": too large\n") << c.what;
  }

  // `parts` parts each drawing one mesh of `vertices` vertices, which count once a part.
  const auto shared = [&](int vertices, int parts) {
    nlohmann::json model = nlohmann::json::parse(nodes(parts, false, true));
    for (int a = 0; a < 3; ++a) model["accessors"][a]["count"] = vertices;
    model["accessors"].erase(3);
    model["meshes"][0]["primitives"][0].erase("indices");
    const std::size_t bytes = static_cast<std::size_t>(vertices) * 32;
    model["buffers"][0]["byteLength"] = bytes;
    model["buffers"][0]["uri"] = "data:application/octet-stream;base64," + std::string((bytes + 2) / 3 * 4, 'A');
    model["bufferViews"] = {{{"buffer", 0}, {"byteLength", vertices * 12}, {"byteOffset", 0}},
                            {{"buffer", 0}, {"byteLength", vertices * 12}, {"byteOffset", vertices * 12}},
                            {{"buffer", 0}, {"byteLength", vertices * 8}, {"byteOffset", vertices * 24}}};
    return model.dump();
  };
  qm::e3d::ModelFile model;
  std::string error;
  EXPECT_TRUE(qm::e3d::ParseModel(shared(4101, 255), 1.0f, &model, &error)) << error;
  EXPECT_EQ(model.primitives.size(), 255u);
  EXPECT_FALSE(qm::e3d::ParseModel(shared(4101, 256), 1.0f, &model, &error));

  qm::e3d::MotionFile motion;
  EXPECT_TRUE(qm::e3d::ParseMotion(channels(768), &motion, &error)) << error;
  EXPECT_FALSE(qm::e3d::ParseMotion(channels(769), &motion, &error));

  // A file of 4 MB loads (the wall, then blanks); one byte more is not read.
  const std::size_t bound = 4u << 20;
  qmtest::WriteBytes("at_bound.sig", wall + std::string(bound - wall.size(), ' '));
  qmtest::WriteBytes("past_bound.sig", wall + std::string(bound + 1 - wall.size(), ' '));
  testing::internal::CaptureStderr();
  EXPECT_TRUE(qm::e3d::LoadModelFile("at_bound.sig", 1.0f, &model, &error)) << error;
  EXPECT_FALSE(qm::e3d::LoadModelFile("past_bound.sig", 1.0f, &model, &error));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "QuillmarchV2: past_bound.sig: too large\n");
  qm::ForgetRefusedFiles();
}

}  // namespace
