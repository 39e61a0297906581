// E3DAddMotion, E3DSetMotionFrameNo.
#include <algorithm>
#include <string>
#include <unordered_map>

#include "platform/easy3d/easy3d_3d.h"
#include "platform/easy3d/kit_state.h"
#include "platform/easy3d/world_3d.h"

using namespace qm::e3d;

// The motion is stored, and its id returned, even when the file fails to load, in which case the
// result is 1. lastFrame comes from whatever was loaded.
int E3DAddMotion(int modelId, const char* path, float, int* motionId, int* lastFrame) {
  if (motionId) *motionId = 0;
  if (lastFrame) *lastFrame = 0;
  auto& models = TheWorld().models;
  auto it = models.find(modelId);
  if (it == models.end()) return 1;
  Model3D& m = it->second;
  Motion3D motion;
  std::string error;
  bool ok = LoadMotionFile(path, &motion.file, &error);
  // Each track binds to the first part of its name.
  std::unordered_map<std::string, int> partNamed;
  // try_emplace keeps the first index when two parts share a name.
  for (std::size_t i = 0; i < m.file.parts.size(); ++i) partNamed.try_emplace(m.file.parts[i].name, static_cast<int>(i));
  for (const MotionTrack& t : motion.file.tracks) {
    const auto part = partNamed.find(t.part);
    // -1 marks a track whose part name is unknown, and PosePart skips it.
    motion.trackPart.push_back(part == partNamed.end() ? -1 : part->second);
  }
  int id = NewId();
  if (lastFrame) *lastFrame = motion.file.lastFrame;
  m.motions[id] = std::move(motion);
  if (motionId) *motionId = id;
  return ok ? 0 : 1;
}

// Selects the motion and its frame for the model's next pose. The frame is clamped to 0 through
// lastFrame, so with lastFrame 30 a frame of 45 gives 30 and -3 gives 0.
int E3DSetMotionFrameNo(int modelId, int motionId, int frame) {
  auto& models = TheWorld().models;
  auto it = models.find(modelId);
  if (it == models.end()) return 1;
  auto motion = it->second.motions.find(motionId);
  if (motion == it->second.motions.end()) return 1;
  it->second.motion = motionId;
  it->second.frame = std::clamp(frame, 0, motion->second.file.lastFrame);
  return 0;
}
