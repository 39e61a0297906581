// Models (.sig) and motions (.qua) are glTF 2.0 files with embedded buffers. A model's
// nodes are its parts (named "obj1", ...), its materials are named ("mat1", "mat2"); a
// motion holds one animation whose channels name their nodes, so one motion binds to every
// model that has parts of those names. Motion times are seconds; frame f is at f / 60 s.
#pragma once

#include "platform/internal.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qm::e3d {

struct Vertex3D {
  float px, py, pz;
  float nx, ny, nz;
  float u, v;
};

struct ModelPrimitive {
  int part = 0;      // part number
  int material = 0;  // material index
  std::vector<Vertex3D> vertices;
  std::vector<std::uint32_t> indices;
};

struct ModelPart {
  std::string name;
  int parent = -1;
  float translation[3] = {0, 0, 0};
  float rotation[4] = {0, 0, 0, 1};  // x, y, z, w
  float scale[3] = {1, 1, 1};
};

struct ModelMaterial {
  std::string name;
  float diffuse[4] = {1, 1, 1, 1};
  float emissive[3] = {0, 0, 0};
};

struct ModelFile {
  std::vector<ModelPart> parts;  // parents before their children (a file listing a child first is reordered)
  std::vector<ModelPrimitive> primitives;
  std::vector<ModelMaterial> materials;
  float boundCentre[3] = {0, 0, 0};  // rest pose, model space
  float boundRadius = 0;
};

enum class TrackPath { kTranslation, kRotation, kScale };

struct MotionTrack {
  std::string part;
  TrackPath path = TrackPath::kTranslation;
  bool step = false;          // STEP interpolation, else LINEAR
  std::vector<float> times;   // seconds, ascending
  std::vector<float> values;  // 3 or 4 floats a key
};

struct MotionFile {
  int lastFrame = 0;
  std::vector<MotionTrack> tracks;
};

// Parse glTF text. `scale` multiplies positions and node translations. False (with a
// reason) for anything that is not a well-formed model; never reads past its input.
bool ParseModel(const std::string& bytes, float scale, ModelFile* out, std::string* error);
bool ParseMotion(const std::string& bytes, MotionFile* out, std::string* error);

// Reads a game path ('\' separated) once and parses it.
bool LoadModelFile(const char* gamePath, float scale, ModelFile* out, std::string* error);
bool LoadMotionFile(const char* gamePath, MotionFile* out, std::string* error);

// Samples a track at `frame` (sixtieths of a second) into 3 or 4 floats.
void SampleTrack(const MotionTrack& track, int frame, float* out);

}  // namespace qm::e3d
