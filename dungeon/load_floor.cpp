// CDungeon::LoadFloor: the floor's pictures, models, motions and music, then its grid and
// its objects. The kit's and the music's results are taken as they come.
#include <algorithm>

#include "core/format_text.h"
#include "data/crypt_text_file.h"
#include "dungeon/dungeon.h"
#include "dungeon/floor_files.h"
#include "platform/easy3d/easy3d_3d.h"
#include "platform/fmod/fmod.h"

namespace {

// These mode flags are passed unchanged to FSOUND_Sample_Load for the floor's music.
constexpr unsigned int kBgmMode = 0x1022130;

std::string DungeonPath(const char* file) { return std::string("Material\\Graphic\\Dungeon\\") + file; }

// A model with one texture on its material "mat1".
struct TexturedModel {
  const char* file;
  float scale;
  bool ground;
  const char* texture;  // null: the floor's own texture
  int textureMode;
  // Member pointers: LoadModel writes each created handle into these fields of the CDungeon it is
  // given, so one table row fills one model's set of fields.
  int CDungeon::*model;
  int CDungeon::*textureId;
  int CDungeon::*material;
  float alpha;  // below 0: not set
  // A null motion means no motion is added, and motionId and motionFrames may then be null too.
  const char* motion;
  int CDungeon::*motionId;
  int CDungeon::*motionFrames;
};

// The three pieces of the floor. Only the ground goes through E3DLoadSigFileAsGround, and all
// three take the floor's numbered texture.
const TexturedModel kWalls[] = {
    {"ground.sig", 30.0f, true, nullptr, 0, &CDungeon::groundModel, &CDungeon::groundTexture,
     &CDungeon::groundMaterial, 1.0f, nullptr, nullptr, nullptr},
    {"wall.sig", 30.0f, false, nullptr, 0, &CDungeon::wallModel, &CDungeon::wallTexture, &CDungeon::wallMaterial,
     1.0f, nullptr, nullptr, nullptr},
    {"wall_stairs.sig", 30.0f, false, nullptr, 0, &CDungeon::wallStairsModel, &CDungeon::wallStairsTexture,
     &CDungeon::wallStairsMaterial, 1.0f, nullptr, nullptr, nullptr},
};

// Each object has its own texture. Both magic circles use texture mode 2, and only the outer
// circle gets an alpha, 0.6.
const TexturedModel kObjects[] = {
    {"TreasureBox.sig", 0.7f, false, "TreasureBox.png", 0, &CDungeon::treasureModel, &CDungeon::treasureTexture,
     &CDungeon::treasureMaterial, -1.0f, "TreasureBox.qua", &CDungeon::treasureMotion,
     &CDungeon::treasureMotionFrames},
    {"Stairs.sig", 3.0f, false, "Stairs.bmp", 0, &CDungeon::stairsModel, &CDungeon::stairsTexture,
     &CDungeon::stairsMaterial, -1.0f, nullptr, nullptr, nullptr},
    {"magic_circle2.sig", 30.0f, false, "magic_circle2.png", 2, &CDungeon::circleModel, &CDungeon::circleTexture,
     &CDungeon::circleMaterial, 0.6f, nullptr, nullptr, nullptr},
    {"magic_circle_base.sig", 24.390244f, false, "magic_circle_base.png", 2, &CDungeon::circleBaseModel,
     &CDungeon::circleBaseTexture, &CDungeon::circleBaseMaterial, -1.0f, nullptr, nullptr, nullptr},
    {"boss.sig", 1.0f, false, "boss2.png", 0, &CDungeon::bossModel, &CDungeon::bossTexture, &CDungeon::bossMaterial,
     -1.0f, nullptr, nullptr, nullptr},
};

// The steps run in order: the model handle is needed to find mat1, and the material number is
// needed before the texture, alpha or motion can be attached.
void LoadModel(CDungeon& d, const TexturedModel& m, const std::string& floorTexture) {
  const std::string path = DungeonPath(m.file);
  if (m.ground)
    E3DLoadSigFileAsGround(path.c_str(), m.scale, 0, &(d.*m.model));
  else
    E3DSigLoad(path.c_str(), 0, m.scale, &(d.*m.model));
  const std::string texture = m.texture ? DungeonPath(m.texture) : floorTexture;
  E3DCreateTexture(texture.c_str(), 0, m.textureMode, &(d.*m.textureId));
  E3DGetMaterialNoByName(d.*m.model, "mat1", &(d.*m.material));
  E3DSetTextureToMaterial(d.*m.model, d.*m.material, d.*m.textureId);
  if (m.alpha >= 0.0f) E3DSetMaterialAlpha(d.*m.model, d.*m.material, m.alpha);
  if (m.motion)
    E3DAddMotion(d.*m.model, DungeonPath(m.motion).c_str(), 1.0f, &(d.*m.motionId), &(d.*m.motionFrames));
}

void LoadDoors(CDungeon& d) {
  E3DSigLoad(DungeonPath("door2.sig").c_str(), 0, 3.0f, &d.door2Model);
  E3DCreateTexture(DungeonPath("door4.png").c_str(), 0, 0, &d.doorTexture);
  E3DCreateTexture(DungeonPath("lock.png").c_str(), 0, 0, &d.lockTexture);
  E3DGetMaterialNoByName(d.door2Model, "mat1", &d.door2Material);
  E3DSetTextureToMaterial(d.door2Model, d.door2Material, d.doorTexture);
  // door2 has a second material, mat2, that carries the lock texture; door3 uses only mat1.
  E3DGetMaterialNoByName(d.door2Model, "mat2", &d.door2LockMaterial);
  E3DSetTextureToMaterial(d.door2Model, d.door2LockMaterial, d.lockTexture);
  E3DAddMotion(d.door2Model, DungeonPath("door.qua").c_str(), 1.0f, &d.door2Motion, &d.door2MotionFrames);

  E3DSigLoad(DungeonPath("door3.sig").c_str(), 0, 3.0f, &d.door3Model);
  E3DGetMaterialNoByName(d.door3Model, "mat1", &d.door3Material);
  E3DSetTextureToMaterial(d.door3Model, d.door3Material, d.doorTexture);
  // Both doors share the motion file but each gets its own motion id and frame count.
  E3DAddMotion(d.door3Model, DungeonPath("door.qua").c_str(), 1.0f, &d.door3Motion, &d.door3MotionFrames);
}

}  // namespace

void CDungeon::LoadFloor() {
  // The floor number comes from requestedFloor and picks the texture, music, grid file and object
  // file.
  const int n = requestedFloor;
  E3DCreateBG(screenId, DungeonPath("background.bmp").c_str(), "", 0.0f, 0.0f, 1, 0.0f);
  char buffer[kFormatTextSize];
  FormatText(buffer, "Material\\Graphic\\Dungeon\\battlegnd_tex%d.png", n);
  const std::string floorTexture = buffer;

  for (const TexturedModel& m : kWalls) LoadModel(*this, m, floorTexture);
  // A floor outside 0 to kDungeonFloors loads with an empty music path.
  const std::string& music = n >= 0 && n <= kDungeonFloors ? bgmPath[n] : std::string();
  bgmSample = FSOUND_Sample_Load(0, music.c_str(), kBgmMode, 0, 0);
  for (const TexturedModel& m : kObjects) LoadModel(*this, m, floorTexture);
  // This lookup needs bossModel, which the kObjects loop above sets.
  E3DGetPartNoByName(bossModel, "obj1", &bossPart);
  LoadDoors(*this);
  E3DCreateLight(&light);
  const unsigned char colour[4] = {255, 255, 215, 215};
  std::copy(colour, colour + 4, lightColour);

  CCryptTextFile file;
  FormatText(buffer, "Data\\Map\\map%d.txt", n);
  file.Load(buffer);
  // Reading goes on whatever the load's result; the readers below stop at the first record that
  // cannot be read.
  file.ReportRefusal();
  ReadGridRows(file, mapData);
  // This has to follow ReadGridRows, because it compares the faces that pass filled.
  ComputeWallFaces(mapData);

  FormatText(buffer, "Data\\MapObject\\map_object%d.txt", n);
  file.Load(buffer);
  file.ReportRefusal();
  // mapData's objects are replaced; with a null itemDb the rewards stay empty.
  const FloorStart start = ReadObjectLines(file, mapData, itemDb);
  // Without a start line, startX, startY and startFacing keep their earlier values.
  if (start.given) {
    // A start outside the grid is moved to the nearest cell inside it.
    startX = std::clamp(start.x, 0, kGridSize - 1);
    startY = std::clamp(start.y, 0, kGridSize - 1);
    startFacing = start.facing;
  }
  // Runs after the grid is read, so doors opened on earlier visits are open again on the freshly
  // read cells.
  ReopenDoors(mapData, n);
  file.Close();
}
