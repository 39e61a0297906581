// The back-to-title dialog: the question and its two choices, no title box.
#include "scenes/town_scene.h"

// The arrow sits 100·s left of centre, on row yesNoCursor + 2 in 30·s steps, so it lines up with
// the choice text drawn in DrawBackToTitleText.
void CTownScene::DrawBackToTitleSprites() {
  const float s = config.scaleY;
  DrawArrow(config.width / 2.0f - 100 * s,
            config.height / 2.0f - 57 * s + 30 * s * static_cast<float>(yesNoCursor + 2));
}

void CTownScene::DrawBackToTitleText() {
  const float s = config.scaleY;
  const float cx = config.width / 2.0f;
  const int top = static_cast<int>(config.height / 2.0f - 60 * s);
  Text(menuFont, static_cast<int>(cx - 289 * s), top, "本当にタイトル画面にもどりますか？", TOWN_WHITE);
  for (int i = 0; i < 2; ++i) {
    // The choices sit two and three rows under the question, and the one under yesNoCursor is red.
    CentredText(menuFont, cx, 17, static_cast<int>(30 * static_cast<float>(i + 2) * s + static_cast<float>(top)),
                titleYesNo[static_cast<std::size_t>(i)].c_str(), i == yesNoCursor ? TOWN_RED : TOWN_WHITE);
  }
}
