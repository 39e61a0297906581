// Windows and their message maps: dispatch to the handlers, the default handling, and the
// calls on a window or on the controls of a dialog.
#include <algorithm>
#include <cstring>

#include "platform/mfc/dialog_view.h"
#include "platform/mfc/window_state.h"

// Root of every map chain. Its base is null, so FindEntry stops here, and its only entry is the
// kEnd marker, so it matches no message.
const qm::mfc::MessageMap* CCmdTarget::GetThisMessageMap() {
  static const qm::mfc::MessageEntry entries[] = {{0, 0, 0, qm::mfc::Sig::kEnd, {.command = nullptr}}};
  static const qm::mfc::MessageMap map = {nullptr, entries};
  return &map;
}

const qm::mfc::MessageMap* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

namespace {

// The entry of the map chain that handles the message, or null.
const qm::mfc::MessageEntry* FindEntry(const qm::mfc::MessageMap* map, UINT message, UINT code, UINT id) {
  // For WM_COMMAND and WM_NOTIFY, an entry must also match the notification code and control id.
  // Every other message matches on the message number alone.
  const bool addressed = message == WM_COMMAND || message == WM_NOTIFY;
  // Walks from the most derived map through its bases and returns the first match, so an entry in
  // a derived map hides one for the same message in a base map.
  for (; map; map = map->base ? map->base() : nullptr) {
    for (const qm::mfc::MessageEntry* e = map->entries; e->sig != qm::mfc::Sig::kEnd; ++e) {
      if (e->message != message) continue;
      if (addressed && (e->code != code || e->id != id)) continue;
      return e;
    }
  }
  return nullptr;
}

// Copies at most bufferSize - 1 bytes and always terminates. *length gets the count without the
// terminator: "Hello" into a buffer of 4 gives "Hel" and 3. A null buffer or a size of 0 or less
// writes nothing and leaves 0.
void CopyText(const std::string& text, LPSTR buffer, int bufferSize, int* length) {
  *length = 0;
  if (!buffer || bufferSize <= 0) return;
  *length = std::min<int>(static_cast<int>(text.size()), bufferSize - 1);
  std::memcpy(buffer, text.data(), static_cast<size_t>(*length));
  buffer[*length] = '\0';
}

}  // namespace

CWnd::CWnd() = default;
CWnd::~CWnd() = default;

// The handle is made from the state, so FromHandle can turn it back into the state and then into
// this window through state->wnd.
void CWnd::AttachState(qm::mfc::WindowState* state) {
  m_state = state;
  m_hWnd = qm::mfc::ToHandle(state);
}

CWnd* CWnd::FromHandle(HWND window) {
  qm::mfc::WindowState* state = qm::mfc::FromHandleState(window);
  return state ? state->wnd : nullptr;
}

// The message is pushed before dispatch so that Default(), called from inside a handler, can pass
// the same message on to DefWindowProc. Nested sends stack up and unwind in order.
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  m_messages.push_back({message, wParam, lParam});
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  m_messages.pop_back();
  return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  using qm::mfc::Sig;
  // For WM_COMMAND the code and id are the high and low words of wParam. For WM_NOTIFY they come
  // from the NMHDR that lParam must point to.
  UINT code = 0, id = 0;
  if (message == WM_COMMAND) {
    code = HIWORD(wParam);
    id = LOWORD(wParam);
  } else if (message == WM_NOTIFY) {
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    code = header->code;
    id = static_cast<UINT>(header->idFrom);
  }
  const qm::mfc::MessageEntry* entry = FindEntry(GetMessageMap(), message, code, id);
  // Only commands fall back to the application's map, and that handler runs on the application
  // object rather than on this window.
  if (!entry && message == WM_COMMAND) {
    // Commands the window does not handle go on to the application object.
    if (CWinApp* app = AfxGetApp()) {
      entry = FindEntry(static_cast<const CCmdTarget*>(app)->GetMessageMap(), message, code, id);
      if (entry) {
        (app->*entry->handler.command)();
        *result = 0;
        return TRUE;
      }
    }
  }
  if (!entry) return FALSE;
  *result = 0;
  // The result stays 0 unless the entry is a drag-icon query, which returns the icon, or a notify
  // handler, which writes through result.
  switch (entry->sig) {
    case Sig::kVoid:
      (this->*entry->handler.command)();
      break;
    case Sig::kSysCommand:
      (this->*entry->handler.sysCommand)(static_cast<UINT>(wParam), lParam);
      break;
    case Sig::kQueryDragIcon:
      *result = reinterpret_cast<LRESULT>((this->*entry->handler.queryDragIcon)());
      break;
    case Sig::kNotify:
      (this->*entry->handler.notify)(reinterpret_cast<NMHDR*>(lParam), result);
      break;
    case Sig::kScroll:
      (this->*entry->handler.scroll)(LOWORD(wParam), HIWORD(wParam),
                                     dynamic_cast<CScrollBar*>(FromHandle(reinterpret_cast<HWND>(lParam))));
      break;
    case Sig::kEnd:
      return FALSE;
  }
  return TRUE;
}

// Only painting and icon-background erasing have default work, and only for a window with a view.
// Every message returns 0.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM, LPARAM) {
  if (message == WM_PAINT && m_state && m_state->view) m_state->view->PaintControls();
  if (message == WM_ICONERASEBKGND && m_state && m_state->view) m_state->view->EraseBackground();
  return 0;
}

// Forwards the message currently being sent, the top of m_messages. It returns 0 when no message
// is in progress.
LRESULT CWnd::Default() {
  if (m_messages.empty()) return 0;
  const CurrentMessage m = m_messages.back();
  return DefWindowProc(m.message, m.wParam, m.lParam);
}

// These base handlers just run the default processing of the current message. A map entry that
// reaches them acts like an unhandled message, except that OnWndMsg still reports TRUE.
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnPaint() { Default(); }
HCURSOR CWnd::OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(Default()); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }

void CWnd::SetWindowText(LPCSTR text) {
  if (!m_state) return;
  // A null text is stored as an empty string. Changed() is called after every update.
  m_state->text = text ? text : "";
  m_state->Changed();
}

int CWnd::GetWindowText(LPSTR buffer, int bufferSize) const {
  int length = 0;
  CopyText(m_state ? m_state->text : std::string(), buffer, bufferSize, &length);
  return length;
}

// As in Win32, the return value says whether the window was disabled before the call, not whether
// it is enabled now.
BOOL CWnd::EnableWindow(BOOL enable) {
  if (!m_state) return FALSE;
  const BOOL wasDisabled = !m_state->enabled;
  m_state->enabled = enable != FALSE;
  m_state->Changed();
  return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const { return m_state && m_state->enabled; }

int CWnd::GetDlgCtrlID() const { return m_state ? m_state->Id() : 0; }

BOOL CWnd::IsIconic() const { return m_state && m_state->view && m_state->view->Iconic(); }

void CWnd::GetClientRect(LPRECT rect) const {
  *rect = RECT{};
  if (m_state && m_state->view) *rect = m_state->view->ClientRect();
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon) {
  if (!m_state) return nullptr;
  // Two slots: the big icon and the small one. The icon that was there before is returned.
  HICON& slot = m_state->icons[bigIcon ? ICON_BIG : ICON_SMALL];
  HICON previous = slot;
  slot = icon;
  m_state->Changed();
  return previous;
}

CMenu* CWnd::GetSystemMenu(BOOL) { return m_state ? &m_state->systemMenu : nullptr; }

// The control is found by id among this window's children. The result is null for a detached
// window or an unknown id.
CWnd* CWnd::GetDlgItem(int id) const {
  qm::mfc::WindowState* child = m_state ? m_state->Child(id) : nullptr;
  return child ? child->wnd : nullptr;
}

void CWnd::SetDlgItemText(int id, LPCSTR text) {
  if (CWnd* item = GetDlgItem(id)) item->SetWindowText(text);
}

// With no control of that id, the buffer is still set to an empty string when it has room.
int CWnd::GetDlgItemText(int id, LPSTR buffer, int bufferSize) const {
  if (CWnd* item = GetDlgItem(id)) return item->GetWindowText(buffer, bufferSize);
  if (buffer && bufferSize > 0) buffer[0] = '\0';
  return 0;
}

// Over the inclusive id range, only checkId ends up checked and every other existing child is
// cleared. Missing ids are skipped, and a checkId outside the range clears them all.
void CWnd::CheckRadioButton(int firstId, int lastId, int checkId) {
  for (int id = firstId; id <= lastId; ++id) {
    if (qm::mfc::WindowState* child = m_state ? m_state->Child(id) : nullptr) {
      child->checked = id == checkId;
      child->Changed();
    }
  }
}

// Returns the lowest checked id in the range, or 0 when none is checked.
int CWnd::GetCheckedRadioButton(int firstId, int lastId) const {
  for (int id = firstId; id <= lastId; ++id) {
    if (IsDlgButtonChecked(id)) return id;
  }
  return 0;
}

UINT CWnd::IsDlgButtonChecked(int id) const {
  qm::mfc::WindowState* child = m_state ? m_state->Child(id) : nullptr;
  return child && child->checked ? BST_CHECKED : BST_UNCHECKED;
}
