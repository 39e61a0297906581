// Dialogs without a window, for the tests: while a ScopedHeadlessDialogs lives, DoModal
// creates the dialog and its controls from the template and runs OnInitDialog as usual, then
// hands a DialogDriver to the script instead of showing a window. The script presses what a
// user would press and reads what the controls show; DoModal returns when the script has
// ended the dialog (IDCANCEL when it did not). A dialog opened from inside the script (an
// about box) calls the same script with its own driver.
#pragma once

#include <functional>
#include <string>

#include "platform/mfc/mfc.h"

namespace qm::mfc {

struct WindowState;

class DialogDriver {
 public:
  explicit DialogDriver(CDialog& dialog);

  CDialog& Dialog() const { return dialog_; }
  int TemplateId() const;

  // Input.
  void Click(int id);
  void Scroll(int scrollBarId, UINT code, int thumbPosition = 0);
  void Spin(int upDownId, bool up);
  void SetTrackbar(int id, int position);
  void SystemCommand(UINT id);
  void CloseBox();
  void Enter();
  void Escape();

  // What the controls show.
  bool Checked(int id) const;
  bool Enabled(int id) const;
  bool ReadOnly(int id) const;
  std::string Text(int id) const;
  int Position(int id) const;
  int MarginLeft(int id) const;
  int MarginRight(int id) const;
  // The id of the control that has the focus.
  int FocusId() const;
  bool Ended() const;
  int Result() const;

 private:
  WindowState& Control(int id) const;
  CDialog& dialog_;
};

using HeadlessScript = std::function<void(DialogDriver&)>;

class ScopedHeadlessDialogs {
 public:
  explicit ScopedHeadlessDialogs(HeadlessScript script);
  ~ScopedHeadlessDialogs();
  ScopedHeadlessDialogs(const ScopedHeadlessDialogs&) = delete;
  ScopedHeadlessDialogs& operator=(const ScopedHeadlessDialogs&) = delete;

 private:
  HeadlessScript script_;
  HeadlessScript* previous_;
};

// The script in force, or null when dialogs show their windows.
HeadlessScript* CurrentHeadlessScript();

// What the entry point would record: the command line GetCommandLineA returns.
void SetCommandLine(const std::string& commandLine);
// The folder that the resource files' paths start from; by default the program's own.
void SetResourceFolder(const std::string& folder);
// Where control `controlId` of dialog template `dialogId` lies in the dialog's window, in
// pixels; it measures the dialog's font, so it needs the display. Empty when there is no such
// control.
RECT ControlPixels(int dialogId, int controlId);

}  // namespace qm::mfc
