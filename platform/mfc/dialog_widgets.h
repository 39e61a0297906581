// The FLTK widgets that stand for the dialog controls whose look or input FLTK's own widgets
// do not have: auto radio buttons grouped by the template, group boxes, the bordered edit
// box with margins, the arrows of an up-down control, and a scroll bar that reports the
// system's scroll codes instead of moving by itself.
#pragma once

#include "platform/internal.h"

#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Widget.H>

#include "platform/mfc/window_state.h"

namespace qm::mfc {

// The dialog's font: every widget draws its text with it.
struct DialogFont {
  Fl_Font face = FL_HELVETICA;
  Fl_Fontsize size = 12;
};

// CP932 to UTF-8 for FLTK; a byte that is no CP932 shows as '?'.
std::string ToUtf8(const std::string& cp932);

class RadioWidget : public Fl_Widget {
 public:
  RadioWidget(WindowState& state, int x, int y, int w, int h, DialogFont font);
  void draw() override;
  int handle(int event) override;

 private:
  WindowState& state_;
  DialogFont font_;
};

class PushButtonWidget : public Fl_Button {
 public:
  PushButtonWidget(WindowState& state, int x, int y, int w, int h, DialogFont font);
  void draw() override;

 private:
  static void Clicked(Fl_Widget*, void* state);
  WindowState& state_;
};

class GroupBoxWidget : public Fl_Widget {
 public:
  GroupBoxWidget(int x, int y, int w, int h, DialogFont font);
  void draw() override;

 private:
  DialogFont font_;
};

class EditWidget : public Fl_Input {
 public:
  EditWidget(WindowState& state, int x, int y, int w, int h, DialogFont font);
  void draw() override;

 private:
  static void Edited(Fl_Widget* widget, void* state);
  WindowState& state_;
};

class UpDownWidget : public Fl_Widget {
 public:
  UpDownWidget(WindowState& state, int x, int y, int w, int h);
  ~UpDownWidget() override;
  void draw() override;
  int handle(int event) override;

 private:
  static void Repeat(void* widget);
  WindowState& state_;
  int pressed_ = 0;  // 1 up, -1 down, 0 none
};

class ScrollBarWidget : public Fl_Scrollbar {
 public:
  ScrollBarWidget(WindowState& state, int x, int y, int w, int h);
  ~ScrollBarWidget() override;
  int handle(int event) override;
  // The thumb as large as the bar is wide, as a bar without a page size draws it.
  void UpdateThumb();

 private:
  enum class Part { kNone, kLineUp, kLineDown, kPageUp, kPageDown, kThumb };
  struct PartCode {
    Part part;
    UINT code;
  };
  static const PartCode kPartCodes[4];
  Part HitTest(int y) const;
  int ThumbTop() const;
  int ThumbLength() const;
  int PositionAt(int thumbTop) const;
  void Act(UINT code, int position = 0);
  static void Repeat(void* widget);

  WindowState& state_;
  Part held_ = Part::kNone;
  int grab_ = 0;
  int track_ = 0;
};

}  // namespace qm::mfc
