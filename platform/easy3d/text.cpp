// Fonts and text.
#include "platform/easy3d/kit_state.h"
#include "platform/easy3d/text_layout.h"

using namespace qm::e3d;

namespace {

// Shared by both font-id calls. An unknown font or null text returns 1 without drawing, and
// visibleChars -1 shows the whole text.
int Draw(int fontId, POINT position, const char* text, E3DCOLOR4UC colour, int visibleChars) {
  if (!Running() || !text) return 1;
  auto& fonts = TheKit().fonts;
  auto it = fonts.find(fontId);
  if (it == fonts.end()) return 1;
  TextDraw d;
  d.font = fontId;
  d.desc = it->second.desc;
  d.x = position.x;
  d.y = position.y;
  d.text = text;
  d.colour = ToRgba(colour);
  d.visibleChars = visibleChars;
  TheKit().backend->DrawText(d);
  return 0;
}

}  // namespace

int E3DCreateFont(int height, int width, int weight, int, int, int, const char*, int* fontId) {
  if (!Running()) return 1;
  Font font;
  // Height and width are clamped to at least 1, so a height of 0 becomes 1; the weight passes
  // through unchanged.
  font.desc = FontDesc{height < 1 ? 1 : height, width < 1 ? 1 : width, weight};
  int id = NewId();
  TheKit().fonts.emplace(id, font);
  if (fontId) *fontId = id;
  return 0;
}

int E3DDestroyFont(int fontId) {
  // erase returns how many entries it removed, so an unknown id returns 1 before any release is
  // noted.
  if (!TheKit().fonts.erase(fontId)) return 1;
  if (Running()) TheKit().backend->NoteRelease(fontId, nullptr);
  return 0;
}

int E3DDrawTextByFontID(int, int fontId, POINT position, const char* text, E3DCOLOR4UC colour) {
  return Draw(fontId, position, text, colour, -1);
}

int E3DDrawTextByFontIDWithCnt(int, int fontId, POINT position, const char* text,
                               E3DCOLOR4UC colour, int countPerChar, int count) {
  // With countPerChar 3 and count 10, 3 characters show; a countPerChar of 0 or less shows the
  // whole text.
  return Draw(fontId, position, text, colour, VisibleChars(countPerChar, count));
}

int E3DDrawText(D3DXVECTOR2 position, float scale, E3DCOLOR4UC colour, const char* text) {
  if (!Running() || !text) return 1;
  TextDraw d;
  d.font = -1;
  // No font handle is used: the 16-by-8 cell at weight 400 is scaled, so a scale of 1.5 gives
  // height 24 and width 12.
  d.desc = FontDesc{static_cast<int>(16 * scale), static_cast<int>(8 * scale), 400};
  d.x = static_cast<int>(position.x);
  d.y = static_cast<int>(position.y);
  d.text = text;
  d.colour = ToRgba(colour);
  TheKit().backend->DrawText(d);
  return 0;
}
