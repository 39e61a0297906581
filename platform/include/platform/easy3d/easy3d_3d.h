// The kit's 3D calls: models, motions, textures, materials, placing and drawing, camera
// and point lights. Handles (models, motions, textures, lights) are never 0 or -1 and never
// reused; a call naming nothing does nothing. Material and part numbers are the file's own
// indices (0, 1, ...), -1 when a name is not found.
//
// The world is left-handed with Y up: a camera at yaw 0 looks toward -Z and sees +X on the
// left of the picture (a turn to the left looks toward +X). Models face -Z at yaw 0.
#pragma once

#include "platform/easy3d/easy3d.h"

// Loads a glTF model (.sig); `scale` multiplies its positions, node offsets and the offsets
// of the motions added to it. The first int (0) is unused. A file that cannot be read or
// parsed still gives a model handle, which draws nothing (result 1).
int E3DSigLoad(const char* path, int unused, float scale, int* modelId);
// The same, with the scale second (this call's own argument order).
int E3DLoadSigFileAsGround(const char* path, float scale, int unused, int* modelId);
// Frees the model and its motions; textures set on it stay (they belong to nobody).
int E3DDestroyHandlerSet(int modelId);

// A texture from a picture. Mode 0: opaque (texels under half alpha are cut out); mode 2:
// the picture's alpha blends. Textures repeat and are mipmapped. An unreadable picture
// gives a texture that draws white.
int E3DCreateTexture(const char* path, int unused, int mode, int* textureId);
int E3DDestroyTexture(int textureId);

int E3DGetMaterialNoByName(int modelId, const char* name, int* materialNo);
// Sets the texture the material draws with (not copied: destroying the texture later
// leaves the material white).
int E3DSetTextureToMaterial(int modelId, int materialNo, int textureId);
// Alpha multiplies the texture's alpha (0..1).
int E3DSetMaterialAlpha(int modelId, int materialNo, float alpha);
// Mode 2 (the only one used) sets the colour from the RGB bytes; any mode does the same.
// Specular adds a highlight of the point lights; emissive is added to the light that falls
// on a lit model.
int E3DSetMaterialSpecular(int modelId, int materialNo, int mode, E3DCOLOR4UC colour);
int E3DSetMaterialEmissive(int modelId, int materialNo, int mode, E3DCOLOR4UC colour);

int E3DGetPartNoByName(int modelId, const char* name, int* partNo);
// Vertex -1 (all of the part's vertices) and mode 1: adds (u, v) to the part's texture
// offset, kept in [0, 1); so a steady value scrolls the texture steadily. Another vertex
// number does nothing.
int E3DSetUV(int modelId, int partNo, int vertexNo, D3DXVECTOR2 uv, int mode);

// Loads a glTF motion (.qua) for the model; its tracks bind to the model's parts by name.
// Writes the motion handle and its last frame number (frames are sixtieths of a second).
// The float (speed, always 1.0) is unused: frames are set with E3DSetMotionFrameNo.
int E3DAddMotion(int modelId, const char* path, float speed, int* motionId, int* lastFrame);
// Poses the model at that frame (clamped to 0..last) of that motion for its next draws.
int E3DSetMotionFrameNo(int modelId, int motionId, int frame);

// Placing: world = translate(pos) x rotate(dir) x scale; dir in degrees, y turning about
// the vertical axis (yaw -90 turns a model's front from -Z to +X), then x, then z. Scale
// part -1 scales the whole model about its origin; a part number scales that part about its
// pivot. The last int is unused. All of it stays until changed.
int E3DSetPos(int modelId, D3DXVECTOR3 pos);
int E3DSetDir(int modelId, D3DXVECTOR3 degrees);
int E3DSetScale(int modelId, int partNo, D3DXVECTOR3 scale, int unused);
// Writes 1 when the model's bounding sphere meets the view, else 0. Drawing never depends on
// it.
int E3DChkInView(int screenId, int modelId, int* inView);
// Draws the model now with its current placement, motion frame and materials.
// translucent 1: blended over what is drawn, depth test on, depth write off; 0: opaque.
// lit 1: the point lights (range with a smooth falloff) plus an ambient term light it on
// both faces; 0: drawn full bright. The last two ints are unused.
int E3DRender(int screenId, int modelId, int translucent, int lit, int unused1, int unused2);

// Camera: position, then yaw and pitch in degrees (yaw 0 looks toward -Z, 90 toward +X;
// negative pitch looks down); projection: near and far planes and the vertical field of
// view in degrees. They stay until changed, across frames and scenes.
int E3DSetCameraPos(D3DXVECTOR3 pos);
int E3DSetCameraDeg(float yaw, float pitch);
int E3DSetProjection(float nearZ, float farZ, float fovDegrees);

// Point lights: created off; range 0 turns one off. Colour from the RGB bytes.
int E3DCreateLight(int* lightId);
int E3DSetPointLight(int lightId, D3DXVECTOR3 pos, float range, E3DCOLOR4UC colour);
int E3DDestroyLight(int lightId);
