// The inn screen: the offer and its two choices, the refusal, and after a stay the night
// fade followed by the level-up lines. The fade also runs the inn's clock and ends the
// stay when nobody rose.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/easy3d/easy3d.h"
#include "scenes/town_scene.h"

namespace {

constexpr int kNightLength = 180;
constexpr float kDegree = 0.0174532924f;  // pi / 180 as a float

}  // namespace

void CTownScene::DrawInnSprites() {
  const float s = config.scaleY;
  DrawTitleBox();
  if (!innStayed) {
    DrawArrow(config.width / 2.0f - 130 * s,
              config.height / 2.0f - 57 * s + 30 * s * static_cast<float>(yesNoCursor + 2));
    return;
  }
  // Half a sine over the stay: dark at its middle, clear again at its end.
  const float angle = static_cast<float>(innTimer) * kDegree;
  const float sine = static_cast<float>(std::sin(static_cast<double>(angle)));
  const int alpha = static_cast<int>(sine * 235.0f) & 0xFF;
  const float cover = static_cast<float>(config.width);
  E3DSetSpriteARGB(shadeSprite, E3DCOLOR4UC{alpha, 255, 255, 255});
  E3DRenderSprite(shadeSprite, cover / static_cast<float>(shadeSize.width), cover / static_cast<float>(shadeSize.height),
                  D3DXVECTOR3(0.0f, 0.0f, 0.0f));
  if (innTimer < kNightLength) {
    innTimer += 2 * config.frameStep;
  } else if (levelUpMessages.empty()) {
    submenuOpen = 0;
  }
}

void CTownScene::DrawInnText() {
  const float s = config.scaleY;
  const float cx = config.width / 2.0f;
  const float cy = config.height / 2.0f;
  DrawTitleText();
  const int offerY = static_cast<int>(cy - 60 * s);
  if (innNoGold) {
    Text(menuFont, static_cast<int>(cx - 153 * s), static_cast<int>(cy), "GOLDが足りません。", TOWN_WHITE);
  } else if (!innStayed) {
    char price[256];
    std::snprintf(price, sizeof price, "%d", InnPrice());
    char offer[256];
    std::snprintf(offer, sizeof offer, "一泊%dGOLDです", InnPrice());
    const int x0 = static_cast<int>(cx - static_cast<float>(std::strlen(offer)) * 17 * s / 2);
    const int priceX = x0 + static_cast<int>(68 * s);
    Text(menuFont, x0, offerY, "一泊", TOWN_WHITE);
    Text(menuFont, priceX, offerY, price, TOWN_LIGHT_YELLOW);
    Text(menuFont, priceX + static_cast<int>(static_cast<float>(std::strlen(price)) * 17 * s), offerY, "GOLDです",
         TOWN_WHITE);
    for (int i = 0; i < 2; ++i) {
      CentredText(menuFont, cx, 17, static_cast<int>(30 * static_cast<float>(i + 2) * s + static_cast<float>(offerY)),
                  innChoices[static_cast<std::size_t>(i)].c_str(), i == yesNoCursor ? TOWN_RED : TOWN_WHITE);
    }
  }
  if (innStayed && innTimer >= kNightLength) {
    const float lines = static_cast<float>(levelUpMessages.size());
    const int top = static_cast<int>(cy - lines * 15 * s);
    for (std::size_t i = 0; i < levelUpMessages.size(); ++i) {
      CentredText(menuFont, cx, 17, static_cast<int>(30 * static_cast<float>(i) * s + static_cast<float>(top)),
                  levelUpMessages[i].c_str(), TOWN_WHITE);
    }
  }
  DrawGoldLine();
}
