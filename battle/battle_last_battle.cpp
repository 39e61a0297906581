// The last battle: before the fight a cover fades in, a flash fades out over the light
// column the party looks down, and the monster rises from the bottom edge; after the win
// the ground falls away, an explosion grows and whitens the screen, and the ending follows.
#include "battle/battle.h"
#include "core/grid_geometry.h"
#include "core/safe_math.h"
#include "core/scene_id.h"
#include "platform/easy3d/easy3d.h"
#include "platform/easy3d/easy3d_3d.h"

namespace {

constexpr int kColumnPieces = 5;
constexpr float kColumnPieceLength = 18000.0f;
constexpr float kCameraHeight = 1000.0f;
constexpr float kGroundBottom = -70000.0f;
constexpr int kGrowthCounts = 120;
constexpr int kHoldCounts = 180;

// The picture at (0, 0), both scales from the width, at `alpha`.
void CoverScreen(int sprite, const PictureSize& size, int alpha, float width) {
  E3DSetSpriteARGB(sprite, E3DCOLOR4UC{alpha & 0xFF, 255, 255, 255});
  E3DRenderSprite(sprite, qm::Ratio(width, static_cast<float>(size.width)),
                  qm::Ratio(width, static_cast<float>(size.height)), D3DXVECTOR3(0.0f, 0.0f, 0.0f));
}

// Places the model, hands it to the view test (whose answer the drawing does not wait for)
// and draws it.
void PlaceAndRender(int screen, int model, D3DXVECTOR3 pos, int translucent, int lit) {
  E3DSetPos(model, pos);
  int inView = 0;
  E3DChkInView(screen, model, &inView);
  E3DRender(screen, model, translucent, lit, 0, 0);
}

}  // namespace

int CBattle::RenderLastBattleModel() {
  if (state != BATTLE_LAST_INTRO && !lastBattle) return 0;
  lastBattle = true;
  if (introTimer1 > 0) return 0;
  const float step = static_cast<float>(config.frameStep);
  if (columnScrollU < 0.02f * step) {
    columnScrollU += 0.0004f * step;
    columnScrollV += 0.0004f * step;
  }
  // The party looks down the column, facing north. The column is translucent and lit, its
  // glow coming from the emissive colour.
  if (site.cameraPitch != nullptr && *site.cameraPitch > -80.0f) *site.cameraPitch -= step;
  if (site.cameraYaw != nullptr) *site.cameraYaw = 0.0f;
  E3DSetUV(lastBattleModel, lastBattlePart, -1, D3DXVECTOR2(columnScrollU, columnScrollV), 1);
  E3DSetMaterialAlpha(lastBattleModel, lastBattleMaterial, 0.6f);
  E3DSetMaterialEmissive(lastBattleModel, lastBattleMaterial, 2,
                         E3DCOLOR4UC{columnEmissive[0], columnEmissive[1], columnEmissive[2], columnEmissive[3]});
  const float x = site.cellX != nullptr ? CellWorldX(*site.cellX) : 0.0f;
  const float z = site.cellY != nullptr ? CellWorldZ(*site.cellY) : 0.0f;
  for (int i = 0; i < kColumnPieces; ++i) {
    PlaceAndRender(screenId, lastBattleModel,
                   D3DXVECTOR3(x, kCameraHeight - kColumnPieceLength * static_cast<float>(i), z), 1, 1);
  }
  return 0;
}

int CBattle::DrawFlash() {
  if (state != BATTLE_LAST_INTRO) return 0;
  const int step = config.frameStep;
  const float w = static_cast<float>(config.width);
  if (introTimer1 > 0) {
    introTimer1 -= step;
    coverAlpha += 4 * step;
    if (coverAlpha > 255) coverAlpha = 255;
    CoverScreen(backSprite, backSize, coverAlpha, w);
  } else {
    if (site.viewHidden != nullptr) *site.viewHidden = 1;
    if (introTimer2 > 0) {
      introTimer2 -= step;
      flashAlpha -= 4 * step;
      CoverScreen(flashSprite, flashSize, flashAlpha, w);
    } else if (introTimer3 > 0) {
      introTimer3 -= step;
    } else {
      risePosition -= 5.0f * static_cast<float>(step);
      const float drawnWidth = static_cast<float>(monster.drawWidth) * monster.scale * Scale();
      RenderMonster(w / 2.0f - drawnWidth / 2.0f, risePosition, 255);
    }
  }
  // The monster has risen to where it stands in the fight.
  if (risePosition <= MonsterRestingTop()) state = BATTLE_APPEAR;
  return 0;
}

int CBattle::RenderGround() {
  if (state != BATTLE_FINAL_WIN || groundPosition <= kGroundBottom) return 0;
  const float step = static_cast<float>(config.frameStep);
  if (groundSpeed < 400.0f * step) groundSpeed += 5.0f * step;
  groundPosition -= groundSpeed;
  const float x = site.cellX != nullptr ? CellWorldX(*site.cellX) : 0.0f;
  const float z = site.cellY != nullptr ? CellWorldZ(*site.cellY) : 0.0f;
  E3DSetDir(groundModel, D3DXVECTOR3(0.0f, 180.0f, 0.0f));
  E3DSetScale(groundModel, -1, D3DXVECTOR3(1.0f, 1.0f, 0.8205128f), 0);
  // Full bright: it falls far below the light that follows the party.
  PlaceAndRender(screenId, groundModel, D3DXVECTOR3(x, groundPosition - 7500.0f, z - 2500.0f), 0, 0);
  return 0;
}

int CBattle::DrawExplosion() {
  if (state != BATTLE_FINAL_WIN || groundPosition > kGroundBottom) return 0;
  const int step = config.frameStep;
  if (!bom02Played) {
    E3DPlaySound(bom02Sound, 0, 16384);
    bom02Played = true;
  }
  if (!bom11Played) {
    if (growthCounter < kGrowthCounts) {
      growthCounter += step;
      explosionScale += 2.0f * static_cast<float>(step);
    }
    if (growthCounter >= kGrowthCounts) {
      E3DPlaySound(bom11Sound, 0, 16384);
      bom11Played = true;
    }
  } else {
    explosionAlpha += step;
    if (explosionAlpha > 255) explosionAlpha = 255;
    if (holdCounter < kHoldCounts) holdCounter += step;
    if (holdCounter >= kHoldCounts && sceneRequest != nullptr) *sceneRequest = SCENE_ENDING;
  }
  // A square of 20 x scale layout pixels, centred.
  const float s = Scale();
  const float w = static_cast<float>(config.width);
  const float h = static_cast<float>(config.height);
  E3DSetSpriteARGB(explosionSprite, E3DCOLOR4UC{explosionAlpha, 255, 255, 255});
  E3DRenderSprite(explosionSprite, qm::Ratio(20.0f, static_cast<float>(explosionSize.width)) * explosionScale * s,
                  qm::Ratio(20.0f, static_cast<float>(explosionSize.height)) * explosionScale * s,
                  D3DXVECTOR3(w / 2.0f - 10.0f * explosionScale * s, h / 2.0f - 10.0f * explosionScale * s, 0.0f));
  return 0;
}
