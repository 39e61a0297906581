// The formation screen: the members in their current order on the left with their places,
// the buttons below them, and the members placed so far on the right with their new places.
#include "data/player_data.h"
#include "scenes/town_scene.h"

namespace {

// Rows are one face width plus 10 apart, starting at 100 * s: rows 0 to 2 hold the members and
// rows 3 to 5 the buttons. With fw 64 and s 1, row 3 starts at 322.
struct FormationLayout {
  float s, sx, cx, faceWidth;
  float RowTop(int row) const { return 100 * s + (faceWidth + 10) * static_cast<float>(row) * s; }
};

}  // namespace

void CTownScene::DrawFormationSprites() {
  const FormationLayout l{config.scaleY, config.scaleX, config.width / 2.0f, static_cast<float>(faceSize.width)};
  DrawTitleBox();
  // Entries of -1 are skipped, leaving that row without a face or a place label.
  for (int i = 0; i < 3 && static_cast<std::size_t>(i) < memberOrder.size(); ++i) {
    const int m = memberOrder[static_cast<std::size_t>(i)];
    if (m != -1) DrawFace(m, l.cx - 100 * l.sx, l.RowTop(i));
  }
  // The edge uses the same row step but sits 5 * s higher, so subCursor can frame either a member
  // or a button.
  DrawEdge(l.cx - 105 * l.sx, 95 * l.s + (l.faceWidth + 10) * static_cast<float>(subCursor) * l.s);
  for (std::size_t j = 0; j < newFormation.size(); ++j) {
    // Placed faces are right-aligned to cx + 100 * sx, filling rows from the top in the order they
    // were placed.
    DrawFace(newFormation[j], l.cx + 100 * l.sx - l.faceWidth * l.s, l.RowTop(static_cast<int>(j)));
  }
}

void CTownScene::DrawFormationText() {
  const FormationLayout l{config.scaleY, config.scaleX, config.width / 2.0f, static_cast<float>(faceSize.width)};
  DrawTitleText();
  for (int i = 3; i < 6; ++i) {
    Text(boldFont, static_cast<int>(l.cx - 100 * l.sx), static_cast<int>(l.RowTop(i) + 7 * l.s),
         formationButtons[static_cast<std::size_t>(i - 3)].c_str(), TOWN_WHITE);
  }
  const std::size_t placed = party->formation.size();
  for (int i = 0; i < 3 && static_cast<std::size_t>(i) < memberOrder.size(); ++i) {
    if (memberOrder[static_cast<std::size_t>(i)] == -1) continue;
    // Rows below the size of the party's current formation get their own place label; any later
    // row gets label 3.
    const std::size_t label = static_cast<std::size_t>(i) < placed ? static_cast<std::size_t>(i) : 3;
    Text(boldFont, static_cast<int>(l.cx - 30 * l.sx), static_cast<int>(l.RowTop(i) + 7 * l.s),
         positionLabels[label].c_str(), TOWN_WHITE);
  }
  for (std::size_t j = 0; j < newFormation.size() && j < 3; ++j) {
    Text(boldFont, static_cast<int>(l.cx + 120 * l.sx), static_cast<int>(l.RowTop(static_cast<int>(j)) + 7 * l.s),
         positionLabels[j].c_str(), TOWN_WHITE);
  }
}
