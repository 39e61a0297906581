// The window on the screen of a dialog that runs: an FLTK window holding one widget per
// control of the template, kept in step with the dialog's record.
#pragma once

#include "platform/internal.h"

#include <memory>

#include "platform/mfc/window_state.h"

namespace qm::mfc {

class DialogView {
 public:
  // Builds the window of `dialog` (created from its template), centred over `owner` or, without
  // one, on the screen.
  DialogView(WindowState& dialog, WindowState* owner);
  ~DialogView();
  DialogView(const DialogView&) = delete;
  DialogView& operator=(const DialogView&) = delete;

  // Shows the window and runs events until the dialog ends.
  void Run();
  // Brings the widget of `window` (a control, or the dialog itself) in step with its record.
  void Sync(WindowState& window);

  // Painting inside WM_PAINT: the controls as they are, the background under an icon, an icon.
  void PaintControls();
  void EraseBackground();
  void DrawIcon(HICON icon, int x, int y);

  bool Iconic() const;
  void Minimize();
  RECT ClientRect() const;

  // The dialog's base units from its font; they need the display.
  static BaseUnits MeasureBaseUnits(const DialogTemplate& dialog);
  // The FLTK font and pixel size that stand for the template's face and point size.
  static int FontSize(const DialogTemplate& dialog);
  static int FontFace(const DialogTemplate& dialog);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qm::mfc
