// Any bytes as a model (.sig) and as a motion (.qua): the loader refuses or loads them; a
// loaded model's indices name its vertices and its parts come after their parents, and a
// loaded motion samples inside its keys at every frame.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/easy3d/gltf_loader.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  for (const char* name : {"ground.sig", "Stairs.sig", "door2.sig", "door.qua", "TreasureBox.qua"}) {
    if (const auto bytes = qmfuzz::Shipped(std::string("Material/Graphic/Dungeon/") + name)) qmfuzz::WriteSeed(name, *bytes);
  }
  // A model with arrays nested in its extras: just within the reader's bound, and far past
  // it (that one needs an input of 40 KB).
  if (const auto wall = qmfuzz::Shipped("Material/Graphic/Dungeon/wall.sig")) {
    const std::size_t end = wall->rfind('}');
    for (const std::size_t depth : {std::size_t{250}, std::size_t{20000}}) {
      if (end == std::string::npos) break;
      const std::string nested = wall->substr(0, end) + ",\"extras\":" + std::string(depth, '[') +
                                 std::string(depth, ']') + wall->substr(end);
      qmfuzz::WriteSeed("wall_nested_" + std::to_string(depth) + ".sig", nested);
    }
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  qm::e3d::ModelFile model;
  if (qm::e3d::ParseModel(bytes, 30.0f, &model, &error)) {
    for (std::size_t k = 0; k < model.parts.size(); ++k) {
      if (model.parts[k].parent >= static_cast<int>(k)) __builtin_trap();
    }
    for (const auto& p : model.primitives) {
      for (std::uint32_t i : p.indices) {
        if (i >= p.vertices.size()) __builtin_trap();
      }
    }
  }
  qm::e3d::MotionFile motion;
  if (qm::e3d::ParseMotion(bytes, &motion, &error)) {
    float out[4];
    for (const auto& t : motion.tracks) {
      for (int frame : {-1, 0, 1, motion.lastFrame, motion.lastFrame + 1}) qm::e3d::SampleTrack(t, frame, out);
    }
  }
  return 0;
}
