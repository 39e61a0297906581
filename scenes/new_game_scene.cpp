/*
 * Runs the new-game screen. ReadInput turns the keys into a direction plus confirm, back and
 * delete flags, and Update passes them to the page or to the name entry. On the page, the cursor
 * cycles through five slots: three members, then the start and back buttons. Confirming a member
 * opens the entry with a copy of that member's name; start asks for the town, and back asks for
 * the title. The entry moves a cursor over the kana grid, adds or removes CP932 characters in
 * editName, and copies the result to the member only on done.
 */
#include "scenes/new_game_scene.h"

#include <algorithm>
#include <utility>

#include "core/key_rules.h"
#include "core/scene_id.h"
#include "data/player_data.h"
#include "data/sort_orders.h"
#include "platform/easy3d/easy3d.h"
#include "scenes/name_grid.h"
#include "scenes/scene_kit.h"

namespace {

using qm::kNameGridCancelColumn;
using qm::kNameGridDeleteColumn;
using qm::kNameGridDoneColumn;
using qm::kNameGridLastRowCharacters;

// The last grid row holds the five characters and the cancel, delete and done buttons.
constexpr int kButtonRow = qm::kNameGridRows - 1;

// Columns 5 to 10 have no cell on the button row: up and down skip it there.
bool ColumnWithoutButtonRow(int column) { return column >= kNameGridLastRowCharacters && column < kNameGridCancelColumn; }

// The button-row cell a column falls on: each button answers from its first column.
int ButtonRowColumn(int column) {
  // For example, 17 maps to 16 (delete), 19 maps to 18 (done), and 12 to 15 map to 11 (cancel).
  // Columns 0 to 4, 11, 16 and 18 are kept as they are.
  if (column == kNameGridDeleteColumn + 1) return kNameGridDeleteColumn;
  if (column == kNameGridDoneColumn + 1) return kNameGridDoneColumn;
  if (column > kNameGridCancelColumn && column < kNameGridDeleteColumn) return kNameGridCancelColumn;
  return column;
}

// Left and right along the button row: the five characters, cancel, delete, done.
struct ButtonRowStep {
  int from, left, right;
};
// Only the button-row columns listed here jump. From column 0, left goes to done, and from done,
// right wraps to 0. Columns 1 to 3 are not listed and use the plain wrap in MoveGridCursor.
constexpr ButtonRowStep kButtonRowSteps[] = {
    {0, kNameGridDoneColumn, 1},
    {kNameGridLastRowCharacters - 1, kNameGridLastRowCharacters - 2, kNameGridCancelColumn},
    {kNameGridCancelColumn, kNameGridLastRowCharacters - 1, kNameGridDeleteColumn},
    {kNameGridDeleteColumn, kNameGridCancelColumn, kNameGridDoneColumn},
    {kNameGridDoneColumn, kNameGridDeleteColumn, 0},
};

// CP932 lead bytes are 0x81 to 0x9F and 0xE0 to 0xFC; any other byte is a single-byte character.
bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Where the last CP932 character of `text` starts (a trail byte may look like a lead byte,
// so the walk starts at the front).
std::size_t LastCharacterStart(const std::string& text) {
  std::size_t last = 0;
  for (std::size_t i = 0; i < text.size();) {
    last = i;
    // A lead byte in the final position counts as one byte, so the walk never steps past the end.
    // For two kana (four bytes), last becomes 0 and then 2, so 2 is returned.
    i += IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
  }
  return last;
}

// A sprite that keeps the kit's own texture filter.
void LoadUnfiltered(const char* path, SpriteImage& image) {
  E3DCreateSprite(path, 0, nullptr, &image.id);
  E3DGetSpriteSize(image.id, &image.width, &image.height);
}

}  // namespace

void CNewGameScene::Init(int screen, GameConfig configuration, PlayerData* partyRecord, FloorProgress* floorProgress,
                         CItemDb* items, CDungeon* dungeonObject) {
  screenId = screen;
  // Config must be set before Load, which uses scaleY for the font.
  config = std::move(configuration);
  party = partyRecord;
  progress = floorProgress;
  itemDb = items;
  dungeon = dungeonObject;
  pageCursor = 0;
  entryOpen = 0;
  classNames = {"剣士", "格闘家", "魔法使い"};
  std::fill(std::begin(keyCounts), std::end(keyCounts), 0);
  Load();
  LoadNewPlayer();
  if (party) {
    std::sort(party->accessories.begin(), party->accessories.end(), AccessoryEntryGreater);
    // Of the four skill keys, only key 0 starts on.
    for (int i = 0; i < 4; ++i) party->skillKeys[i] = i == 0;
  }
  // The name text stands 120*s left of the screen centre at y = 250*s, stored as whole pixels.
  nameX = static_cast<int>(static_cast<float>(config.width) / 2 - 120 * config.scaleY);
  nameY = static_cast<int>(250 * config.scaleY);
}

void CNewGameScene::Load() {
  titlePicture.Load(screenId, "Material\\Graphic\\Title\\Title.png", 1);
  faces[0].Load(screenId, "Material\\Graphic\\Player\\Chara0.bmp", 1);
  faces[1].Load(screenId, "Material\\Graphic\\Player\\Chara1.bmp", 1);
  faces[2].Load(screenId, "Material\\Graphic\\Player\\Chara2.bmp", 1);
  LoadUnfiltered("Material\\Graphic\\Player\\edge1.png", selectionEdge);
  LoadUnfiltered("Material\\Graphic\\Player\\background.bmp", panelBack);
  caret.Load(screenId, "Material\\Graphic\\NewGame\\caret.png");
  upperFrame.Load(screenId, "Material\\Graphic\\NewGame\\Frame1.png");
  lowerFrame.Load(screenId, "Material\\Graphic\\NewGame\\Frame2.png");
  titleFrame.Load(screenId, "Material\\Graphic\\Dungeon\\title_frame.png");
  menuBack.Load(screenId, "Material\\Graphic\\Dungeon\\MenuBack.png");
  kanaBoard.Load(screenId, "Material\\Graphic\\NewGame\\InputName.png");
  gridCursor.Load(screenId, "Material\\Graphic\\NewGame\\cursor.png");
  const float s = config.scaleY;
  E3DCreateFont(static_cast<int>(23 * s), static_cast<int>(15 * s), 400, 0, 0, 0, "ＭＳ ゴシック", &font);
  LoadOneShot("Material\\SE\\NewGame\\Push1.wav", confirmSound);
  LoadOneShot("Material\\SE\\NewGame\\Push2.wav", backSound);
  LoadOneShot("Material\\SE\\NewGame\\Select.wav", cursorSound);
  LoadOneShot("Material\\SE\\NewGame\\Empty.wav", errorSound);
}

void CNewGameScene::ReadInput() {
  E3DGetKeyboardCnt(keyCounts);
  // The step is clamped to at least 1 so the divisions below never divide by zero.
  const int step = std::max(config.frameStep, 1);
  direction = ReadDirection(keyCounts, step);
  confirmPressed = ConfirmActs(keyCounts);
  backPressed = BackActs(keyCounts);
  // BackSpace acts at once, then after half a second ten times a second while held.
  const int held = keyCounts[VK_BACK];
  // With step 1, the key fires at count 1 and then at 31, 37, 43 and so on, whenever the count is
  // at least 30 and the count mod 6 is 1.
  deletePressed = held == 1 || (held >= 30 / step && held % std::max(6 / step, 1) == 1);
}

void CNewGameScene::Update() {
  // These are two separate checks, so UpdateEntry runs in the same frame that UpdatePage opens the
  // entry. This is why UpdatePage clears confirmPressed.
  if (!entryOpen) UpdatePage();
  if (entryOpen) UpdateEntry();
  if (backPressed) {
    Play(backSound);
    if (entryOpen) {
      entryOpen = 0;
    } else {
      g_Scene = SCENE_TITLE;
    }
  }
}

void CNewGameScene::UpdatePage() {
  if (direction == DIR_LEFT) {
    Play(cursorSound);
    // Adding 4 mod 5 steps left without going negative: from slot 0, the cursor goes to slot 4,
    // the back button.
    pageCursor = (pageCursor + 4) % 5;
  } else if (direction == DIR_RIGHT) {
    Play(cursorSound);
    pageCursor = (pageCursor + 1) % 5;
  }
  if (!confirmPressed) return;
  if (pageCursor < kStartButton) {
    Play(confirmSound);
    entryOpen = 1;
    // Without a party, the entry starts empty.
    editName = party ? party->members[pageCursor].name : std::string();
    gridColumn = 0;
    gridRow = 0;
    confirmPressed = 0;  // the press that opened the entry types nothing
  } else if (pageCursor == kStartButton) {
    Play(confirmSound);
    Sleep(200);
    g_Scene = SCENE_TOWN;
  } else {
    Play(backSound);
    Sleep(200);
    g_Scene = SCENE_TITLE;
  }
}

void CNewGameScene::UpdateEntry() {
  if (confirmPressed) {
    // Done writes editName back to the member; cancel below discards it.
    if (gridRow == kButtonRow && gridColumn == kNameGridDoneColumn) {
      Play(confirmSound);
      if (party) party->members[pageCursor].name = editName;
      entryOpen = 0;
    } else if (gridRow == kButtonRow && gridColumn == kNameGridCancelColumn) {
      Play(backSound);
      entryOpen = 0;
    } else if (gridRow == kButtonRow && gridColumn == kNameGridDeleteColumn) {
      DeleteCharacter();
    } else {
      TypeCharacter();
    }
  } else {
    // The cursor moves only in frames without a confirm press.
    MoveGridCursor();
  }
  // BackSpace is checked in every entry frame, after any confirm action.
  if (deletePressed) DeleteCharacter();
}

void CNewGameScene::MoveGridCursor() {
  if (direction == DIR_NONE) return;
  Play(cursorSound);
  if (direction == DIR_UP || direction == DIR_DOWN) {
    // Columns 5 to 10 cycle over 8 rows, so down from row 7 wraps to row 0. Other columns cycle
    // over all 9 rows and can reach the button row.
    const int rows = ColumnWithoutButtonRow(gridColumn) ? kButtonRow : qm::kNameGridRows;
    gridRow = (gridRow + (direction == DIR_UP ? rows - 1 : 1)) % rows;
    // Entering the button row snaps the cursor to the first column of the button below it.
    if (gridRow == kButtonRow) gridColumn = ButtonRowColumn(gridColumn);
    return;
  }
  const bool left = direction == DIR_LEFT;
  if (gridRow == kButtonRow) {
    // Columns listed in the table jump to their left or right target; any column not listed falls
    // through to the plain wrap.
    for (const ButtonRowStep& step : kButtonRowSteps) {
      if (step.from == gridColumn) {
        gridColumn = left ? step.left : step.right;
        return;
      }
    }
  }
  // Plain wrap over 20 columns: right from column 19 goes to 0, and left from column 0 goes to 19.
  gridColumn = (gridColumn + (left ? qm::kNameGridColumns - 1 : 1)) % qm::kNameGridColumns;
}

void CNewGameScene::TypeCharacter() {
  const std::string character = qm::NameGridCharacter(gridRow, gridColumn);
  // A name never grows past its 16 bytes, even when it starts with single-byte characters.
  if (character.empty() || editName.size() + character.size() > kNameBytes) {
    Play(errorSound);
    return;
  }
  Play(confirmSound);
  editName += character;
}

void CNewGameScene::DeleteCharacter() {
  if (editName.empty()) {
    Play(errorSound);
    return;
  }
  Play(backSound);
  // Erasing from the start of the last character removes one byte or two, so a two-byte character
  // is never split.
  editName.erase(LastCharacterStart(editName));
}

void CNewGameScene::Release() {
  // Destroys all 13 sprites that Load creates, then the font and the four sounds.
  for (const SpriteImage* image : {&titlePicture, &faces[0], &faces[1], &faces[2], &selectionEdge, &panelBack, &caret,
                                   &upperFrame, &lowerFrame, &titleFrame, &menuBack, &kanaBoard, &gridCursor})
    E3DDestroySprite(image->id);
  E3DDestroyFont(font);
  for (int sound : {confirmSound, backSound, cursorSound, errorSound}) E3DDestroySound(sound);
}

void CNewGameScene::Play(int sound) const { E3DPlaySound(sound, 0, 16384); }
