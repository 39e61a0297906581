// The screen's one background picture.
#include "platform/easy3d/kit_state.h"

using namespace qm::e3d;

namespace {

// Frees the texture and resets every field, the UV ranges included; only a destroy by the game is
// noted for the record.
void DropBackground(int screenId, bool noted) {
  Background& bg = TheKit().background;
  if (bg.present && noted) TheKit().backend->NoteRelease(screenId, &bg.path);
  if (bg.texture) TheKit().backend->DestroyTexture(bg.texture);
  bg = Background{};
}

}  // namespace

int E3DCreateBG(int screenId, const char* path, const char*, float, float, int, float) {
  if (!Running()) return 1;
  DropBackground(screenId, false);
  Background& bg = TheKit().background;
  bg.present = true;
  bg.path = path ? path : "";
  // A picture that fails to load leaves texture 0 while the background still counts as present.
  if (SDL_Surface* picture = LoadPicture(path)) {
    bg.texture = TheKit().backend->CreateTexture(picture);
    SDL_FreeSurface(picture);
  }
  return 0;
}

int E3DDestroyBG(int screenId) {
  if (!Running()) return 1;
  DropBackground(screenId, true);
  return 0;
}

// Not checked for a running kit; E3DCreateBG resets the range, so it must be set after creating.
int E3DSetBGU(int, float startU, float endU) {
  Background& bg = TheKit().background;
  bg.u0 = startU;
  bg.u1 = endU;
  return 0;
}

int E3DSetBGV(int, float startV, float endV) {
  Background& bg = TheKit().background;
  bg.v0 = startV;
  bg.v1 = endV;
  return 0;
}
