/*
 * Lets a test script drive a modal dialog with no window on screen. ScopedHeadlessDialogs installs
 * a script for its lifetime, and CDialog::DoModal, finding it through CurrentHeadlessScript, runs
 * it with a DialogDriver over the dialog instead of showing a view. The driver's actions hand a
 * control's WindowState to the same handlers the on-screen window uses for keys and trackbars, or
 * send messages to the dialog, and its queries read that state back. Controls are found by id
 * among the dialog state's children, and an unknown id throws std::out_of_range.
 */
#include "platform/mfc/dialog_driver.h"

#include <stdexcept>

#include "platform/mfc/dialog_view.h"
#include "platform/mfc/window_state.h"

namespace qm::mfc {
namespace {

// The innermost installed script; null when dialogs run on screen.
HeadlessScript* g_script = nullptr;

}  // namespace

HeadlessScript* CurrentHeadlessScript() { return g_script; }

ScopedHeadlessDialogs::ScopedHeadlessDialogs(HeadlessScript script)
    : script_(std::move(script)), previous_(g_script) {
  // Points at this object's own copy of the script and remembers the pointer it hides, so scopes
  // nest; they must end in the reverse order of their start for the destructor to restore the
  // right one.
  g_script = &script_;
}

ScopedHeadlessDialogs::~ScopedHeadlessDialogs() { g_script = previous_; }

DialogDriver::DialogDriver(CDialog& dialog) : dialog_(dialog) {}

int DialogDriver::TemplateId() const { return static_cast<int>(dialog_.TemplateId()); }

WindowState& DialogDriver::Control(int id) const {
  WindowState* child = dialog_.State() ? dialog_.State()->Child(id) : nullptr;
  // An id the dialog lacks is a script error, reported as an exception rather than as a bad
  // reference.
  if (!child) throw std::out_of_range("the dialog has no control " + std::to_string(id));
  return *child;
}

void DialogDriver::Click(int id) { ClickButton(Control(id)); }
void DialogDriver::Scroll(int scrollBarId, UINT code, int thumbPosition) {
  ScrollAction(Control(scrollBarId), code, thumbPosition);
}
void DialogDriver::Spin(int upDownId, bool up) { UpDownArrow(Control(upDownId), up); }
void DialogDriver::SetTrackbar(int id, int position) { SetTrackbarByUser(Control(id), position); }
// Goes through the dialog's message handling: CDialog::DefWindowProc turns SC_CLOSE into WM_CLOSE
// and that into an IDCANCEL click, unless the program handles them first.
void DialogDriver::SystemCommand(UINT id) { dialog_.SendMessage(WM_SYSCOMMAND, id, 0); }
void DialogDriver::CloseBox() { SystemCommand(SC_CLOSE); }
// Enter acts on the control that focusId names. Enter, Escape, FocusId, Ended and Result
// dereference the dialog's state, so they are for use only inside DoModal, while the state is
// attached.
void DialogDriver::Enter() { EnterKey(*dialog_.State(), FocusId()); }
void DialogDriver::Escape() { EscapeKey(*dialog_.State()); }

bool DialogDriver::Checked(int id) const { return Control(id).checked; }
bool DialogDriver::Enabled(int id) const { return Control(id).enabled; }
bool DialogDriver::ReadOnly(int id) const { return Control(id).readOnly; }
std::string DialogDriver::Text(int id) const { return Control(id).text; }
int DialogDriver::Position(int id) const { return Control(id).pos; }
int DialogDriver::MarginLeft(int id) const { return Control(id).marginLeft; }
int DialogDriver::MarginRight(int id) const { return Control(id).marginRight; }
int DialogDriver::FocusId() const { return dialog_.State()->focusId; }
// Pixel rectangle of a control of any template, without running the dialog; an unknown dialog or
// control gives an empty RECT. Measuring the font opens the display, so this needs one.
RECT ControlPixels(int dialogId, int controlId) {
  const DialogTemplate* dialog = FindDialogTemplate(dialogId);
  if (!dialog) return RECT{};
  for (const ControlTemplate& c : dialog->controls) {
    if (c.id == controlId)
      return MapDialogRect(DialogView::MeasureBaseUnits(*dialog), c.x, c.y, c.cx, c.cy);
  }
  return RECT{};
}

bool DialogDriver::Ended() const { return dialog_.State()->ended; }
int DialogDriver::Result() const { return dialog_.State()->result; }

}  // namespace qm::mfc
