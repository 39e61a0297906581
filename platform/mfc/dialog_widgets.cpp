/*
 * Implements the FLTK widgets that draw and take input for dialog controls. Each widget holds a
 * reference to its control's WindowState record: drawing reads the record, and input goes to
 * ClickButton, ScrollAction or UpDownArrow, which send the messages to the dialog. Text is kept in
 * CP932 in the record and converted to UTF-8 each time it is drawn, and edits are converted back.
 * Held arrows and scroll parts repeat through FLTK timeouts. These are removed on release and in
 * the destructors, so no timer calls into a widget that has been destroyed.
 */
#include "platform/mfc/dialog_widgets.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "platform/text_codec.h"

namespace qm::mfc {
namespace {

constexpr double kRepeatDelay = 0.4;     // seconds before a held arrow repeats
// Pause between repeats once they have started; both Repeat callbacks re-arm themselves with it.
constexpr double kRepeatInterval = 0.08;

// active_r also looks at the parents, so text greys out when the widget or any enclosing group is
// inactive.
Fl_Color TextColour(const Fl_Widget& w) { return w.active_r() ? FL_FOREGROUND_COLOR : fl_inactive(FL_FOREGROUND_COLOR); }

}  // namespace

std::string ToUtf8(const std::string& cp932) {
  std::string utf8;
  if (qm::Cp932ToUtf8(cp932, utf8)) return utf8;
  utf8.clear();
  for (char c : cp932) utf8 += static_cast<unsigned char>(c) < 0x80 ? c : '?';
  return utf8;
}

RadioWidget::RadioWidget(WindowState& state, int x, int y, int w, int h, DialogFont font)
    : Fl_Widget(x, y, w, h), state_(state), font_(font) {
  box(FL_FLAT_BOX);
}

void RadioWidget::draw() {
  draw_box();
  // The circle is one pixel larger than the font size but never taller than the widget: size 12 in
  // a 10-pixel-high widget gives d = 10.
  const int d = std::min<int>(font_.size + 1, h());
  const int cx = x() + 1;
  const int cy = y() + (h() - d) / 2;
  fl_color(active_r() ? FL_BACKGROUND2_COLOR : FL_BACKGROUND_COLOR);
  fl_pie(cx, cy, d, d, 0, 360);
  fl_color(active_r() ? FL_DARK3 : FL_DARK1);
  fl_arc(cx, cy, d, d, 0, 360);
  if (state_.checked) {
    fl_color(TextColour(*this));
    // The check dot is inset 3 pixels on each side, so d = 13 gives a 7-pixel dot.
    fl_pie(cx + 3, cy + 3, d - 6, d - 6, 0, 360);
  }
  const std::string text = ToUtf8(state_.text);
  fl_font(font_.face, font_.size);
  fl_color(TextColour(*this));
  const int tx = cx + d + 3;
  // The caption starts 3 pixels right of the circle and is clipped at the widget's right edge so a
  // long caption cannot overdraw its neighbours.
  fl_push_clip(tx, y(), x() + w() - tx, h());
  fl_draw(text.c_str(), tx, y(), x() + w() - tx, h(), FL_ALIGN_LEFT | FL_ALIGN_INSIDE, nullptr, 0);
  fl_pop_clip();
}

int RadioWidget::handle(int event) {
  switch (event) {
    case FL_PUSH:
      // Accepting the push is what makes FLTK deliver FL_RELEASE here; other mouse buttons and an
      // inactive widget are declined.
      return Fl::event_button() == FL_LEFT_MOUSE && active_r() ? 1 : 0;
    case FL_RELEASE:
      // A release outside the widget clicks nothing, so dragging off cancels the click.
      if (Fl::event_inside(this)) ClickButton(state_);
      return 1;
    default:
      return 0;
  }
}

PushButtonWidget::PushButtonWidget(WindowState& state, int x, int y, int w, int h, DialogFont font)
    : Fl_Button(x, y, w, h), state_(state) {
  labelfont(font.face);
  labelsize(font.size);
  // The callback data is the record itself, so the static Clicked needs no widget pointer.
  callback(&PushButtonWidget::Clicked, &state_);
}

void PushButtonWidget::Clicked(Fl_Widget*, void* state) { ClickButton(*static_cast<WindowState*>(state)); }

void PushButtonWidget::draw() {
  Fl_Button::draw();
  // Either the control type or the style bit gives a button the default look.
  if (state_.Type() == ControlType::kDefPushButton || (state_.control->style & kDefaultStyle)) {
    // The dark frame of a button with the default-button style.
    fl_color(FL_DARK3);
    fl_rect(x(), y(), w(), h());
  }
}

GroupBoxWidget::GroupBoxWidget(int x, int y, int w, int h, DialogFont font) : Fl_Widget(x, y, w, h), font_(font) {
  box(FL_NO_BOX);
}

void GroupBoxWidget::draw() {
  fl_font(font_.face, font_.size);
  const int textHeight = fl_height();
  // The frame's top edge sits at half the text height, so the caption line runs through it.
  const int top = y() + textHeight / 2;
  // An etched frame: a dark line with a light one inside it.
  fl_color(FL_DARK2);
  fl_rect(x(), top, w() - 1, h() - (top - y()) - 1);
  fl_color(FL_LIGHT3);
  // The light frame is offset by one pixel down and right, which gives the etched look.
  fl_rect(x() + 1, top + 1, w() - 1, h() - (top - y()) - 1);
  const char* text = label();
  if (!text || !*text) return;
  const int textWidth = static_cast<int>(fl_width(text) + 0.5);
  // This fills the parent's colour behind the caption to cut the frame line: it starts at x+6, and
  // the text is drawn at x+8, leaving 2 pixels of padding on each side.
  fl_color(parent() ? parent()->color() : FL_BACKGROUND_COLOR);
  fl_rectf(x() + 6, y(), textWidth + 4, textHeight);
  fl_color(TextColour(*this));
  fl_draw(text, x() + 8, y() + textHeight - fl_descent());
}

EditWidget::EditWidget(WindowState& state, int x, int y, int w, int h, DialogFont font)
    : Fl_Input(x, y, w, h), state_(state) {
  textfont(font.face);
  textsize(font.size);
  box(FL_DOWN_BOX);
  // The callback runs on every change, so the record's text follows each keystroke.
  when(FL_WHEN_CHANGED);
  callback(&EditWidget::Edited, &state_);
}

void EditWidget::Edited(Fl_Widget* widget, void* state) {
  auto* s = static_cast<WindowState*>(state);
  std::string cp932;
  // If the input cannot be converted to CP932, the record keeps its previous text.
  if (qm::Utf8ToCp932(static_cast<Fl_Input*>(widget)->value(), cp932)) s->text = cp932;
}

void EditWidget::draw() {
  const Fl_Boxtype b = box();
  // The box is repainted only on full damage. The text area is then narrowed by the record's
  // margins, with the width kept at least 1 however wide the margins are.
  if (damage() & FL_DAMAGE_ALL) draw_box(b, color());
  const int left = state_.marginLeft, right = state_.marginRight;
  Fl_Input_::drawtext(x() + Fl::box_dx(b) + left, y() + Fl::box_dy(b),
                      std::max(1, w() - Fl::box_dw(b) - left - right), h() - Fl::box_dh(b));
}

UpDownWidget::UpDownWidget(WindowState& state, int x, int y, int w, int h) : Fl_Widget(x, y, w, h), state_(state) {
  box(FL_NO_BOX);
}

UpDownWidget::~UpDownWidget() { Fl::remove_timeout(&UpDownWidget::Repeat, this); }

void UpDownWidget::draw() {
  // The upper half is the up arrow (direction 1, like pressed_), and the lower half, which gets
  // any odd pixel, is the down arrow.
  const int half = h() / 2;
  const struct {
    int top, height, direction;
  } arrows[] = {{y(), half, 1}, {y() + half, h() - half, -1}};
  for (const auto& a : arrows) {
    draw_box(pressed_ == a.direction ? FL_DOWN_BOX : FL_UP_BOX, x(), a.top, w(), a.height, FL_BACKGROUND_COLOR);
    const int cx = x() + w() / 2, cy = a.top + a.height / 2;
    // The arrow half-width is a quarter of the smaller side, at least 2: a 20 by 20 half gives s =
    // 5.
    const int s = std::max(2, std::min(w(), a.height) / 4);
    fl_color(TextColour(*this));
    if (a.direction > 0) {
      fl_polygon(cx - s, cy + s / 2, cx + s, cy + s / 2, cx, cy - s / 2 - 1);
    } else {
      fl_polygon(cx - s, cy - s / 2, cx + s, cy - s / 2, cx, cy + s / 2 + 1);
    }
  }
}

void UpDownWidget::Repeat(void* widget) {
  auto* self = static_cast<UpDownWidget*>(widget);
  // A release in the meantime sets pressed_ to 0, which ends the chain.
  if (!self->pressed_) return;
  UpDownArrow(self->state_, self->pressed_ > 0);
  Fl::repeat_timeout(kRepeatInterval, &UpDownWidget::Repeat, widget);
}

int UpDownWidget::handle(int event) {
  switch (event) {
    case FL_PUSH:
      if (Fl::event_button() != FL_LEFT_MOUSE || !active_r()) return 0;
      // The half under the pointer decides the arrow: the upper half steps up.
      pressed_ = Fl::event_y() < y() + h() / 2 ? 1 : -1;
      redraw();
      UpDownArrow(state_, pressed_ > 0);
      // The first step happens at once, and repeating starts only after the longer delay.
      Fl::add_timeout(kRepeatDelay, &UpDownWidget::Repeat, this);
      return 1;
    case FL_RELEASE:
      pressed_ = 0;
      Fl::remove_timeout(&UpDownWidget::Repeat, this);
      redraw();
      return 1;
    case FL_DRAG:
      // Taking drags keeps the arrow pressed while the pointer wanders until the release.
      return 1;
    default:
      return 0;
  }
}

ScrollBarWidget::ScrollBarWidget(WindowState& state, int x, int y, int w, int h)
    : Fl_Scrollbar(x, y, w, h), state_(state) {
  type(FL_VERTICAL);
  UpdateThumb();
}

ScrollBarWidget::~ScrollBarWidget() { Fl::remove_timeout(&ScrollBarWidget::Repeat, this); }

void ScrollBarWidget::UpdateThumb() {
  // The trough is the bar minus the two arrow squares, whose side is the bar width. With w 16 and
  // h 116 the trough is 84 and the slider size is 16/84, so the thumb is 16 pixels long.
  const int trough = h() - 2 * w();
  if (trough > 0) slider_size(std::min(1.0, static_cast<double>(w()) / trough));
}

int ScrollBarWidget::ThumbLength() const {
  const int trough = h() - 2 * w();
  // The thumb is never shorter than half the width plus one.
  return std::max(w() / 2 + 1, static_cast<int>(slider_size() * trough + 0.5));
}

int ScrollBarWidget::ThumbTop() const {
  const int trough = h() - 2 * w();
  const int span = state_.rangeMax - state_.rangeMin;
  // The fraction of the range the position has reached; an empty range puts the thumb at the top.
  const double at = span > 0 ? static_cast<double>(state_.pos - state_.rangeMin) / span : 0.0;
  // For range 0..100, pos 50, w 16 and h 116: the free room is 84 - 16 = 68, so the thumb top is y
  // + 16 + 34.
  return y() + w() + static_cast<int>(at * (trough - ThumbLength()) + 0.5);
}

int ScrollBarWidget::PositionAt(int thumbTop) const {
  // This is the inverse of ThumbTop, clamped so dragging past either end gives that end of the
  // range; with no room left the result is rangeMin.
  const int room = h() - 2 * w() - ThumbLength();
  const int span = state_.rangeMax - state_.rangeMin;
  if (room <= 0) return state_.rangeMin;
  const double at = std::clamp(static_cast<double>(thumbTop - (y() + w())) / room, 0.0, 1.0);
  return state_.rangeMin + static_cast<int>(at * span + 0.5);
}

// The arrows are tested before the thumb, and the page areas lie on either side of the current
// thumb.
ScrollBarWidget::Part ScrollBarWidget::HitTest(int ey) const {
  if (ey < y() + w()) return Part::kLineUp;
  if (ey >= y() + h() - w()) return Part::kLineDown;
  const int top = ThumbTop();
  if (ey < top) return Part::kPageUp;
  if (ey >= top + ThumbLength()) return Part::kPageDown;
  return Part::kThumb;
}

// Codes other than the thumb codes carry position 0.
void ScrollBarWidget::Act(UINT code, int position) { ScrollAction(state_, code, position); }

// The parts of the bar that scroll while the button is held, and their codes.
const ScrollBarWidget::PartCode ScrollBarWidget::kPartCodes[4] = {
    {Part::kLineUp, SB_LINEUP}, {Part::kLineDown, SB_LINEDOWN}, {Part::kPageUp, SB_PAGEUP}, {Part::kPageDown, SB_PAGEDOWN}};

void ScrollBarWidget::Repeat(void* widget) {
  auto* self = static_cast<ScrollBarWidget*>(widget);
  // Only the held part has an entry, so a held thumb or no part returns without re-arming the
  // timer.
  for (const PartCode& r : kPartCodes) {
    if (self->held_ != r.part) continue;
    // A held page area stops once the thumb has reached the pointer.
    if ((r.part == Part::kPageUp || r.part == Part::kPageDown) && self->HitTest(Fl::event_y()) != r.part) return;
    self->Act(r.code);
    Fl::repeat_timeout(kRepeatInterval, &ScrollBarWidget::Repeat, widget);
  }
}

int ScrollBarWidget::handle(int event) {
  switch (event) {
    case FL_PUSH: {
      if (Fl::event_button() != FL_LEFT_MOUSE || !active_r()) return 0;
      held_ = HitTest(Fl::event_y());
      for (const PartCode& p : kPartCodes) {
        if (held_ != p.part) continue;
        // The first scroll step is sent at once, and repeats follow after kRepeatDelay.
        Act(p.code);
        Fl::add_timeout(kRepeatDelay, &ScrollBarWidget::Repeat, this);
      }
      if (held_ == Part::kThumb) {
        // grab_ is the pointer's offset inside the thumb, so dragging keeps the same point of the
        // thumb under the pointer.
        grab_ = Fl::event_y() - ThumbTop();
        // Starting track_ at the current position means no SB_THUMBTRACK is sent until the
        // position actually changes.
        track_ = state_.pos;
      }
      return 1;
    }
    case FL_DRAG:
      if (held_ == Part::kThumb) {
        const int position = PositionAt(Fl::event_y() - grab_);
        if (position != track_) {
          track_ = position;
          Act(SB_THUMBTRACK, position);
        }
      }
      return 1;
    case FL_RELEASE:
      Fl::remove_timeout(&ScrollBarWidget::Repeat, this);
      // The release sends the final thumb position, then SB_ENDSCROLL after any held part; a
      // release with no accepted push sends nothing.
      if (held_ == Part::kThumb) Act(SB_THUMBPOSITION, track_);
      if (held_ != Part::kNone) Act(SB_ENDSCROLL);
      held_ = Part::kNone;
      return 1;
    default:
      return 0;
  }
}

}  // namespace qm::mfc
