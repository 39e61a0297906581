// The about box, opened from the settings dialog's system menu.
#pragma once

#include "platform/mfc/mfc.h"

class CAboutDlg : public CDialog {
 public:
  CAboutDlg();
  ~CAboutDlg() override;

  DECLARE_MESSAGE_MAP()
};
