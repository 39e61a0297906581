// What the dungeon scene draws over the view: nothing while walking; the message of a box
// or door on its panel.
#include <cstring>
#include <string>

#include "core/format_text.h"
#include "data/item_db.h"
#include "dungeon/dungeon_scene.h"
#include "platform/easy3d/easy3d.h"

namespace {

constexpr E3DCOLOR4UC kWhite{255, 255, 255, 255};
constexpr E3DCOLOR4UC kHalfWhite{128, 255, 255, 255};

void DrawAt(int screen, int font, float x, float y, const char* text, E3DCOLOR4UC colour = kWhite) {
  POINT at;
  at.x = static_cast<LONG>(x);
  at.y = static_cast<LONG>(y);
  E3DDrawTextByFontID(screen, font, at, text, colour);
}

}  // namespace

void CDungeonScene::DrawSprites(bool /*showHelp*/) {
  const float s = config.scaleY;
  const float w = static_cast<float>(config.width), h = static_cast<float>(config.height);
  if (page == PAGE_TREASURE || page == PAGE_DOOR) {
    const float x = w / 2 - 250 * s, y = h / 2 - 75 * s;
    E3DSetSpriteARGB(shadeSprite.id, kHalfWhite);
    shadeSprite.Draw(x, y, 500 * s, 150 * s);
    menu7Sprite.Draw(x, y, 500 * s, 150 * s);
  }
}

void CDungeonScene::DrawText() {
  if (page == PAGE_TREASURE || page == PAGE_DOOR) DrawMessageText();
}

void CDungeonScene::DrawMessageText() {
  const float s = config.scaleY;
  const float w = static_cast<float>(config.width), h = static_cast<float>(config.height);
  char line[kFormatTextSize];
  // A centred text starts half its width in bytes left of the centre.
  auto centred = [&](float y, const char* text) {
    DrawAt(screenId, font, w / 2 - static_cast<float>(std::strlen(text)) * 15 * s / 2, y, text);
  };
  auto keyUsed = [&](int keyId) {
    const ItemRecord* key = itemDb ? itemDb->FindItem(keyId) : nullptr;
    FormatText(line, "%sを使った。", key ? key->name.c_str() : "");
    centred(h / 2 - 15 * s, line);
  };
  const char* locked = "鍵が掛かっている。\n手持ちの鍵では開けられない。";
  if (page == PAGE_TREASURE) {
    switch (treasureMessage) {
      case TREASURE_LOCKED: DrawAt(screenId, font, w / 2 - 210 * s, h / 2 - 30 * s, locked); break;
      case TREASURE_KEY_USED: keyUsed(treasureRecord.keyId); break;
      case TREASURE_OPENED: {
        DrawAt(screenId, font, w / 2 - 105 * s, h / 2 - 60 * s, "宝箱を開けた。");
        // An empty box shows only that it was opened.
        const std::string* found = nullptr;
        if (!treasureRecord.accessories.empty() && treasureRecord.accessories.front().record)
          found = &treasureRecord.accessories.front().record->name;
        else if (!treasureRecord.items.empty() && treasureRecord.items.front().record)
          found = &treasureRecord.items.front().record->name;
        if (found) {
          FormatText(line, "%sを手に入れた", found->c_str());
          centred(h / 2, line);
        }
        break;
      }
      case TREASURE_ALREADY_OPEN: DrawAt(screenId, font, w / 2 - 120 * s, h / 2 - 15 * s, "既に開いている。"); break;
      default: break;
    }
  } else {
    switch (doorMessage) {
      case DOOR_LOCKED: DrawAt(screenId, font, w / 2 - 210 * s, h / 2 - 30 * s, locked); break;
      case DOOR_KEY_USED: keyUsed(doorRecord.keyId); break;
      case DOOR_OPENED: DrawAt(screenId, font, w / 2 - 90 * s, h / 2 - 15 * s, "扉を開けた。"); break;
      case DOOR_NO_KEYHOLE:
        DrawAt(screenId, font, w / 2 - 180 * s, h / 2 - 30 * s, "鍵が掛かっている。\nこちら側には鍵穴はない。");
        break;
      default: break;
    }
  }
}
