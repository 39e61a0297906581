// What the class library keeps of a dialog and its controls, apart from any window on the
// screen: the dialog runs on this record, and the FLTK view (when there is one) shows it.
#pragma once

#include "platform/internal.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/mfc/mfc.h"
#include "platform/mfc/resource_script.h"

struct HICON__ {
  int width = 0;
  int height = 0;
  void* image = nullptr;  // the decoded picture (Fl_RGB_Image), owned by the icon registry
};

namespace qm::mfc {

class DialogView;

struct WindowState {
  const ControlTemplate* control = nullptr;  // null for the dialog itself
  const DialogTemplate* dialog = nullptr;    // the dialog's template (also set on controls)
  WindowState* parent = nullptr;
  CWnd* wnd = nullptr;  // the class object the program sees

  std::string text;  // caption or edit text, CP932
  bool checked = false;
  bool enabled = true;
  bool readOnly = false;
  int marginLeft = 0, marginRight = 0;
  // Trackbar and scroll bar: range and position. Up-down: the default range runs from 100
  // (lower) to 0 (upper), so that its up arrow moves toward 0.
  int rangeMin = 0, rangeMax = 100, pos = 0;

  // The dialog only.
  std::vector<std::unique_ptr<WindowState>> children;
  std::vector<std::unique_ptr<CWnd>> childObjects;
  CMenu systemMenu;
  HICON icons[2] = {nullptr, nullptr};  // ICON_SMALL, ICON_BIG
  int focusId = 0;
  bool ended = false;
  int result = 0;
  DialogView* view = nullptr;

  int Id() const { return control ? control->id : 0; }
  ControlType Type() const { return control->type; }
  WindowState* Child(int id) const;
  // Every child of the radio group that holds `child`, from its group's first control to the
  // control before the next group's.
  std::vector<WindowState*> GroupOf(const WindowState* child) const;
  // Tells the view that the control changed.
  void Changed();
};

HWND ToHandle(WindowState* state);
WindowState* FromHandleState(HWND window);

// Input, as the control's window would turn it into messages; both the FLTK view and the
// dialog driver of the tests go through these.
// A click on a button: an auto radio button checks itself and unchecks the rest of its
// group, then the dialog gets BN_CLICKED. Disabled controls take no clicks.
void ClickButton(WindowState& control);
// A scroll action on a scroll bar: WM_VSCROLL to the dialog.
void ScrollAction(WindowState& bar, UINT code, int thumbPosition);
// An arrow of an up-down control: UDN_DELTAPOS to the dialog, then the control's own
// position moves unless the dialog refused it.
void UpDownArrow(WindowState& upDown, bool up);
// The trackbar's thumb moved by the user.
void SetTrackbarByUser(WindowState& trackbar, int position);
// Enter: the focused push button, else IDOK. Escape: IDCANCEL.
void EnterKey(WindowState& dialog, int focusedId);
void EscapeKey(WindowState& dialog);

// The dialog's base units, from its font: average character width and character height in
// pixels; and a rectangle in dialog units mapped to pixels with them.
struct BaseUnits {
  int cx = 0;
  int cy = 0;
};
RECT MapDialogRect(const BaseUnits& units, int x, int y, int cx, int cy);

// The program's resources.
const DialogTemplate* FindDialogTemplate(int id);
const char* FindString(int id);
HICON LoadIconResource(int id);
// The picture of bitmap resource `id` (an Fl_RGB_Image), or null.
void* LoadBitmapResource(int id);

}  // namespace qm::mfc
