// The dungeon area screen: the unlocked areas, the deepest first, and back, centred on the
// screen's middle.
#include "scenes/town_scene.h"

void CTownScene::DrawAreaSprites() {
  const float s = config.scaleY;
  const float d = static_cast<float>(DeepestArea());
  DrawTitleBox();
  // The d + 1 rows are 30 * s apart and start 15 * d * s above the middle, so the list stays
  // centred; the arrow sits 3 * s below its row's top.
  DrawArrow(config.width / 2.0f - 100 * s,
            config.height / 2.0f - 15 * d * s + 3 * s + 30 * s * static_cast<float>(areaCursor));
}

void CTownScene::DrawAreaText() {
  const float s = config.scaleY;
  const int deepest = DeepestArea();
  const int x = static_cast<int>(config.width / 2.0f - 50 * config.scaleX);
  const int top = static_cast<int>(config.height / 2.0f - 15 * static_cast<float>(deepest) * s);
  DrawTitleText();
  for (int i = 0; i <= deepest; ++i) {
    // Rows take the last d area captions, then caption 4: with deepest 2, rows 0 and 1 show
    // captions 2 and 3, and row 2 shows caption 4.
    const std::size_t caption = i < deepest ? static_cast<std::size_t>(4 - deepest + i) : 4;
    Text(menuFont, x, static_cast<int>(30 * static_cast<float>(i) * s + static_cast<float>(top)),
         areaCaptions[caption].c_str(), i == areaCursor ? TOWN_RED : TOWN_WHITE);
  }
}
