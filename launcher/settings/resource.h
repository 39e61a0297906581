// Resource ids of the settings program: dialogs, controls, icons, pictures, strings and the
// system-menu command.
#pragma once

enum : int {
  IDD_ABOUTBOX = 100,
  IDS_ABOUTBOX = 101,
  IDD_LAUNCHER_DIALOG = 102,
  IDI_LAUNCHER = 127,
  IDR_MAINFRAME = 128,
  IDB_LAUNCHER_PICTURE = 130,
};

// The system-menu command of the about box; system commands keep their low four bits free.
enum : unsigned { IDM_ABOUTBOX = 0x0010 };

// Icons are 32 x 32 pixels.
inline constexpr int kIconSize = 32;

enum : int {
  IDC_SAVE = 3,
  IDC_FPS30 = 1000,
  IDC_FPS60 = 1001,
  IDC_WINDOW640 = 1012,
  IDC_WINDOW800 = 1013,
  IDC_WINDOW1024 = 1014,
  IDC_FULLSCREEN = 1015,
  IDC_BGM_ON = 1016,
  IDC_BGM_OFF = 1017,
  IDC_SE_ON = 1018,
  IDC_SE_OFF = 1019,
  IDC_VIEW_DISTANCE = 1020,
  IDC_TEXT_ABOVE = 1021,
  IDC_ALPHABET_ABOVE = 1022,
  IDC_VIEW_SPIN = 1030,
  IDC_BGM_VOLUME = 1040,
  IDC_SE_VOLUME = 1041,
  IDC_ROMAJI_SCROLL = 1050,
  IDC_ROMAJI_LABEL_FIRST = 1061,  // the kana of shown row r: 1061 + r
  IDC_ROMAJI_RADIO_FIRST = 1100,  // spelling c of shown row r: 1100 + 3r + c
};
