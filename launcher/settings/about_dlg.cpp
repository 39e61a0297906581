/*
 * The about box, a plain dialog made from the IDD_ABOUTBOX template.
 */
#include "launcher/settings/about_dlg.h"

#include "launcher/settings/resource.h"

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}
CAboutDlg::~CAboutDlg() = default;
