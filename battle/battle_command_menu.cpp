// The command menu on screen: the commands, the chosen one in red, and while the mage
// charges the icons of the spells its skill keys unlock, the chosen spell lit.
#include "battle/battle.h"
#include "battle/text_at.h"
#include "core/safe_math.h"
#include "platform/easy3d/easy3d.h"

namespace {

// One spell icon: a cell of its effect sheet, shown 96 x 96 layout pixels around a centre
// given from the middle of the screen (x in scaleX, y in scaleY).
struct SpellIcon {
  int attribute;
  float u0, u1, v0, v1;
  float sheetWidth, sheetHeight;  // the sheet size the cell's scale is taken from
  float centreX, centreY;
};

constexpr SpellIcon kIcons[4] = {
    {2, 0.8f, 1.0f, 0.0f, 0.25f, 960.0f, 768.0f, -150.0f, 70.0f},
    {3, 0.8f, 1.0f, 0.0f, 0.2f, 960.0f, 960.0f, -50.0f, 80.0f},
    {4, 0.8f, 1.0f, 0.6667f, 1.0f, 960.0f, 576.0f, 50.0f, 80.0f},
    {5, 0.0f, 0.2f, 0.2f, 0.4f, 960.0f, 960.0f, 150.0f, 80.0f},
};

}  // namespace

int CBattle::DrawCommandMenu() {
  if (state != BATTLE_COMMAND || !magicChargePending || party == nullptr) return 0;
  const float s = Scale();
  const float w = static_cast<float>(config.width);
  const float h = static_cast<float>(config.height);
  for (int i = 0; i < 4; ++i) {
    if (!party->skillKeys[i]) continue;
    const SpellIcon& icon = kIcons[i];
    const int sprite = attributeSprites[i];
    const PictureSize& size = attributeSizes[i];
    E3DSetSpriteARGB(sprite, E3DCOLOR4UC{spellAttribute == icon.attribute ? 255 : 128, 255, 255, 255});
    E3DSetSpriteUV(sprite, icon.u0, icon.u1, icon.v0, icon.v1);
    E3DRenderSprite(sprite, qm::Ratio(icon.sheetWidth, static_cast<float>(size.width)) * 0.5f * s,
                    qm::Ratio(icon.sheetHeight, static_cast<float>(size.height)) * 0.5f * s,
                    D3DXVECTOR3(w / 2.0f + icon.centreX * config.scaleX - 48.0f * s,
                                h / 2.0f + icon.centreY * s - 48.0f * s, 0.0f));
  }
  return 0;
}

float CBattle::CommandLineY(int index) const {
  const float s = Scale();
  return static_cast<float>(config.height) / 2.0f - 16.5f * static_cast<float>(commands.size()) * s +
         33.0f * s * static_cast<float>(index);
}

int CBattle::DrawCommandText() {
  if (state != BATTLE_COMMAND) return 0;
  for (size_t i = 0; i < commands.size(); ++i) {
    const POINT at =
        qm::TextAt(CentredTextX(static_cast<int>(commands[i].size())), CommandLineY(static_cast<int>(i)));
    const bool chosen = static_cast<int>(i) == commandCursor;
    E3DDrawTextByFontID(screenId, messageFont, at, commands[i].c_str(),
                        chosen ? E3DCOLOR4UC{255, 255, 0, 0} : E3DCOLOR4UC{255, 255, 255, 255});
  }
  return 0;
}
