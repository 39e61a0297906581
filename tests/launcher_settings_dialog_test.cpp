// The settings dialog without a window: which control each field of Config.txt sets, what
// it writes back (read again by the game's own reader), the paging of the romaji rows, the
// view-distance arrows, save, start, cancel and the about box.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/game_config.h"
#include "data/config_file.h"
#include "data/crypt_text_file.h"
#include "data/romaji_table.h"
#include "launcher/settings/qm_launcher_app.h"
#include "launcher/settings/qm_launcher_dlg.h"
#include "launcher/settings/resource.h"
#include "platform/file_replace.h"
#include "platform/mfc/dialog_driver.h"
#include "tests/launcher_test_util.h"
#include "tests/test_util.h"

namespace {

using qm::mfc::DialogDriver;
using Record = std::vector<std::string>;

// The record the dialog saves when there is no Config.txt: frame rate "0" (30 fps), the 800x600
// window, view distance "4", music and sound on at 50, and text above.
const Record kDefaultSettings = {"0", "1", "4", "0", "50", "0", "50", "0"};

// The eight settings followed by `choices` spelling fields of "0".
Record WithChoices(Record settings, size_t choices) {
  // Each added field holds "0", the first spelling of its row.
  settings.resize(settings.size() + choices, "0");
  return settings;
}

// Runs the settings dialog; `script` acts on it and should end it (it is cancelled if not).
INT_PTR RunDialog(const std::function<void(DialogDriver&)>& script) {
  // The handler runs for every dialog shown while it is in scope, but only the launcher's own
  // template reaches the script.
  qm::mfc::ScopedHeadlessDialogs headless([&](DialogDriver& d) {
    if (d.TemplateId() == IDD_LAUNCHER_DIALOG) script(d);
  });
  CQMLauncherDlg dialog;
  // Returns the code the dialog ended with; the tests expect IDOK from start and IDCANCEL from
  // cancel, the close box or escape.
  return dialog.DoModal();
}

// The first record of Config.txt in the working directory.
Record ReadConfigRecord() {
  CCryptTextFile file;
  file.Load("Config.txt");
  std::vector<std::string>* fields = nullptr;
  // Gives an empty record when the file cannot be opened or its first record cannot be read.
  if (!file.is_open() || file.ReadRecord(&fields) != 0) return {};
  return *fields;
}

// Reads through the game's own reader, so the tests check what the game would get from the saved
// file, not just the fields.
GameConfig ReadAsTheGame() {
  GameConfig game;
  ReadConfigFile(game);
  return game;
}

void SaveAndClose(DialogDriver& d) {
  // Save writes the file without ending the dialog, so a cancel is still needed to close it, and
  // that cancel leaves the saved file as it is.
  d.Click(IDC_SAVE);
  d.Click(IDCANCEL);
}

// The one checked radio of a settings group, 0 when none or more than one is checked.
int CheckedIn(const DialogDriver& d, int first, int last) {
  int checked = 0, count = 0;
  for (int id = first; id <= last; ++id)
    if (d.Checked(id)) {
      checked = id;
      ++count;
    }
  // Zero also comes back when no radio is checked, as for a row whose stored choice is out of
  // range.
  return count == 1 ? checked : 0;
}

std::vector<std::string> FolderEntries() {
  std::vector<std::string> names;
  // Lists the working folder by name, so a leftover temporary file from saving would show up.
  for (const auto& e : std::filesystem::directory_iterator(".")) names.push_back(e.path().filename().string());
  return names;
}

TEST(LauncherDialog, WithoutConfigShowsTheDefaultsAndSavesTheDefaultRecord) {
  qmtest::ScopedWorkDir dir;
  RunDialog([](DialogDriver& d) {
    EXPECT_EQ(CheckedIn(d, IDC_FPS30, IDC_FPS60), IDC_FPS30);
    EXPECT_EQ(CheckedIn(d, IDC_WINDOW640, IDC_FULLSCREEN), IDC_WINDOW800);
    EXPECT_EQ(d.Text(IDC_VIEW_DISTANCE), "4");
    EXPECT_EQ(CheckedIn(d, IDC_BGM_ON, IDC_BGM_OFF), IDC_BGM_ON);
    EXPECT_EQ(CheckedIn(d, IDC_SE_ON, IDC_SE_OFF), IDC_SE_ON);
    EXPECT_EQ(d.Position(IDC_BGM_VOLUME), 50);
    EXPECT_EQ(d.Position(IDC_SE_VOLUME), 50);
    EXPECT_EQ(CheckedIn(d, IDC_TEXT_ABOVE, IDC_ALPHABET_ABOVE), IDC_TEXT_ABOVE);
    // The three spelling radios of shown row r are 1100+3r to 1102+3r; each row starts at its
    // first spelling.
    for (int r = 0; r < 5; ++r) EXPECT_EQ(CheckedIn(d, 1100 + 3 * r, 1102 + 3 * r), 1100 + 3 * r) << "row " << r;
    EXPECT_TRUE(d.ReadOnly(IDC_VIEW_DISTANCE));
    EXPECT_EQ(d.MarginLeft(IDC_VIEW_DISTANCE), 17);
    EXPECT_EQ(d.MarginRight(IDC_VIEW_DISTANCE), 0);
    // The first control Tab stops at has the focus.
    EXPECT_EQ(d.FocusId(), IDC_BGM_VOLUME);
    SaveAndClose(d);
  });
  // Eight settings plus 25 "0" choices make 33 fields.
  EXPECT_EQ(ReadConfigRecord(), WithChoices(kDefaultSettings, 25));
  // Written through a temporary file that is gone again.
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Config.txt"});

  const GameConfig game = ReadAsTheGame();
  EXPECT_EQ(game.frameStep, 2);
  EXPECT_EQ(game.width, 800);
  EXPECT_EQ(game.height, 600);
  // The saved view distance "4" reads as 13 in the game.
  EXPECT_EQ(game.viewDistance, 13);
  EXPECT_EQ(game.romajiChoice, std::vector<int>(25, 0));
}

TEST(LauncherDialog, EachFieldSetsItsControl) {
  struct Case {
    size_t field;
    const char* value;
    int first, last, checked;
  };
  // Only the exact values "1", "2" and "3" pick another radio: "4", " 1", "x" and "" all fall back
  // to the first radio of their group.
  const Case cases[] = {
      {0, "1", IDC_FPS30, IDC_FPS60, IDC_FPS60},
      {0, "2", IDC_FPS30, IDC_FPS60, IDC_FPS30},
      {1, "0", IDC_WINDOW640, IDC_FULLSCREEN, IDC_WINDOW640},
      {1, "2", IDC_WINDOW640, IDC_FULLSCREEN, IDC_WINDOW1024},
      {1, "3", IDC_WINDOW640, IDC_FULLSCREEN, IDC_FULLSCREEN},
      {1, "4", IDC_WINDOW640, IDC_FULLSCREEN, IDC_WINDOW640},
      {1, " 1", IDC_WINDOW640, IDC_FULLSCREEN, IDC_WINDOW640},
      {3, "1", IDC_BGM_ON, IDC_BGM_OFF, IDC_BGM_OFF},
      {3, "x", IDC_BGM_ON, IDC_BGM_OFF, IDC_BGM_ON},
      {5, "1", IDC_SE_ON, IDC_SE_OFF, IDC_SE_OFF},
      {7, "1", IDC_TEXT_ABOVE, IDC_ALPHABET_ABOVE, IDC_ALPHABET_ABOVE},
      {7, "", IDC_TEXT_ABOVE, IDC_ALPHABET_ABOVE, IDC_TEXT_ABOVE},
  };
  for (const Case& c : cases) {
    qmtest::ScopedWorkDir dir;
    // Each case starts from the full default record, with only the one field under test changed.
    Record record = WithChoices(kDefaultSettings, 25);
    record[c.field] = c.value;
    qmtest::WriteCryptFile("Config.txt", {record});
    RunDialog([&](DialogDriver& d) {
      EXPECT_EQ(CheckedIn(d, c.first, c.last), c.checked) << "field " << c.field << " \"" << c.value << "\"";
      d.Click(IDCANCEL);
    });
  }
}

TEST(LauncherDialog, FullRecordRoundTripsAndTheGameReadsIt) {
  qmtest::ScopedWorkDir dir;
  Record record = {"1", "2", "2", "1", "70", "1", "20", "1"};
  std::vector<int> choices;
  for (int r = 0; r < kSelectableRomajiRows; ++r) {
    // r % spellingCount keeps every choice within its row's spellings, so the record must come
    // back unchanged.
    choices.push_back(r % kSelectableRomaji[r].spellingCount);
    record.push_back(std::to_string(choices.back()));
  }
  qmtest::WriteCryptFile("Config.txt", {record});
  RunDialog([](DialogDriver& d) {
    EXPECT_EQ(d.Position(IDC_BGM_VOLUME), 70);
    EXPECT_EQ(d.Position(IDC_SE_VOLUME), 20);
    EXPECT_EQ(d.Text(IDC_VIEW_DISTANCE), "2");
    // Row 1 (うぃ) is at its spelling 1 (UXI).
    EXPECT_EQ(CheckedIn(d, 1103, 1105), 1104);
    SaveAndClose(d);
  });
  EXPECT_EQ(ReadConfigRecord(), record);

  const GameConfig game = ReadAsTheGame();
  EXPECT_EQ(game.frameStep, 1);
  EXPECT_EQ(game.width, 1024);
  // View distance "2" reads as 7 in the game.
  EXPECT_EQ(game.viewDistance, 7);
  EXPECT_EQ(game.bgmOn, 0);
  EXPECT_EQ(game.bgmVolume, 70);
  EXPECT_EQ(game.seOn, 0);
  EXPECT_EQ(game.seVolume, 20);
  EXPECT_EQ(game.alphabetAbove, 1);
  EXPECT_EQ(game.romajiChoice, choices);
}

TEST(LauncherDialog, ShortRecordsGetTheDefaultsFirstAndKeepWhatFollows) {
  struct Case {
    const char* what;
    Record file;
    Record saved;
  };
  const Record ten = {"1", "0", "2", "1", "10", "1", "20", "1", "2", "1"};
  // A record of under 29 fields gives 25 default choices after the eight settings, and its fields
  // from 8 on are kept behind them: ten fields save as 8 + 25 + 2 = 35.
  Record savedTen = WithChoices({"1", "0", "2", "1", "10", "1", "20", "1"}, 25);
  savedTen.insert(savedTen.end(), {"2", "1"});
  Record twenty(20, "0");
  twenty[0] = "1";
  // Twenty fields: the 12 fields after the settings are kept behind the 25 default choices, giving
  // 45 fields in all.
  Record savedTwenty = WithChoices({"1", "0", "0", "0", "0", "0", "0", "0"}, 25 + 12);
  Record thirty = WithChoices({"0", "1", "4", "0", "50", "0", "50", "0"}, 0);
  // Thirty fields give choices for rows 0 to 21, all "1"; the save adds "0" for rows 22 to 24,
  // making 33 fields.
  thirty.resize(30, "1");
  Record savedThirty = thirty;
  savedThirty.resize(33, "0");
  const Case cases[] = {
      {"ten fields: the two choices land after the 25 defaults", ten, savedTen},
      {"twenty fields: eight settings, then the choices", twenty, savedTwenty},
      {"thirty fields: rows 22 to 24 get 0", thirty, savedThirty},
      {"an empty file", {}, WithChoices(kDefaultSettings, 25)},
  };
  for (const Case& c : cases) {
    qmtest::ScopedWorkDir dir;
    if (c.file.empty()) {
      // An empty file is written as zero bytes, without encryption, and still gives the default
      // record.
      qmtest::WriteBytes("Config.txt", "");
    } else {
      qmtest::WriteCryptFile("Config.txt", {c.file});
    }
    RunDialog([&](DialogDriver& d) {
      // Only the twenty-field case has frame rate "1" in a record long enough to check here.
      if (c.file.size() == 20) {
        EXPECT_EQ(CheckedIn(d, IDC_FPS30, IDC_FPS60), IDC_FPS60);
      }
      // Rows from the file show only for a record of 29 fields or more.
      EXPECT_EQ(CheckedIn(d, 1100, 1102), c.file.size() >= 29 ? 1101 : 1100) << c.what;
      SaveAndClose(d);
    });
    EXPECT_EQ(ReadConfigRecord(), c.saved) << c.what;
  }
}

// The kana shown in the five labels.
std::vector<std::string> ShownKana(const DialogDriver& d) {
  std::vector<std::string> kana;
  for (int r = 0; r < 5; ++r) kana.push_back(d.Text(IDC_ROMAJI_LABEL_FIRST + r));
  return kana;
}

// The table's kana for the five rows starting at top, which is what the labels should show when
// scrolled there.
std::vector<std::string> KanaFrom(int top) {
  std::vector<std::string> kana;
  for (int r = top; r < top + 5; ++r) kana.push_back(kSelectableRomaji[r].kana);
  return kana;
}

TEST(LauncherDialog, ScrollBarPagesThroughTheRows) {
  struct Step {
    UINT code;
    int thumb;
  };
  struct Case {
    std::vector<Step> steps;
    int top;
  };
  // A page moves four rows. The last top row is 20, since 25 rows minus 5 shown is 20, and no step
  // goes past 0 or 20. Thumb codes set the top to their position, and SB_ENDSCROLL leaves it where
  // it is.
  const Case cases[] = {
      {{{SB_PAGEDOWN, 0}}, 4},
      {{{SB_PAGEDOWN, 0}, {SB_PAGEDOWN, 0}}, 8},
      {{{SB_BOTTOM, 0}}, 20},
      {{{SB_BOTTOM, 0}, {SB_LINEDOWN, 0}}, 20},
      {{{SB_BOTTOM, 0}, {SB_PAGEDOWN, 0}}, 20},
      {{{SB_BOTTOM, 0}, {SB_PAGEUP, 0}}, 16},
      {{{SB_LINEDOWN, 0}, {SB_LINEDOWN, 0}, {SB_LINEUP, 0}}, 1},
      {{{SB_LINEUP, 0}}, 0},
      {{{SB_PAGEDOWN, 0}, {SB_PAGEUP, 0}, {SB_PAGEUP, 0}}, 0},
      {{{SB_THUMBTRACK, 7}}, 7},
      {{{SB_THUMBPOSITION, 13}, {SB_ENDSCROLL, 0}}, 13},
      {{{SB_THUMBTRACK, 17}, {SB_TOP, 0}}, 0},
  };
  // One folder serves every case: each run cancels, so no Config.txt is written, and each dialog
  // starts again at row 0.
  qmtest::ScopedWorkDir dir;
  for (const Case& c : cases) {
    RunDialog([&](DialogDriver& d) {
      EXPECT_EQ(ShownKana(d), KanaFrom(0));
      for (const Step& s : c.steps) d.Scroll(IDC_ROMAJI_SCROLL, s.code, s.thumb);
      EXPECT_EQ(ShownKana(d), KanaFrom(c.top)) << "top " << c.top;
      EXPECT_EQ(d.Position(IDC_ROMAJI_SCROLL), c.top);
      d.Click(IDCANCEL);
    });
  }
}

TEST(LauncherDialog, RowsShowTheirSpellingsAndDisableTheMissingOne) {
  qmtest::ScopedWorkDir dir;
  RunDialog([](DialogDriver& d) {
    // Top row 15 puts rows 15 to 19 in the five shown rows.
    d.Scroll(IDC_ROMAJI_SCROLL, SB_THUMBTRACK, 15);
    // Shown rows: ち, つ, てぃ, でぃ, ふぁ.
    for (int r = 0; r < 5; ++r) {
      const SelectableRomajiRow& row = kSelectableRomaji[15 + r];
      for (int c = 0; c < 3; ++c) {
        const int id = 1100 + 3 * r + c;
        // The radios past a row's spelling count have no caption and are disabled.
        EXPECT_EQ(d.Text(id), c < row.spellingCount ? row.spellings[c] : "") << id;
        EXPECT_EQ(d.Enabled(id), c < row.spellingCount) << id;
      }
    }
    // つ is row 16, shown second, so its radios are 1103 to 1105; its first spelling stays checked.
    d.Click(1105);  // つ has no third spelling: the disabled radio takes no click
    EXPECT_EQ(CheckedIn(d, 1103, 1105), 1103);
    d.Click(IDCANCEL);
  });
}

TEST(LauncherDialog, ChoiceSurvivesScrollingAndIsSaved) {
  qmtest::ScopedWorkDir dir;
  RunDialog([](DialogDriver& d) {
    // Radio 1101 is row 16's spelling 1.
    d.Scroll(IDC_ROMAJI_SCROLL, SB_THUMBTRACK, 16);  // つ in the first shown row
    ASSERT_EQ(d.Text(1101), "TSU");
    d.Click(1101);
    // A page down from 16 stops at 20, the last top row, so row 20 shows in the first row with its
    // default spelling.
    d.Scroll(IDC_ROMAJI_SCROLL, SB_PAGEDOWN);
    EXPECT_EQ(ShownKana(d), KanaFrom(20));
    EXPECT_EQ(CheckedIn(d, 1100, 1102), 1100);
    // From top 12, row 16 is the fifth shown row, ids 1112 to 1114, and it still holds spelling 1.
    d.Scroll(IDC_ROMAJI_SCROLL, SB_THUMBTRACK, 12);  // つ in the last shown row
    EXPECT_EQ(CheckedIn(d, 1112, 1114), 1113);
    // A choice in a row that is still shown when saving counts too: ちょ at CHO.
    d.Click(1108);
    SaveAndClose(d);
  });
  const Record saved = ReadConfigRecord();
  ASSERT_EQ(saved.size(), 33u);
  // Row r's choice is field 8 + r.
  EXPECT_EQ(saved[8 + 16], "1");
  EXPECT_EQ(saved[8 + 14], "2");
  const GameConfig game = ReadAsTheGame();
  EXPECT_EQ(game.romajiChoice[16], 1);
  EXPECT_EQ(game.romajiChoice[14], 2);
}

TEST(LauncherDialog, OutOfRangeValuesAreShownAndWrittenBackUnchanged) {
  qmtest::ScopedWorkDir dir;
  // View distance 9, music volume 150 and sound volume -5 are all outside what the controls offer;
  // choice 5 for row 0 and -1 for row 1 match no radio.
  Record record = WithChoices({"0", "1", "9", "0", "150", "0", "-5", "0"}, 25);
  record[8] = "5";    // ぁ has two spellings
  record[9] = "-1";
  qmtest::WriteCryptFile("Config.txt", {record});
  RunDialog([](DialogDriver& d) {
    EXPECT_EQ(d.Text(IDC_VIEW_DISTANCE), "9");
    // No radio is checked for either row, and both choices are written back as they were.
    EXPECT_EQ(CheckedIn(d, 1100, 1102), 0);
    EXPECT_EQ(CheckedIn(d, 1103, 1105), 0);
    SaveAndClose(d);
  });
  Record expected = record;
  expected[4] = "100";  // a trackbar holds positions of its range only
  expected[6] = "0";
  EXPECT_EQ(ReadConfigRecord(), expected);
}

TEST(LauncherDialog, ViewDistanceArrowsStayWithinOneToFour) {
  struct Case {
    const char* start;
    std::vector<bool> ups;  // true: the up arrow
    const char* shown;
  };
  // The up arrow stops at 4 and the down arrow at 1. A value of 9 stays 9 going up but steps to 8
  // going down, and "x" going up shows 1.
  const Case cases[] = {
      {"4", {true}, "4"},
      {"1", {false}, "1"},
      {"4", {false, false, false, false}, "1"},
      {"1", {true, true, true, true, true}, "4"},
      {"3", {true, false}, "3"},
      {"9", {true}, "9"},
      {"9", {false}, "8"},
      {"x", {true}, "1"},
  };
  for (const Case& c : cases) {
    qmtest::ScopedWorkDir dir;
    qmtest::WriteCryptFile("Config.txt", {WithChoices({"0", "1", c.start, "0", "50", "0", "50", "0"}, 25)});
    RunDialog([&](DialogDriver& d) {
      for (bool up : c.ups) d.Spin(IDC_VIEW_SPIN, up);
      EXPECT_EQ(d.Text(IDC_VIEW_DISTANCE), c.shown) << "from " << c.start;
      SaveAndClose(d);
    });
    // The saved field 2 is the text shown.
    EXPECT_EQ(ReadConfigRecord()[2], c.shown);
  }
}

TEST(LauncherDialog, CancelCloseBoxAndEscapeLeaveConfigUntouched) {
  const struct {
    const char* what;
    std::function<void(DialogDriver&)> close;
  } ways[] = {
      {"cancel", [](DialogDriver& d) { d.Click(IDCANCEL); }},
      {"close box", [](DialogDriver& d) { d.CloseBox(); }},
      {"escape", [](DialogDriver& d) { d.Escape(); }},
  };
  for (const auto& way : ways) {
    qmtest::ScopedWorkDir dir;
    qmtest::WriteCryptFile("Config.txt", {WithChoices(kDefaultSettings, 25)});
    const std::string before = qmtest::ReadBytes("Config.txt");
    const INT_PTR result = RunDialog([&](DialogDriver& d) {
      // Each way of closing comes after a frame rate, a view distance and a spelling have been
      // changed, and none of these changes may reach the file.
      d.Click(IDC_FPS60);
      d.Spin(IDC_VIEW_SPIN, false);
      d.Click(1101);
      way.close(d);
      EXPECT_TRUE(d.Ended()) << way.what;
    });
    EXPECT_EQ(result, IDCANCEL) << way.what;
    EXPECT_EQ(qmtest::ReadBytes("Config.txt"), before) << way.what;
  }
}

TEST(LauncherDialog, StartGameSavesStartsTheGameWithoutArgumentsAndCloses) {
  for (bool withGame : {false, true}) {
    qmtest::ScopedWorkDir dir;
    // In the first pass there is no game to start.
    if (withGame) qmtest::WriteGameStandIn(dir.path() + "/QuillmarchV2");
    const INT_PTR result = RunDialog([](DialogDriver& d) {
      d.Click(IDC_FPS60);
      d.Click(IDOK);
      EXPECT_TRUE(d.Ended());
    });
    // The dialog ends whether or not the game could be started.
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(ReadConfigRecord()[0], "1");
    if (withGame) {
      EXPECT_EQ(qmtest::WaitForFile("started.txt", 10), dir.path() + "\n0\n");
    }
  }
}

TEST(LauncherDialog, SystemMenuOpensTheAboutBox) {
  qmtest::ScopedWorkDir dir;
  int aboutBoxes = 0;
  // Not RunDialog, because this handler must also answer the about box, closing each one with
  // IDOK, and then cancel the launcher.
  qm::mfc::ScopedHeadlessDialogs headless([&](DialogDriver& d) {
    if (d.TemplateId() == IDD_ABOUTBOX) {
      ++aboutBoxes;
      d.Click(IDOK);
      return;
    }
    CMenu* menu = d.Dialog().GetSystemMenu(FALSE);
    const int last = menu->GetMenuItemCount() - 1;
    char text[256];
    menu->GetMenuString(static_cast<UINT>(last), text, sizeof text, MF_BYPOSITION);
    EXPECT_EQ(menu->GetMenuItemID(last), IDM_ABOUTBOX);
    EXPECT_STREQ(text, "バージョン情報 QMV2設定");
    EXPECT_EQ(menu->GetMenuItemID(last - 1), 0u) << "a separator before it";
    d.SystemCommand(IDM_ABOUTBOX);
    // The second command, with low bits set, must still open the about box, so two boxes are
    // counted.
    d.SystemCommand(IDM_ABOUTBOX | 0x3);  // the low four bits are the system's own
    EXPECT_FALSE(d.Ended());
    d.Click(IDCANCEL);
  });
  CQMLauncherDlg dialog;
  dialog.DoModal();
  EXPECT_EQ(aboutBoxes, 2);
}

TEST(LauncherDialog, StartedWithACommandLineItWorksInTheBinFolder) {
  qmtest::ScopedWorkDir dir;
  // Frame rate "1" here shows in the dialog only if bin/Config.txt is the file read.
  qmtest::WriteCryptFile("bin/Config.txt", {WithChoices({"1", "0", "1", "0", "50", "0", "50", "0"}, 25)});
  qm::mfc::SetCommandLine("/opt/game/QMV2設定");
  RunDialog([](DialogDriver& d) {
    EXPECT_EQ(CheckedIn(d, IDC_FPS30, IDC_FPS60), IDC_FPS60);
    d.Click(IDC_WINDOW1024);
    SaveAndClose(d);
  });
  // Clears the command line, so later tests run without it.
  qm::mfc::SetCommandLine("");
  // The dialog works in bin under the working directory, not under the folder in the command line.
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(dir.path()) / "bin");
  EXPECT_EQ(ReadConfigRecord()[1], "2");
}

TEST(LauncherDialog, FailedSaveKeepsThePreviousConfig) {
  qmtest::ScopedWorkDir dir;
  qmtest::WriteCryptFile("Config.txt", {WithChoices(kDefaultSettings, 25)});
  const std::string before = qmtest::ReadBytes("Config.txt");
  // The temporary file cannot be made: its name is taken by a folder that is not empty.
  const std::string temporary = qm::ReplacementPath("Config.txt");
  std::filesystem::create_directories(temporary + "/kept");
  RunDialog([&](DialogDriver& d) {
    d.Click(IDC_FPS60);
    d.Click(IDC_SAVE);
    // The blocked save leaves the old bytes in place, and the dialog stays open.
    EXPECT_EQ(qmtest::ReadBytes("Config.txt"), before);
    std::filesystem::remove_all(temporary);
    // With the folder gone, the next save goes through and writes frame rate "1".
    d.Click(IDC_SAVE);
    d.Click(IDCANCEL);
  });
  EXPECT_EQ(ReadConfigRecord()[0], "1");
}

TEST(LauncherApp, InitInstanceRunsTheDialogAndEndsTheProgram) {
  qmtest::ScopedWorkDir dir;
  int dialogs = 0;
  qm::mfc::ScopedHeadlessDialogs headless([&](DialogDriver& d) {
    ++dialogs;
    EXPECT_EQ(d.TemplateId(), IDD_LAUNCHER_DIALOG);
    // While the dialog runs it is the application's main window.
    EXPECT_EQ(AfxGetApp()->m_pMainWnd, &d.Dialog());
    d.Escape();
  });
  ASSERT_EQ(AfxGetApp(), &g_App);
  // Returns false once the dialog ends, and the dialog is shown exactly once.
  EXPECT_FALSE(g_App.InitInstance());
  EXPECT_EQ(dialogs, 1);
}

}  // namespace
