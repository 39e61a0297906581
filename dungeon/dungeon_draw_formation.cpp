// The formation dialog: the members not yet picked down the left with their places, the
// picked ones down the right in their new order, done, redo and back below the slots, and
// the edge on the cursor.
#include "dungeon/dungeon_scene.h"
#include "platform/easy3d/easy3d.h"

// Faces not yet picked stay at their original rows on the left, leaving gaps. Picked faces fill
// the right column from the top in newOrder's order. Three command slots follow below row n − 1,
// each face has a place slot beside it, and the edge marks the cursor.
void CDungeonScene::DrawFormationSprites() {
  const float s = config.scaleY, sx = config.scaleX;
  const float w = static_cast<float>(config.width);
  const float f = static_cast<float>(faceSprites[0].width);
  const int n = FormationSize();
  // Vertical step between rows: the face width plus 10, scaled. The face width also serves as the
  // row height.
  auto row = [&](int i) { return (f + 10) * static_cast<float>(i) * s; };
  for (int i = 0; i < n; ++i)
    if (!picked[i]) DrawFace(MemberAt(i), w / 2 - 100 * sx, 100 * s + row(i));
  for (std::size_t j = 0; j < newOrder.size(); ++j)
    DrawFace(newOrder[j], w / 2 + 100 * sx - f * s, 100 * s + row(static_cast<int>(j)));
  E3DSetSpriteARGB(slotSprite.id, E3DCOLOR4UC{64, 0, 0, 0});
  // Rows n to n + 2 hold the command slots. DrawFormationText writes formationCommands into them.
  for (int i = n; i < n + 3; ++i) slotSprite.Draw(w / 2 - 100 * sx, 100 * s + row(i), 64 * s, 64 * s);
  for (int i = 0; i < n; ++i)
    if (!picked[i]) slotSprite.Draw(w / 2 - 30 * sx, 107 * s + row(i), 32 * s, 46 * s);
  for (std::size_t j = 0; j < newOrder.size(); ++j)
    slotSprite.Draw(w / 2 + 120 * sx, 107 * s + row(static_cast<int>(j)), 32 * s, 46 * s);
  // The edge always stays in the left column. Cursor values n to n + 2 therefore fall on the
  // command slots.
  DrawEdge(w / 2 - 105 * sx, 95 * s + row(memberCursor));
}

void CDungeonScene::DrawFormationText() {
  const float s = config.scaleY, sx = config.scaleX;
  const float w = static_cast<float>(config.width);
  const float f = static_cast<float>(faceSprites[0].width);
  const int n = FormationSize();
  auto rowY = [&](int i) { return 107 * s + (f + 10) * static_cast<float>(i) * s; };
  // Each loop is bounded by its string table as well as by n, so a short table leaves the
  // remaining slots blank.
  for (int i = n; i < n + 3 && static_cast<std::size_t>(i - n) < formationCommands.size(); ++i)
    Write(w / 2 - 100 * sx, rowY(i), formationCommands[static_cast<std::size_t>(i - n)].c_str());
  // Place names go by row. An unpicked member keeps the place of its current row.
  for (int i = 0; i < n && static_cast<std::size_t>(i) < formationPlaces.size(); ++i)
    if (!picked[i]) Write(w / 2 - 30 * sx, rowY(i), formationPlaces[static_cast<std::size_t>(i)].c_str());
  // On the right, the j-th picked member is labelled with place j, the place it will take in the
  // new order.
  for (std::size_t j = 0; j < newOrder.size() && j < formationPlaces.size(); ++j)
    Write(w / 2 + 120 * sx, rowY(static_cast<int>(j)), formationPlaces[j].c_str());
}
