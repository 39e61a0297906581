// The subset of the C++ class library the settings program is written against, over FLTK 1.3:
// the application object, modal dialogs built from resource templates with their message
// maps, the controls those dialogs hold, the system menu and painting. Text is CP932, as in
// the rest of the programs; it becomes UTF-8 only where FLTK draws it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/win32.h"

namespace qm::mfc {
struct WindowState;
struct MessageMap;
}  // namespace qm::mfc

using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LPRECT = RECT*;
struct HDC__;
using HDC = HDC__*;

#define afx_msg

enum : UINT {
  WM_PAINT = 0x000F,
  WM_ICONERASEBKGND = 0x0027,
  WM_QUERYDRAGICON = 0x0037,
  WM_NOTIFY = 0x004E,
  WM_INITDIALOG = 0x0110,
  WM_COMMAND = 0x0111,
  WM_SYSCOMMAND = 0x0112,
  WM_VSCROLL = 0x0115,
};

// Notification codes: BN_ in the high word of WM_COMMAND's wParam, UDN_ in NMHDR::code.
enum : UINT {
  BN_CLICKED = 0,
  UDN_DELTAPOS = 0xFFFFFD2Eu,  // UDN_FIRST - 1
};

// Scroll-bar codes of WM_VSCROLL.
enum : UINT {
  SB_LINEUP = 0,
  SB_LINEDOWN = 1,
  SB_PAGEUP = 2,
  SB_PAGEDOWN = 3,
  SB_THUMBPOSITION = 4,
  SB_THUMBTRACK = 5,
  SB_TOP = 6,
  SB_BOTTOM = 7,
  SB_ENDSCROLL = 8,
};

enum : UINT {
  SC_MINIMIZE = 0xF020,
  SC_CLOSE = 0xF060,
  MF_STRING = 0x0000,
  MF_BYPOSITION = 0x0400,
  MF_SEPARATOR = 0x0800,
  BST_UNCHECKED = 0,
  BST_CHECKED = 1,
  ICON_SMALL = 0,
  ICON_BIG = 1,
  ID_HELP = 0xE146,
};

enum {
  IDOK = 1,
  IDCANCEL = 2,
};

#define LOWORD(l) (static_cast<unsigned short>(static_cast<std::uintptr_t>(l) & 0xFFFF))
#define HIWORD(l) (static_cast<unsigned short>((static_cast<std::uintptr_t>(l) >> 16) & 0xFFFF))
#define MAKEWPARAM(lo, hi) \
  (static_cast<WPARAM>((static_cast<std::uint32_t>(lo) & 0xFFFF) | ((static_cast<std::uint32_t>(hi) & 0xFFFF) << 16)))

struct NMHDR {
  HWND hwndFrom = nullptr;
  UINT_PTR idFrom = 0;
  UINT code = 0;
};

struct NMUPDOWN {
  NMHDR hdr;
  int iPos = 0;
  int iDelta = 0;
};
using LPNMUPDOWN = NMUPDOWN*;

struct CRect : RECT {
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

// The process's command line as the entry point received it: the program path, then the
// arguments. Empty when no entry point ran (a dialog driven by tests).
LPCSTR GetCommandLineA();
// Copies string resource `id` of the program into `buffer`; returns its length, 0 when the
// program has no such string.
int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int bufferSize);

class CObject {
 public:
  virtual ~CObject() = default;
};

class CCmdTarget;
class CWnd;
class CScrollBar;

class CCmdTarget : public CObject {
 public:
  // The handlers of this class's message map, then of its bases' maps.
  virtual const qm::mfc::MessageMap* GetMessageMap() const;

 protected:
  static const qm::mfc::MessageMap* GetThisMessageMap();
};

namespace qm::mfc {

// The shape of a handler, by which the dispatcher calls it.
enum class Sig { kEnd, kVoid, kSysCommand, kQueryDragIcon, kNotify, kScroll };

// The handler, in the member that its shape names.
union Handler {
  void (CCmdTarget::*command)();
  void (CCmdTarget::*notify)(NMHDR*, LRESULT*);
  void (CWnd::*sysCommand)(UINT, LPARAM);
  HCURSOR (CWnd::*queryDragIcon)();
  void (CWnd::*scroll)(UINT, UINT, CScrollBar*);
};

struct MessageEntry {
  UINT message;
  UINT code;  // BN_ or UDN_ code for WM_COMMAND and WM_NOTIFY
  UINT id;    // control or command id for WM_COMMAND and WM_NOTIFY
  Sig sig;
  Handler handler;
};

struct MessageMap {
  const MessageMap* (*base)();
  const MessageEntry* entries;
};

}  // namespace qm::mfc

#define DECLARE_MESSAGE_MAP()                               \
 protected:                                                 \
  static const ::qm::mfc::MessageMap* GetThisMessageMap();  \
  const ::qm::mfc::MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                              \
  const ::qm::mfc::MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const ::qm::mfc::MessageMap* theClass::GetThisMessageMap() {                              \
    using ThisClass [[maybe_unused]] = theClass;                                            \
    using TheBaseClass = baseClass;                                                         \
    static const ::qm::mfc::MessageEntry entries[] = {
#define END_MESSAGE_MAP()                                                             \
  {0, 0, 0, ::qm::mfc::Sig::kEnd, {.command = nullptr}}                               \
  }                                                                                   \
  ;                                                                                   \
  static const ::qm::mfc::MessageMap map = {&TheBaseClass::GetThisMessageMap, entries}; \
  return &map;                                                                        \
  }

#define ON_COMMAND(id, memberFxn)                                           \
  {WM_COMMAND, BN_CLICKED, static_cast<UINT>(id), ::qm::mfc::Sig::kVoid, \
   {.command = static_cast<void (CCmdTarget::*)()>(memberFxn)}},
#define ON_BN_CLICKED(id, memberFxn) ON_COMMAND(id, memberFxn)
#define ON_NOTIFY(code, id, memberFxn)                                                   \
  {WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), ::qm::mfc::Sig::kNotify, \
   {.notify = static_cast<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(memberFxn)}},
#define ON_WM_SYSCOMMAND()                             \
  {WM_SYSCOMMAND, 0, 0, ::qm::mfc::Sig::kSysCommand, \
   {.sysCommand = static_cast<void (CWnd::*)(UINT, LPARAM)>(&ThisClass::OnSysCommand)}},
#define ON_WM_PAINT() \
  {WM_PAINT, 0, 0, ::qm::mfc::Sig::kVoid, {.command = static_cast<void (CCmdTarget::*)()>(&ThisClass::OnPaint)}},
#define ON_WM_QUERYDRAGICON()                                \
  {WM_QUERYDRAGICON, 0, 0, ::qm::mfc::Sig::kQueryDragIcon, \
   {.queryDragIcon = static_cast<HCURSOR (CWnd::*)()>(&ThisClass::OnQueryDragIcon)}},
#define ON_WM_VSCROLL()                        \
  {WM_VSCROLL, 0, 0, ::qm::mfc::Sig::kScroll, \
   {.scroll = static_cast<void (CWnd::*)(UINT, UINT, CScrollBar*)>(&ThisClass::OnVScroll)}},

class CMenu;
class CDC;

class CWnd : public CCmdTarget {
 public:
  CWnd();
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = nullptr;

  // The class object of a window handle that belongs to a dialog that is open, or null.
  static CWnd* FromHandle(HWND window);

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

  void SetWindowText(LPCSTR text);
  int GetWindowText(LPSTR buffer, int bufferSize) const;
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsWindowEnabled() const;
  int GetDlgCtrlID() const;
  BOOL IsIconic() const;
  void GetClientRect(LPRECT rect) const;
  HICON SetIcon(HICON icon, BOOL bigIcon);
  CMenu* GetSystemMenu(BOOL revert);

  CWnd* GetDlgItem(int id) const;
  void SetDlgItemText(int id, LPCSTR text);
  int GetDlgItemText(int id, LPSTR buffer, int bufferSize) const;
  void CheckRadioButton(int firstId, int lastId, int checkId);
  // The checked button among firstId to lastId, 0 when none is checked.
  int GetCheckedRadioButton(int firstId, int lastId) const;
  UINT IsDlgButtonChecked(int id) const;

  // The stand-in's record of the window: set when the dialog that holds it is created.
  qm::mfc::WindowState* State() const { return m_state; }
  void AttachState(qm::mfc::WindowState* state);

 protected:
  // Runs the message through the message maps; false when no entry handles it.
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // What the window does with a message that no handler takes.
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The default handling of the message being handled.
  LRESULT Default();

  afx_msg void OnSysCommand(UINT id, LPARAM lParam);
  afx_msg void OnPaint();
  afx_msg HCURSOR OnQueryDragIcon();
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* scrollBar);


 private:
  qm::mfc::WindowState* m_state = nullptr;
  struct CurrentMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  std::vector<CurrentMessage> m_messages;
};

class CButton : public CWnd {
 public:
  void SetCheck(int check);
  int GetCheck() const;
};

class CStatic : public CWnd {};

class CEdit : public CWnd {
 public:
  BOOL SetReadOnly(BOOL readOnly = TRUE);
  void SetMargins(UINT left, UINT right);
};

class CSliderCtrl : public CWnd {
 public:
  void SetRange(int minimum, int maximum, BOOL redraw = FALSE);
  void SetPos(int position);
  int GetPos() const;
};

class CSpinButtonCtrl : public CWnd {};

class CScrollBar : public CWnd {
 public:
  void SetScrollRange(int minimum, int maximum, BOOL redraw = TRUE);
  int SetScrollPos(int position, BOOL redraw = TRUE);
  int GetScrollPos() const;
};

class CMenu : public CObject {
 public:
  BOOL AppendMenu(UINT flags, UINT_PTR id = 0, LPCSTR text = nullptr);
  int GetMenuItemCount() const;
  // The command id of item `position`; 0 for a separator.
  UINT GetMenuItemID(int position) const;
  int GetMenuString(UINT position, LPSTR buffer, int bufferSize, UINT flags) const;

 private:
  struct Item {
    UINT flags;
    UINT id;
    std::string text;
  };
  std::vector<Item> m_items;
};

class CDC : public CObject {
 public:
  HDC GetSafeHdc() const { return m_hDC; }
  BOOL DrawIcon(int x, int y, HICON icon);

 protected:
  HDC m_hDC = nullptr;
  CWnd* m_window = nullptr;
};

// The drawing context of one WM_PAINT.
class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* window);
};

class CDialog : public CWnd {
 public:
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);
  ~CDialog() override;

  // Creates the dialog from its template, runs it until EndDialog and returns the value
  // passed to EndDialog; -1 when the template is missing.
  virtual INT_PTR DoModal();
  virtual BOOL OnInitDialog();
  void EndDialog(int result);

  UINT TemplateId() const { return m_templateId; }

 protected:
  virtual void OnOK();
  virtual void OnCancel();
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  DECLARE_MESSAGE_MAP()

 private:
  UINT m_templateId;
  CWnd* m_parent;
  std::unique_ptr<qm::mfc::WindowState> m_ownState;
};

class CWinApp : public CCmdTarget {
 public:
  explicit CWinApp(LPCSTR appName = nullptr);
  ~CWinApp() override;
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  virtual BOOL InitInstance();
  virtual int ExitInstance();
  // Icon resource `id` of the program; null when it has none.
  HICON LoadIcon(UINT id) const;
  // The help command: the program ships no help file, so there is nothing to show.
  afx_msg void OnHelp();

  CWnd* m_pMainWnd = nullptr;

  DECLARE_MESSAGE_MAP()
};

class CWinAppEx : public CWinApp {
 public:
  explicit CWinAppEx(LPCSTR appName = nullptr) : CWinApp(appName) {}
};

CWinApp* AfxGetApp();
HINSTANCE AfxGetInstanceHandle();
// Controls hosted from other components: this program hosts none, so there is nothing to set up.
void AfxEnableControlContainer();
