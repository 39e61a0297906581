/*
 * The settings program's application object. Its InitInstance runs the settings dialog modally and
 * then ends the program.
 */
#include "launcher/settings/qm_launcher_app.h"

#include "launcher/settings/qm_launcher_dlg.h"

CQMLauncherApp g_App;

BEGIN_MESSAGE_MAP(CQMLauncherApp, CWinAppEx)
  ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

CQMLauncherApp::CQMLauncherApp() = default;
CQMLauncherApp::~CQMLauncherApp() = default;

BOOL CQMLauncherApp::InitInstance() {
  CWinAppEx::InitInstance();
  AfxEnableControlContainer();
  CQMLauncherDlg dialog;
  // The dialog is the main window only while DoModal runs, because the object is destroyed when
  // InitInstance returns.
  m_pMainWnd = &dialog;
  dialog.DoModal();
  m_pMainWnd = nullptr;
  return FALSE;
}
