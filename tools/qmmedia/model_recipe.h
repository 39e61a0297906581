// The "model" and "motion" recipe languages (content/media/models/*.txt): statements that
// build a glTF model out of simple shapes, or the key frames of a motion.
//
// Model statements (numbers are expressions; `set NAME EXPR` defines a variable):
//   material NAME [color=#rrggbb]          adds the material, or picks it again; later shapes use it
//   part NAME [parent=NAME] [at=x,y,z]     adds a part (node) with its pivot; later shapes go to it
//   quad PLANE cx cy cz w h [uv=u0,v0,u1,v1] [div=N]   a rectangle: PLANE xz (facing up), xy
//                                          (facing -Z), zy (facing +X), relative to the part's
//                                          pivot; div=N cuts it into N x N cells (light is
//                                          worked out at the vertices)
//   box x0 y0 z0 x1 y1 z1 [uv=u0,v0,u1,v1] six faces, each with the uv rectangle
//   tube RADIUS y0 y1 [top=RADIUS] [segments=N] [urepeat=K] [vrepeat=K] [uv=...]
//                                          an open cylinder (or cone with top=)
//   disc RADIUS y [segments=N]             a flat disc facing up, texture laid over it
//   ring INNER OUTER y [segments=N]        a flat ring facing up, texture laid over its square
//   stairs STEPS WIDTH RUN RISE            a flight rising toward -Z: treads use v 0..0.5 of the
//                                          texture, risers v 0.5..1
// Motion statements:
//   key PART FRAME rotate=x,y,z | translate=x,y,z   (degrees, native units; frames are 1/60 s)
#pragma once

#include <string>

#include "tools/qmmedia/gltf_writer.h"

namespace qmmedia {

GltfModel BuildModel(const std::string& recipeText);    // throws Failure
GltfMotion BuildMotion(const std::string& recipeText);  // throws Failure

}  // namespace qmmedia
