/*
 * Backs the settings dialog. OnInitDialog moves into the bin folder, loads the selectable romaji
 * table and fills the controls from the first record of Config.txt, read through CCryptTextFile.
 * The Save and game-start buttons write the controls back as one record. The record's first eight
 * fields map to controls through kSettingFields, and every later field is one romaji choice: the
 * column of the chosen spelling for each kana row, in table order. Only five rows are shown at
 * once, so m_romajiChoice holds the choices of all rows, and the shown checks are copied into it
 * before the rows scroll and before a save.
 */
#include "launcher/settings/qm_launcher_dlg.h"

#include <algorithm>
#include <cstdio>

#include "core/parse_int.h"
#include "data/crypt_file_replace.h"
#include "data/crypt_text_file.h"
#include "data/romaji_table.h"
#include "launcher/settings/about_dlg.h"
#include "launcher/settings/resource.h"

namespace {

// Fields 0 to 7 of Config.txt and the controls that show them.
enum class FieldKind { kRadio, kViewDistance, kSlider };
// For a radio group, firstId to lastId is the group's contiguous id range, and the field's value
// is the offset of the checked button. The other kinds name a single control.
struct SettingField {
  FieldKind kind;
  int firstId;
  int lastId;
};
// Entry i describes field i of the record, so reading and saving both walk this order.
constexpr SettingField kSettingFields[] = {
    {FieldKind::kRadio, IDC_FPS30, IDC_FPS60},
    {FieldKind::kRadio, IDC_WINDOW640, IDC_FULLSCREEN},
    {FieldKind::kViewDistance, IDC_VIEW_DISTANCE, IDC_VIEW_DISTANCE},
    {FieldKind::kRadio, IDC_BGM_ON, IDC_BGM_OFF},
    {FieldKind::kSlider, IDC_BGM_VOLUME, IDC_BGM_VOLUME},
    {FieldKind::kRadio, IDC_SE_ON, IDC_SE_OFF},
    {FieldKind::kSlider, IDC_SE_VOLUME, IDC_SE_VOLUME},
    {FieldKind::kRadio, IDC_TEXT_ABOVE, IDC_ALPHABET_ABOVE},
};
constexpr size_t kSettingCount = std::size(kSettingFields);
// What the dialog shows without a file, as the fields it would read: 30 per second, a window
// of 800 x 600, view distance 4, music and sound effects on at 50, the sentence on top.
const char* const kDefaultFields[kSettingCount] = {"0", "1", "4", "0", "50", "0", "50", "0"};
// A record shorter than this gets the defaults first.
constexpr size_t kFullRecord = 29;

// The dialog has five rows of three radio buttons; the scroll bar chooses which kana rows they
// show.
constexpr int kShownRows = 5;
constexpr int kColumns = 3;

// Maps a shown row and column to its radio id. For example, row 2, column 1 gives 1100 + 6 + 1 =
// 1107.
int RadioId(int row, int column) { return IDC_ROMAJI_RADIO_FIRST + kColumns * row + column; }

// Sixteen characters hold any int with its sign and terminator.
std::string Decimal(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CQMLauncherDlg, CDialog)
  ON_WM_SYSCOMMAND()
  ON_WM_PAINT()
  ON_WM_QUERYDRAGICON()
  ON_BN_CLICKED(IDOK, &CQMLauncherDlg::OnBnClickedOk)
  ON_BN_CLICKED(IDC_SAVE, &CQMLauncherDlg::OnBnClickedSave)
  ON_NOTIFY(UDN_DELTAPOS, IDC_VIEW_SPIN, &CQMLauncherDlg::OnDeltaposViewSpin)
  ON_WM_VSCROLL()
END_MESSAGE_MAP()

CQMLauncherDlg::CQMLauncherDlg(CWnd* parent)
    : CDialog(IDD_LAUNCHER_DIALOG, parent), m_topRow(0), m_prevTopRow(0), m_viewDistance(0) {
  // Without an application object the icon stays null.
  m_hIcon = AfxGetApp() ? AfxGetApp()->LoadIcon(IDI_LAUNCHER) : nullptr;
}

CQMLauncherDlg::~CQMLauncherDlg() = default;

BOOL CQMLauncherDlg::OnInitDialog() {
  CDialog::OnInitDialog();

  char aboutMenu[256];
  // The about item is added to the system menu only when this string resource loads.
  if (LoadStringA(AfxGetInstanceHandle(), IDS_ABOUTBOX, aboutMenu, sizeof aboutMenu) > 0) {
    if (CMenu* systemMenu = GetSystemMenu(FALSE)) {
      systemMenu->AppendMenu(MF_SEPARATOR);
      systemMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, "バージョン情報 QMV2設定");
    }
  }
  SetIcon(m_hIcon, TRUE);
  SetIcon(m_hIcon, FALSE);

  // Started with a command line (always, from a desktop or a shell), the program works in the
  // bin folder below the current directory, where the game and Config.txt are.
  if (GetCommandLineA()[0] != '\0') {
    char current[4096];
    const DWORD length = GetCurrentDirectoryA(sizeof current, current);
    // GetCurrentDirectoryA returns 0 on failure and the needed size when the buffer is too small,
    // so either case leaves the directory unchanged. Otherwise, for example, C:\games becomes
    // C:\games\bin.
    if (length > 0 && length < sizeof current) SetCurrentDirectoryA((std::string(current) + "\\bin").c_str());
  }

  m_romajiChoice.clear();
  m_romajiSpellings.clear();
  m_romajiKana.clear();
  // Each table row becomes one kana label and its list of spellings, at matching indices.
  // ReadSettings needs these sizes to pad m_romajiChoice.
  for (const SelectableRomajiRow& row : kSelectableRomaji) {
    m_romajiKana.push_back(row.kana);
    m_romajiSpellings.emplace_back(row.spellings, row.spellings + row.spellingCount);
  }
  ReadSettings();

  // The edit is read-only, so only the spin arrows change the view distance.
  auto* distance = static_cast<CEdit*>(GetDlgItem(IDC_VIEW_DISTANCE));
  distance->SetReadOnly(TRUE);
  distance->SetMargins(17, 0);
  // Shows rows 0 to 4 with the loaded choices checked.
  ShowRomajiRows(0, 0);
  auto* scroll = static_cast<CScrollBar*>(GetDlgItem(IDC_ROMAJI_SCROLL));
  // The last top row is the kana count minus the five shown rows.
  scroll->SetScrollRange(0, static_cast<int>(m_romajiKana.size()) - kShownRows);
  m_topRow = m_prevTopRow = 0;
  scroll->SetScrollPos(0);
  return TRUE;
}

void CQMLauncherDlg::ReadSettings() {
  CCryptTextFile file;
  file.Load("Config.txt");
  std::vector<std::string>* fields = nullptr;
  // A return of 0 from ReadRecord is taken as a record read, with fields then pointing at its
  // fields.
  const bool haveRecord = file.is_open() && file.ReadRecord(&fields) == 0;
  // A missing or short record first gets the default settings and choice 0 for every kana row. The
  // record's own fields are then applied over them.
  if (!haveRecord || fields->size() < kFullRecord) {
    for (size_t i = 0; i < kSettingCount; ++i) ApplyField(i, kDefaultFields[i]);
    m_romajiChoice.assign(m_romajiKana.size(), 0);
  }
  if (haveRecord) {
    for (size_t i = 0; i < fields->size(); ++i) ApplyField(i, (*fields)[i]);
  }
  // Pads with choice 0, so every kana row has a choice even if the record held fewer.
  if (m_romajiChoice.size() < m_romajiKana.size()) m_romajiChoice.resize(m_romajiKana.size(), 0);
  file.Close();
}

void CQMLauncherDlg::ApplyField(size_t index, const std::string& field) {
  // Fields past the eight settings are appended in order as romaji choices.
  if (index >= kSettingCount) {
    m_romajiChoice.push_back(qm::ParseInt(field));
    return;
  }
  const SettingField& setting = kSettingFields[index];
  switch (setting.kind) {
    case FieldKind::kRadio: {
      // "0", "1", ... name the buttons of the group in order; anything else is the first.
      int checked = setting.firstId;
      for (int id = setting.firstId; id <= setting.lastId; ++id)
        if (field == Decimal(id - setting.firstId)) checked = id;
      // For example, in the screen group the field "2" checks IDC_WINDOW1024, while "7" or "x"
      // checks IDC_WINDOW640.
      CheckRadioButton(setting.firstId, setting.lastId, checked);
      break;
    }
    case FieldKind::kViewDistance:
      SetDlgItemText(IDC_VIEW_DISTANCE, field.c_str());
      // The text is shown as read; only the spin arrows later keep the number between 1 and 4.
      m_viewDistance = qm::ParseInt(field);
      break;
    case FieldKind::kSlider:
      static_cast<CSliderCtrl*>(GetDlgItem(setting.firstId))->SetPos(qm::ParseInt(field));
      break;
  }
}

// Rows outside the table are skipped, and a row with no checked button keeps its stored choice.
void CQMLauncherDlg::StoreShownChoices(int top) {
  for (int r = 0; r < kShownRows; ++r) {
    const size_t row = static_cast<size_t>(top + r);
    if (top + r < 0 || row >= m_romajiChoice.size()) continue;
    for (int c = 0; c < kColumns; ++c)
      if (IsDlgButtonChecked(RadioId(r, c)) == BST_CHECKED) m_romajiChoice[row] = c;
  }
}

void CQMLauncherDlg::ShowRomajiRows(int newTop, int oldTop) {
  // The rows leaving view are saved before the radios are reused for the new rows, so their checks
  // are not lost.
  StoreShownChoices(oldTop);
  for (int r = 0; r < kShownRows; ++r) {
    const int k = newTop + r;
    const bool inTable = k >= 0 && static_cast<size_t>(k) < m_romajiKana.size();
    SetDlgItemText(IDC_ROMAJI_LABEL_FIRST + r, inTable ? m_romajiKana[static_cast<size_t>(k)].c_str() : "");
    for (int c = 0; c < kColumns; ++c) {
      auto* radio = static_cast<CButton*>(GetDlgItem(RadioId(r, c)));
      // A column beyond a kana's spellings, or a row past the table, shows a blank, disabled
      // button.
      const bool has = inTable && static_cast<size_t>(c) < m_romajiSpellings[static_cast<size_t>(k)].size();
      radio->SetWindowText(has ? m_romajiSpellings[static_cast<size_t>(k)][static_cast<size_t>(c)].c_str() : "");
      radio->EnableWindow(has);
      radio->SetCheck(has && m_romajiChoice[static_cast<size_t>(k)] == c ? BST_CHECKED : BST_UNCHECKED);
    }
  }
}

void CQMLauncherDlg::OnVScroll(UINT code, UINT position, CScrollBar* scrollBar) {
  if (!scrollBar || scrollBar->GetDlgCtrlID() != IDC_ROMAJI_SCROLL) {
    CDialog::OnVScroll(code, position, scrollBar);
    return;
  }
  // The highest top row, so the last five kana fill the shown rows.
  const int last = static_cast<int>(m_romajiKana.size()) - kShownRows;
  auto up = [this](int rows) { m_topRow = std::max(m_topRow - rows, 0); };
  auto down = [this, last](int rows) { m_topRow = std::min(m_topRow + rows, last); };
  // Remembers the rows on show, so ShowRomajiRows can save their checks before redrawing.
  m_prevTopRow = m_topRow;
  switch (code) {
    case SB_LINEUP: up(1); break;
    case SB_LINEDOWN: down(1); break;
    // A page moves four rows, each step clamped. From top 10 with last 16, it goes to 13 and then
    // 14; from top 2 it stops at 0.
    case SB_PAGEUP: up(3); up(1); break;
    case SB_PAGEDOWN: down(3); down(1); break;
    case SB_THUMBPOSITION:
    // The thumb reports positions within the range set in OnInitDialog.
    case SB_THUMBTRACK: m_topRow = static_cast<int>(position); break;
    case SB_TOP: m_topRow = 0; break;
    case SB_BOTTOM: m_topRow = last; break;
    default: break;
  }
  scrollBar->SetScrollPos(m_topRow, TRUE);
  ShowRomajiRows(m_topRow, m_prevTopRow);
  CDialog::OnVScroll(code, position, scrollBar);
}

void CQMLauncherDlg::OnDeltaposViewSpin(NMHDR* notice, LRESULT* result) {
  const NMUPDOWN* upDown = reinterpret_cast<const NMUPDOWN*>(notice);
  bool changed = false;
  // The up arrow (delta -1) raises the distance while it is at most 3, and the down arrow lowers
  // it while it is at least 2, keeping the range 1 to 4.
  if (upDown->iDelta == -1 && m_viewDistance <= 3) {
    ++m_viewDistance;
    changed = true;
  } else if (upDown->iDelta == 1 && m_viewDistance >= 2) {
    --m_viewDistance;
    changed = true;
  }
  if (changed) SetDlgItemText(IDC_VIEW_DISTANCE, Decimal(m_viewDistance).c_str());
  *result = 0;
}

void CQMLauncherDlg::SaveSettings() {
  std::vector<std::string> record;
  for (const SettingField& setting : kSettingFields) {
    switch (setting.kind) {
      case FieldKind::kRadio:
        // Stores the checked button's offset within its group, the same numbering ApplyField
        // reads.
        record.push_back(Decimal(GetCheckedRadioButton(setting.firstId, setting.lastId) - setting.firstId));
        break;
      case FieldKind::kViewDistance: {
        char text[256];
        GetDlgItemText(IDC_VIEW_DISTANCE, text, sizeof text);
        // The edit's text is saved as shown, so a loaded value the arrows never touched is written
        // back unchanged.
        record.push_back(text);
        break;
      }
      case FieldKind::kSlider:
        record.push_back(Decimal(static_cast<CSliderCtrl*>(GetDlgItem(setting.firstId))->GetPos()));
        break;
    }
  }
  // The checks on the visible rows go into m_romajiChoice before the choices are appended.
  StoreShownChoices(m_topRow);
  for (int choice : m_romajiChoice) record.push_back(Decimal(choice));
  // Written whole or not at all: a failed save leaves the previous Config.txt as it was.
  ReplaceCryptFile("Config.txt", {record});
}

void CQMLauncherDlg::OnBnClickedOk() {
  // Saves before the game starts.
  SaveSettings();
  // The game in the working directory (the bin folder), without arguments; nobody waits for it.
  WinExec("QuillmarchV2.exe", SW_SHOWNORMAL);
  CDialog::OnOK();
}

void CQMLauncherDlg::OnBnClickedSave() { SaveSettings(); }

void CQMLauncherDlg::OnSysCommand(UINT id, LPARAM lParam) {
  // System commands use their low four bits themselves, so only the rest is compared.
  if ((id & 0xFFF0) == IDM_ABOUTBOX) {
    CAboutDlg about;
    about.DoModal();
  } else {
    CDialog::OnSysCommand(id, lParam);
  }
}

void CQMLauncherDlg::OnPaint() {
  if (IsIconic()) {
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    CRect client;
    GetClientRect(&client);
    // Centres the icon in the minimised client area; a 36-pixel width gives x = (36 - 32 + 1) / 2
    // = 2.
    const int x = (client.Width() - kIconSize + 1) / 2;
    const int y = (client.Height() - kIconSize + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
  } else {
    CDialog::OnPaint();
  }
}

// The same icon serves as the drag cursor of the minimised window.
HCURSOR CQMLauncherDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }
