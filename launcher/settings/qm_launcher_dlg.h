// The settings dialog: frame rate, screen, view distance, music and sound effects, the text
// on top while typing and the romaji spellings, read from and written to Config.txt.
#pragma once

#include <string>
#include <vector>

#include "platform/mfc/mfc.h"

class CQMLauncherDlg : public CDialog {
 public:
  explicit CQMLauncherDlg(CWnd* parent = nullptr);
  ~CQMLauncherDlg() override;

 protected:
  BOOL OnInitDialog() override;

  afx_msg void OnSysCommand(UINT id, LPARAM lParam);
  afx_msg void OnPaint();
  afx_msg HCURSOR OnQueryDragIcon();
  afx_msg void OnBnClickedOk();
  afx_msg void OnBnClickedSave();
  afx_msg void OnDeltaposViewSpin(NMHDR* notice, LRESULT* result);
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* scrollBar);

  DECLARE_MESSAGE_MAP()

 private:
  // Reads Config.txt into the controls and m_romajiChoice.
  void ReadSettings();
  void ApplyField(size_t index, const std::string& field);
  // The spelling checked in each shown row goes into m_romajiChoice from row `top` on.
  void StoreShownChoices(int top);
  void ShowRomajiRows(int newTop, int oldTop);
  void SaveSettings();

  HICON m_hIcon;
  std::vector<int> m_romajiChoice;
  std::vector<std::vector<std::string>> m_romajiSpellings;
  std::vector<std::string> m_romajiKana;
  int m_topRow;
  int m_prevTopRow;
  int m_viewDistance;
};
