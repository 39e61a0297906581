// The translucent pass after the map walk: the warp circles bobbing over their bases and
// the figures hovering over battle spots not yet won, each carrying the spot light, drawn
// from the far end of the view toward the party.
#include <algorithm>
#include <cmath>

#include "core/grid_geometry.h"
#include "data/sort_orders.h"
#include "dungeon/dungeon.h"
#include "platform/easy3d/easy3d_3d.h"

namespace {

// Degrees to radians, for SinDeg and CosDeg.
constexpr double kDegree = 3.14159265358979323846 / 180.0;

float SinDeg(double degrees) { return static_cast<float>(std::sin(degrees * kDegree)); }
float CosDeg(double degrees) { return static_cast<float>(std::cos(degrees * kDegree)); }

}  // namespace

// The base sits at height 1. The circle bobs at p = 100·sin(circlePhase) − 100, which ranges from
// −200 to 0; for example, phase 90 gives 0.
void CDungeon::DrawWarp(float x, float z) {
  E3DSetPos(circleBaseModel, D3DXVECTOR3(x, 1.0f, z));
  E3DRender(screenId, circleBaseModel, 1, 0, 0, 0);
  const float p = 100.0f * SinDeg(circlePhase) - 100.0f;
  E3DSetPos(circleModel, D3DXVECTOR3(x, p, z));
  // The circle is rendered twice at the same height, first at 0.8 horizontal scale and then at
  // full scale. This leaves the model at scale 1 for the next warp.
  E3DSetScale(circleModel, -1, D3DXVECTOR3(0.8f, 1.0f, 0.8f), 0);
  E3DRender(screenId, circleModel, 1, 0, 0, 0);
  E3DSetPos(circleModel, D3DXVECTOR3(x, p, z));
  E3DSetScale(circleModel, -1, D3DXVECTOR3(1.0f, 1.0f, 1.0f), 0);
  E3DRender(screenId, circleModel, 1, 0, 0, 0);
}

void CDungeon::DrawFigure(const BattleSpotRecord& spot, float x, float z) {
  const auto& progress = mapData.spotProgress[ProgressSlot()];
  // A battle spot whose progress entry on this floor is marked done draws no figure and lights
  // nothing.
  if (auto it = progress.find(CellKey(spot.x, spot.y)); it != progress.end() && it->second.done) return;
  const E3DCOLOR4UC colour{lightColour[0], lightColour[1], lightColour[2], lightColour[3]};
  // The hover height ranges from 650 to 1350. The point light is placed at the figure, so it
  // follows the figure up and down.
  const float q = 350.0f * SinDeg(effectAngle) + 1000.0f;
  E3DSetPointLight(light, D3DXVECTOR3(x, q, z), 3000.0f, colour);
  E3DSetPos(bossModel, D3DXVECTOR3(x, q, z));
  // The angle advances once per figure drawn, after q was taken. With a non-negative frameStep,
  // the modulo keeps it in 0..359.
  effectAngle = (effectAngle + config.frameStep) % 360;
  // u and v lie between −0.01 and 0.01, and negative values wrap by adding 1. For example, angle
  // 270 gives u = −0.01, which becomes 0.99.
  float u = SinDeg(effectAngle) / 100.0f, v = CosDeg(effectAngle) / 100.0f;
  if (u < 0.0f) u += 1.0f;
  if (v < 0.0f) v += 1.0f;
  E3DSetUV(bossModel, bossPart, -1, D3DXVECTOR2(u, v), 1);
  E3DSetMaterialSpecular(bossModel, bossMaterial, 2, colour);
  E3DSetMaterialAlpha(bossModel, bossMaterial, 0.6f);
  E3DSetMaterialEmissive(bossModel, bossMaterial, 2, colour);
  int inView = 0;
  E3DChkInView(screenId, bossModel, &inView);
  E3DRender(screenId, bossModel, 1, 1, 0, 0);
}

int CDungeon::RenderEffects(int facing) {
  // The warp phase advances 5° per frame step. For example, a frameStep of 2 adds 10°, wrapping at
  // 360.
  circlePhase = static_cast<float>(std::fmod(circlePhase + config.frameStep * 5.0, 360.0));
  using Less = bool (*)(const VisibleEffect*, const VisibleEffect*);
  // One comparison per facing, reading x or y of the record, chosen so that records farther from
  // the party come first.
  const Less farFirst[4] = {LessBySecondInt<VisibleEffect>, LessByFirstInt<VisibleEffect>,
                            GreaterBySecondInt<VisibleEffect>, GreaterByFirstInt<VisibleEffect>};
  // A facing outside 0..3 uses the first comparison.
  const Less less = farFirst[UsableFacing(facing)];
  std::sort(visibleRecords.begin(), visibleRecords.end(),
            [less](const VisibleEffect& a, const VisibleEffect& b) { return less(&a, &b); });
  const E3DCOLOR4UC colour{lightColour[0], lightColour[1], lightColour[2], lightColour[3]};
  // Off unless a figure below takes it.
  E3DSetPointLight(light, D3DXVECTOR3(0.0f, -1000.0f, 0.0f), 0.0f, colour);
  for (const VisibleEffect& e : visibleRecords) {
    const float x = CellWorldX(e.x), z = CellWorldZ(e.y);
    if (e.warp)
      DrawWarp(x, z);
    else if (e.spot)
      DrawFigure(*e.spot, x, z);
  }
  // The map walk refills this list each frame. Without clearing it, records would be drawn again
  // on the next frame.
  visibleRecords.clear();
  return 0;
}
