// The settings program's application object.
#pragma once

#include "platform/mfc/mfc.h"

class CQMLauncherApp : public CWinAppEx {
 public:
  CQMLauncherApp();
  ~CQMLauncherApp() override;
  // Runs the settings dialog; returns FALSE, so the program ends when the dialog closes.
  BOOL InitInstance() override;

  DECLARE_MESSAGE_MAP()
};

extern CQMLauncherApp g_App;
