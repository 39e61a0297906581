// The settings program's resources: the settings dialog, the about box, the string table and
// the pictures (drawn by the media build into bin/Resource).
#include "launcher/settings/resource.h"
#include "platform/mfc/mfc.h"
#include "platform/mfc/resource_script.h"

namespace {

using qm::mfc::ControlTemplate;
using qm::mfc::ControlType;
using qm::mfc::kDefaultStyle;
using qm::mfc::kGroup;
using qm::mfc::kNoStyle;
using qm::mfc::kTabStop;

// Auto radio buttons check themselves on a click and clear the others in their group, which is
// what CheckRadioButton, GetCheckedRadioButton and IsDlgButtonChecked read back. Each entry marked
// kGroup starts a new group, so each setting and each row of three romaji spellings is its own
// group.
constexpr ControlType kRadio = ControlType::kAutoRadio;
// Group boxes frame the settings and carry the id -1, so no code refers to them.
constexpr ControlType kGroupBox = ControlType::kGroupBox;
// The kana labels of the romaji rows use ids 1061 to 1065, which ShowRomajiRows fills as
// IDC_ROMAJI_LABEL_FIRST + r.
constexpr ControlType kStatic = ControlType::kStatic;

// In tab order.
constexpr ControlTemplate kLauncherControls[] = {
    {IDC_FPS30, kRadio, "30FPS", 14, 16, 72, 15, kGroup, 0},
    {IDC_FPS60, kRadio, "60FPS（高スペック用）", 14, 29, 97, 16, kNoStyle, 0},
    {IDC_WINDOW640, kRadio, "ウィンドウ(640*480)", 10, 67, 98, 15, kGroup, 0},
    {IDC_WINDOW800, kRadio, "ウィンドウ(800*600)", 10, 81, 99, 15, kNoStyle, 0},
    {IDC_WINDOW1024, kRadio, "ウィンドウ(1024*768)", 10, 95, 99, 15, kNoStyle, 0},
    {IDC_FULLSCREEN, kRadio, "フルスクリーン", 10, 109, 93, 15, kNoStyle, 0},
    {IDC_BGM_ON, kRadio, "ON", 146, 18, 23, 15, kGroup, 0},
    {IDC_BGM_OFF, kRadio, "OFF", 146, 31, 25, 16, kNoStyle, 0},
    {IDC_BGM_VOLUME, ControlType::kTrackbar, "", 175, 23, 91, 17, kTabStop, 0},
    {IDC_SE_ON, kRadio, "ON", 146, 68, 23, 15, kGroup, 0},
    {IDC_SE_OFF, kRadio, "OFF", 146, 81, 25, 16, kNoStyle, 0},
    {IDC_SE_VOLUME, ControlType::kTrackbar, "", 175, 74, 91, 17, kTabStop, 0},
    {IDC_TEXT_ABOVE, kRadio, "文章を上に表示（文章を見て打つ人）", 143, 117, 114, 15, kGroup, 0},
    {IDC_ALPHABET_ABOVE, kRadio, "アルファベットを上に表示（アルファベットを見て打つ人）", 143, 131, 156, 15, kNoStyle, 0},
    {IDC_VIEW_DISTANCE, ControlType::kEdit, "", 288, 26, 27, 17, kTabStop, 0},
    {IDC_VIEW_SPIN, ControlType::kUpDown, "", 315, 26, 9, 17, kNoStyle, 0},
    {1100, kRadio, "Radio3", 45, 167, 34, 17, kGroup, 0},
    {1101, kRadio, "Radio3", 81, 167, 34, 17, kNoStyle, 0},
    {1102, kRadio, "Radio3", 117, 167, 34, 17, kNoStyle, 0},
    {1103, kRadio, "Radio3", 45, 181, 34, 17, kGroup, 0},
    {1104, kRadio, "Radio3", 81, 181, 34, 17, kNoStyle, 0},
    {1105, kRadio, "Radio3", 117, 181, 34, 17, kNoStyle, 0},
    {1106, kRadio, "Radio3", 45, 195, 34, 17, kGroup, 0},
    {1107, kRadio, "Radio3", 81, 195, 34, 17, kNoStyle, 0},
    {1108, kRadio, "Radio3", 117, 195, 34, 17, kNoStyle, 0},
    {1109, kRadio, "Radio3", 45, 210, 34, 17, kGroup, 0},
    {1110, kRadio, "Radio3", 81, 210, 34, 17, kNoStyle, 0},
    {1111, kRadio, "Radio3", 117, 210, 34, 17, kNoStyle, 0},
    {1112, kRadio, "Radio3", 45, 224, 34, 17, kGroup, 0},
    {1113, kRadio, "Radio3", 81, 224, 34, 17, kNoStyle, 0},
    {1114, kRadio, "Radio3", 117, 224, 34, 17, kNoStyle, 0},
    {IDOK, ControlType::kDefPushButton, "ゲーム開始", 177, 228, 50, 14, kTabStop, 0},
    {IDC_SAVE, ControlType::kPushButton, "設定保存", 229, 228, 50, 14, kTabStop | kDefaultStyle, 0},
    {IDCANCEL, ControlType::kPushButton, "キャンセル", 281, 228, 50, 14, kTabStop, 0},
    {-1, kGroupBox, "1秒間のフレーム数", 7, 7, 121, 40, kNoStyle, 0},
    {-1, kGroupBox, "画面の解像度", 7, 57, 121, 70, kNoStyle, 0},
    {-1, kGroupBox, "ローマ字設定", 6, 159, 150, 84, kNoStyle, 0},
    {1061, kStatic, "スタティック", 14, 171, 28, 10, kGroup, 0},
    {1062, kStatic, "スタティック", 14, 185, 28, 10, kGroup, 0},
    {1063, kStatic, "スタティック", 14, 199, 28, 10, kGroup, 0},
    {1064, kStatic, "スタティック", 14, 213, 28, 10, kGroup, 0},
    {1065, kStatic, "スタティック", 14, 227, 28, 10, kGroup, 0},
    {IDC_ROMAJI_SCROLL, ControlType::kVScrollBar, "", 156, 164, 11, 78, kNoStyle, 0},
    {-1, kGroupBox, "BGM", 135, 7, 136, 43, kNoStyle, 0},
    {-1, kGroupBox, "視界の広さ", 279, 8, 51, 48, kNoStyle, 0},
    {-1, kGroupBox, "SE", 135, 57, 136, 41, kNoStyle, 0},
    {-1, ControlType::kPicture, "", 174, 168, 154, 49, kNoStyle, IDB_LAUNCHER_PICTURE},
    {-1, kGroupBox, "文字表示位置", 135, 105, 168, 48, kNoStyle, 0},
};

// The about box's controls: the IDR_MAINFRAME icon, two lines of text and an OK button.
// CAboutDlg's message map is empty, so CDialog's own IDOK handling closes the box.
constexpr ControlTemplate kAboutControls[] = {
    {-1, ControlType::kIcon, "", 14, 14, 21, 20, kNoStyle, IDR_MAINFRAME},
    {-1, kStatic, "QMV2設定, Version 1.0", 42, 14, 114, 8, kNoStyle, 0},
    {-1, kStatic, "Copyright (C) 2025", 42, 26, 114, 8, kNoStyle, 0},
    {IDOK, ControlType::kDefPushButton, "OK", 113, 41, 50, 14, kGroup | kTabStop, 0},
};

// IDD_LAUNCHER_DIALOG is the template CQMLauncherDlg's constructor passes to CDialog, and
// IDD_ABOUTBOX the one CAboutDlg's constructor passes. The about box's caption is the same text
// OnInitDialog puts in the system menu.
constexpr qm::mfc::DialogTemplate kDialogs[] = {
    {IDD_LAUNCHER_DIALOG, "QMV2設定", 335, 249, "MS UI Gothic", 9, kLauncherControls},
    {IDD_ABOUTBOX, "バージョン情報 QMV2設定", 170, 62, "MS UI Gothic", 9, kAboutControls},
};

// OnInitDialog loads IDS_ABOUTBOX only to learn that it exists before adding the about item to the
// system menu.
constexpr qm::mfc::StringResource kStrings[] = {
    {IDS_ABOUTBOX, "バージョン情報 QMLauncher(&A)..."},
};

// IDI_LAUNCHER is the icon the settings dialog loads for its title bar, its minimised drawing and
// its drag cursor. IDR_MAINFRAME is the icon shown in the about box.
constexpr qm::mfc::ImageResource kIcons[] = {
    {IDI_LAUNCHER, "bin/Resource/icon127.png"},
    {IDR_MAINFRAME, "bin/Resource/icon128.png"},
};

// The picture control of the settings dialog shows IDB_LAUNCHER_PICTURE.
constexpr qm::mfc::ImageResource kBitmaps[] = {
    {IDB_LAUNCHER_PICTURE, "bin/Resource/bitmap130.png"},
};

// Gathers the dialogs, strings, icons and bitmaps into the one set the program exposes.
constexpr qm::mfc::ResourceSet kResources = {kDialogs, kStrings, kIcons, kBitmaps};

}  // namespace

// Returns a reference to a constant object with static storage, so it stays valid for the whole
// run.
const qm::mfc::ResourceSet& qm::mfc::ProgramResources() { return kResources; }
