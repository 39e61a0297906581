// What the dungeon scene draws over the view: nothing while walking; a stairs prompt on its
// panel, the message of a box or door, or the menu (dungeon_draw_*.cpp); and the pieces the
// pages are built of: panels over their shade, the arrow, faces, the edge, gauges, texts.
#include <algorithm>
#include <cstring>
#include <string>

#include "core/format_text.h"
#include "core/safe_math.h"
#include "data/item_db.h"
#include "dungeon/dungeon_scene.h"
#include "platform/easy3d/easy3d.h"

namespace {

// White, red, green and light blue.
constexpr E3DCOLOR4UC kTextColours[] = {
    {255, 255, 255, 255}, {255, 255, 64, 64}, {255, 204, 255, 68}, {255, 197, 252, 255}};
// Alpha 128 of 255 over white or black. DrawPanel tints the shared shade sprite with one of these
// so the view shows through behind a panel.
constexpr E3DCOLOR4UC kHalfWhite{128, 255, 255, 255};
constexpr E3DCOLOR4UC kHalfBlack{128, 0, 0, 0};

}  // namespace

// The shade sprite is shared by every panel, so its tint is set again on each call. The shade is
// drawn before the panel at the same rectangle, so the panel lies on top of it.
void CDungeonScene::DrawPanel(const SpriteImage& panel, float x, float y, float w, float h, bool darkShade) const {
  E3DSetSpriteARGB(shadeSprite.id, darkShade ? kHalfBlack : kHalfWhite);
  shadeSprite.Draw(x, y, w, h);
  panel.Draw(x, y, w, h);
}

void CDungeonScene::DrawArrow(float x, float y) const {
  const float s = config.scaleY;
  // Both sides are scaled by scaleY, so the 48 x 20 arrow keeps its shape at any aspect ratio.
  arrowSprite.Draw(x, y, 48 * s, 20 * s);
}

void CDungeonScene::DrawFace(int member, float x, float y) const {
  // Only three face pictures are loaded, so any other member index draws nothing.
  if (member < 0 || member > 2) return;
  const SpriteImage& face = faceSprites[member];
  const float s = config.scaleY;
  face.Draw(x, y, static_cast<float>(face.width) * s, static_cast<float>(face.height) * s);
}

void CDungeonScene::DrawEdge(float x, float y) const {
  // The edge is drawn at 1.2 times its picture size, scaled like the other pieces by scaleY.
  const float scale = 1.2f * config.scaleY;
  edgeSprite.Draw(x, y, static_cast<float>(edgeSprite.width) * scale, static_cast<float>(edgeSprite.height) * scale);
}

void CDungeonScene::DrawGauge(const SpriteImage& gauge, float x, float y, int value, int low, int high) const {
  const float w = 150 * config.scaleX, h = 24 * config.scaleY;
  // The subtraction is done in double so that value - low cannot overflow an int. For example,
  // value 30, low 10 and high 90 give 20 / 80, a share of 0.25.
  const float share = std::min(1.0f, qm::GaugeFill(static_cast<float>(static_cast<double>(value) - low),
                                                   static_cast<float>(static_cast<double>(high) - low)));
  gaugeBackSprite.Draw(x, y, w, h);
  // The UV range is stored on the sprite id and stays set after the call, so it is written each
  // time before the gauge is drawn.
  E3DSetSpriteUV(gauge.id, 0.0f, share, 0.0f, 1.0f);
  gauge.Draw(x, y, w, h);
}

void CDungeonScene::Write(float x, float y, const char* text, TextColour colour) const {
  POINT at;
  at.x = static_cast<LONG>(x);
  at.y = static_cast<LONG>(y);
  // The TextColour enum indexes kTextColours, so the enum and the table must stay in the same
  // order.
  E3DDrawTextByFontID(screenId, font, at, text, kTextColours[colour]);
}

void CDungeonScene::WriteCentred(float x, float y, const char* text, TextColour colour, float byteWidth) const {
  // The width comes from the byte count, not the glyph count. For example, 10 bytes with byteWidth
  // 15 and scaleY 1 start the text 75 pixels left of x.
  Write(x - static_cast<float>(std::strlen(text)) * byteWidth * config.scaleY / 2, y, text, colour);
}

void CDungeonScene::DrawSprites(bool showHelp) {
  const float s = config.scaleY;
  const float w = static_cast<float>(config.width), h = static_cast<float>(config.height);
  // On PAGE_NONE, while walking, nothing is drawn over the view.
  switch (page) {
    case PAGE_ESCAPE_PROMPT:
    case PAGE_UP_PROMPT:
    // The three prompts share one 300 x 300 panel centred on the screen.
    case PAGE_DOWN_PROMPT: DrawPanel(menuSprite, w / 2 - 150 * s, h / 2 - 150 * s, 300 * s, 300 * s, false); break;
    case PAGE_TREASURE:
    // The box and door messages share one 500 x 150 panel centred on the screen.
    case PAGE_DOOR: DrawPanel(menu7Sprite, w / 2 - 250 * s, h / 2 - 75 * s, 500 * s, 150 * s, false); break;
    case PAGE_MENU: DrawMenuSprites(showHelp); break;
    default: break;
  }
}

void CDungeonScene::DrawText() {
  switch (page) {
    case PAGE_ESCAPE_PROMPT:
    case PAGE_UP_PROMPT:
    case PAGE_DOWN_PROMPT: DrawPromptText(); break;
    case PAGE_TREASURE:
    case PAGE_DOOR: DrawMessageText(); break;
    case PAGE_MENU: DrawMenuText(); break;
    default: break;
  }
}

// The title and the options, centred; the highlighted option red.
void CDungeonScene::DrawPromptText() {
  const float s = config.scaleY;
  const float w = static_cast<float>(config.width), h = static_cast<float>(config.height);
  // Only the down prompt has its own title; every other prompt shows upTitle.
  const std::vector<std::string>& title = page == PAGE_DOWN_PROMPT ? downTitle : upTitle;
  if (!title.empty()) WriteCentred(w / 2, h / 2 - 135 * s, title.front().c_str());
  const std::vector<std::string>& options = *PromptOptions();
  // The option rows are 30 apart and the block is centred on h / 2. With three options, h 600 and
  // scale 1, the rows are at 255, 285 and 315.
  const float top = h / 2 - 15 * s * static_cast<float>(options.size());
  for (std::size_t i = 0; i < options.size(); ++i) {
    WriteCentred(w / 2, top + 30 * s * static_cast<float>(i), options[i].c_str(),
                 static_cast<int>(i) == entry ? TEXT_RED : TEXT_WHITE);
  }
}

void CDungeonScene::DrawMessageText() {
  const float s = config.scaleY;
  const float w = static_cast<float>(config.width), h = static_cast<float>(config.height);
  char line[kFormatTextSize];
  // The key's name is looked up in the item database; with no database or an unknown id, an empty
  // name is written.
  auto keyUsed = [&](int keyId) {
    const ItemRecord* key = itemDb ? itemDb->FindItem(keyId) : nullptr;
    FormatText(line, "%sを使った。", key ? key->name.c_str() : "");
    WriteCentred(w / 2, h / 2 - 15 * s, line);
  };
  const char* locked = "鍵が掛かっている。\n手持ちの鍵では開けられない。";
  if (page == PAGE_TREASURE) {
    switch (treasureMessage) {
      case TREASURE_LOCKED: Write(w / 2 - 210 * s, h / 2 - 30 * s, locked); break;
      case TREASURE_KEY_USED: keyUsed(treasureRecord.keyId); break;
      case TREASURE_OPENED: {
        Write(w / 2 - 105 * s, h / 2 - 60 * s, "宝箱を開けた。");
        // An empty box shows only that it was opened.
        const std::string* found = nullptr;
        // An accessory is named in place of an item, and only the first entry of either list is
        // named.
        if (!treasureRecord.accessories.empty() && treasureRecord.accessories.front().record)
          found = &treasureRecord.accessories.front().record->name;
        else if (!treasureRecord.items.empty() && treasureRecord.items.front().record)
          found = &treasureRecord.items.front().record->name;
        if (found) {
          FormatText(line, "%sを手に入れた", found->c_str());
          WriteCentred(w / 2, h / 2, line);
        }
        break;
      }
      case TREASURE_ALREADY_OPEN: Write(w / 2 - 120 * s, h / 2 - 15 * s, "既に開いている。"); break;
      default: break;
    }
  } else {
    // DrawText only calls this for the box or door page, so this branch is the door page.
    switch (doorMessage) {
      case DOOR_LOCKED: Write(w / 2 - 210 * s, h / 2 - 30 * s, locked); break;
      case DOOR_KEY_USED: keyUsed(doorRecord.keyId); break;
      case DOOR_OPENED: Write(w / 2 - 90 * s, h / 2 - 15 * s, "扉を開けた。"); break;
      case DOOR_NO_KEYHOLE: Write(w / 2 - 180 * s, h / 2 - 30 * s, "鍵が掛かっている。\nこちら側には鍵穴はない。"); break;
      default: break;
    }
  }
}
