/*
 * Holds the dialog's record logic: looking up children and radio groups, and turning user input
 * into the window messages the dialog's CWnd receives. It also maps dialog units to pixels and
 * implements the class-library calls that edit a control's record. Every setter changes the record
 * first and then calls Changed, which hands the control to the dialog's view if one exists, so
 * records work without a screen. Window handles are simply record addresses cast to HWND.
 */
#include "platform/mfc/window_state.h"

#include <algorithm>

#include "platform/mfc/dialog_view.h"

namespace qm::mfc {

// A linear search in child order; id -1 is never matched.
WindowState* WindowState::Child(int id) const {
  for (const auto& child : children)
    if (child->Id() == id && id != -1) return child.get();
  return nullptr;
}

// A child that is not found gives an empty group. Otherwise the search walks back to the nearest
// child with kGroup (or the first child) and forward up to the next kGroup: with styles G,-,-,G,-
// child 2 gives children 0 to 2.
std::vector<WindowState*> WindowState::GroupOf(const WindowState* child) const {
  size_t at = 0;
  while (at < children.size() && children[at].get() != child) ++at;
  if (at == children.size()) return {};
  size_t first = at;
  while (first > 0 && !(children[first]->control->style & kGroup)) --first;
  std::vector<WindowState*> group{children[first].get()};
  for (size_t i = first + 1; i < children.size() && !(children[i]->control->style & kGroup); ++i)
    group.push_back(children[i].get());
  return group;
}

void WindowState::Changed() {
  // A control reports to its parent's view, the dialog to its own; with no view nothing happens.
  WindowState* dialogState = parent ? parent : this;
  if (dialogState->view) dialogState->view->Sync(*this);
}

// The handle is the record's address, so FromHandleState undoes ToHandle exactly.
HWND ToHandle(WindowState* state) { return reinterpret_cast<HWND>(state); }
WindowState* FromHandleState(HWND window) { return reinterpret_cast<WindowState*>(window); }

void ClickButton(WindowState& control) {
  const ControlType type = control.Type();
  // Clicks on disabled controls, on the dialog itself and on types other than push and auto radio
  // buttons send nothing.
  if (!control.enabled || !control.parent) return;
  if (type != ControlType::kPushButton && type != ControlType::kDefPushButton && type != ControlType::kAutoRadio)
    return;
  if (type == ControlType::kAutoRadio) {
    // Only auto radio members change, each one redrawn; any other control type in the group is
    // skipped.
    for (WindowState* member : control.parent->GroupOf(&control)) {
      if (member->control->type != ControlType::kAutoRadio) continue;
      member->checked = member == &control;
      member->Changed();
    }
  }
  control.parent->wnd->SendMessage(WM_COMMAND, MAKEWPARAM(control.Id(), BN_CLICKED),
                                   reinterpret_cast<LPARAM>(ToHandle(&control)));
}

void ScrollAction(WindowState& bar, UINT code, int thumbPosition) {
  if (!bar.parent || bar.Type() != ControlType::kVScrollBar) return;
  // The scroll code goes in the low word of wParam and the thumb position in the high word.
  bar.parent->wnd->SendMessage(WM_VSCROLL, MAKEWPARAM(code, thumbPosition), reinterpret_cast<LPARAM>(ToHandle(&bar)));
}

void UpDownArrow(WindowState& upDown, bool up) {
  if (!upDown.parent || upDown.Type() != ControlType::kUpDown) return;
  // The up arrow moves toward the upper end of the range, whichever way the range runs.
  const int toUpper = upDown.rangeMax < upDown.rangeMin ? -1 : 1;
  NMUPDOWN notice;
  notice.hdr.hwndFrom = ToHandle(&upDown);
  notice.hdr.idFrom = static_cast<UINT_PTR>(upDown.Id());
  notice.hdr.code = UDN_DELTAPOS;
  notice.iPos = upDown.pos;
  notice.iDelta = up ? toUpper : -toUpper;
  // A nonzero reply from the dialog refuses the step and leaves the position unchanged.
  const LRESULT refused = upDown.parent->wnd->SendMessage(WM_NOTIFY, static_cast<WPARAM>(upDown.Id()),
                                                         reinterpret_cast<LPARAM>(&notice.hdr));
  if (refused) return;
  // The position is clamped between the ends whichever way the range runs: in the default range,
  // pos 0 with the down arrow gives delta +1 and pos 1.
  const int low = std::min(upDown.rangeMin, upDown.rangeMax);
  const int high = std::max(upDown.rangeMin, upDown.rangeMax);
  upDown.pos = std::clamp(upDown.pos + notice.iDelta, low, high);
}

void SetTrackbarByUser(WindowState& trackbar, int position) {
  // SetRangeOf keeps rangeMax at least rangeMin, as std::clamp requires.
  trackbar.pos = std::clamp(position, trackbar.rangeMin, trackbar.rangeMax);
  trackbar.Changed();
}

void EnterKey(WindowState& dialog, int focusedId) {
  // A focused push button is clicked; otherwise the IDOK child is clicked, and if there is none,
  // BN_CLICKED for IDOK goes out with no control handle.
  WindowState* focused = dialog.Child(focusedId);
  const bool onButton = focused && (focused->Type() == ControlType::kPushButton ||
                                    focused->Type() == ControlType::kDefPushButton);
  WindowState* target = onButton ? focused : dialog.Child(IDOK);
  if (target) {
    ClickButton(*target);
  } else {
    dialog.wnd->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  }
}

void EscapeKey(WindowState& dialog) { dialog.wnd->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }

namespace {

// a * b / c rounded to the nearest whole number, as the system's MulDiv rounds.
int MulDiv(int a, int b, int c) {
  // The 64-bit product cannot overflow, and half of c is added away from zero: MulDiv(3,7,4) gives
  // 23/4 = 5 and MulDiv(-3,7,4) gives -23/4 = -5.
  const long long product = static_cast<long long>(a) * b;
  const long long half = c / 2;
  return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

}  // namespace

RECT MapDialogRect(const BaseUnits& units, int x, int y, int cx, int cy) {
  RECT r;
  // Horizontal dialog units are quarters of the base width and vertical ones are eighths of the
  // height. Right and bottom map x+cx and y+cy, so rectangles that touch in dialog units touch in
  // pixels; base cx 6 maps x = 10 to 15.
  r.left = MulDiv(x, units.cx, 4);
  r.top = MulDiv(y, units.cy, 8);
  r.right = MulDiv(x + cx, units.cx, 4);
  r.bottom = MulDiv(y + cy, units.cy, 8);
  return r;
}

}  // namespace qm::mfc

void CButton::SetCheck(int check) {
  if (!State()) return;
  // Any value other than BST_CHECKED unchecks.
  State()->checked = check == BST_CHECKED;
  State()->Changed();
}

int CButton::GetCheck() const { return State() && State()->checked ? BST_CHECKED : BST_UNCHECKED; }

BOOL CEdit::SetReadOnly(BOOL readOnly) {
  if (!State()) return FALSE;
  State()->readOnly = readOnly != FALSE;
  State()->Changed();
  return TRUE;
}

void CEdit::SetMargins(UINT left, UINT right) {
  if (!State()) return;
  State()->marginLeft = static_cast<int>(left);
  State()->marginRight = static_cast<int>(right);
  State()->Changed();
}

namespace {

// A trackbar's or scroll bar's range; the position moves into it.
void SetRangeOf(qm::mfc::WindowState* state, int minimum, int maximum) {
  if (!state) return;
  state->rangeMin = minimum;
  // A maximum below the minimum collapses the range to the minimum: (10, 5) gives 10..10 and moves
  // pos to 10.
  state->rangeMax = std::max(minimum, maximum);
  state->pos = std::clamp(state->pos, state->rangeMin, state->rangeMax);
  state->Changed();
}

}  // namespace

void CSliderCtrl::SetRange(int minimum, int maximum, BOOL) { SetRangeOf(State(), minimum, maximum); }

void CSliderCtrl::SetPos(int position) {
  if (State()) qm::mfc::SetTrackbarByUser(*State(), position);
}

int CSliderCtrl::GetPos() const { return State() ? State()->pos : 0; }

void CScrollBar::SetScrollRange(int minimum, int maximum, BOOL) { SetRangeOf(State(), minimum, maximum); }

// Returns the previous position; the redraw flag is ignored, since Changed always updates the
// view.
int CScrollBar::SetScrollPos(int position, BOOL) {
  if (!State()) return 0;
  const int previous = State()->pos;
  State()->pos = std::clamp(position, State()->rangeMin, State()->rangeMax);
  State()->Changed();
  return previous;
}

int CScrollBar::GetScrollPos() const { return State() ? State()->pos : 0; }

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, LPCSTR text) {
  // Separators store id 0, and a null text is stored as empty.
  m_items.push_back({flags, (flags & MF_SEPARATOR) ? 0u : static_cast<UINT>(id), text ? text : ""});
  return TRUE;
}

int CMenu::GetMenuItemCount() const { return static_cast<int>(m_items.size()); }

UINT CMenu::GetMenuItemID(int position) const {
  // Out-of-range positions return (UINT)-1.
  if (position < 0 || position >= GetMenuItemCount()) return static_cast<UINT>(-1);
  return m_items[static_cast<size_t>(position)].id;
}

// Position is an index into the items, and the flags are ignored. The text is cut to bufferSize-1
// bytes and always terminated, and the copied length is returned.
int CMenu::GetMenuString(UINT position, LPSTR buffer, int bufferSize, UINT) const {
  if (!buffer || bufferSize <= 0) return 0;
  buffer[0] = '\0';
  if (position >= m_items.size()) return 0;
  const std::string& text = m_items[position].text;
  const int length = std::min<int>(static_cast<int>(text.size()), bufferSize - 1);
  text.copy(buffer, static_cast<size_t>(length));
  buffer[length] = '\0';
  return length;
}
