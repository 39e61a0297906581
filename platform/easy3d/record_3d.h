// The record of a model draw (RecordKind::kModel): the placement and every primitive's
// state as they were at the E3DRender call, with the camera and the lights then.
#pragma once

#include "platform/internal.h"

#include <string>
#include <vector>

#include "platform/easy3d/backend_3d.h"
#include "platform/easy3d/frame_record.h"

namespace qm::e3d {

struct PrimitiveRecord {
  std::string part, material, texturePath;  // texturePath empty: no texture
  int partNo = 0, materialNo = 0;
  int textureMode = 0;
  float world[16];  // column-major
  float diffuse[4], specular[3], emissive[3];
  float uOffset = 0, vOffset = 0;
};

struct ModelRecord {
  int model = 0;
  std::string path;
  float pos[3], dir[3], scale[3];
  int motion = 0, frame = 0;
  bool translucent = false, lit = false, inView = false;
  Camera3D camera;
  std::vector<PointLight3D> lights;  // the lights that are on
  std::vector<PrimitiveRecord> primitives;
};

// Fills a kModel record from a draw.
void FillModelRecord(DrawRecord& record, const ModelDraw3D& draw);

}  // namespace qm::e3d
