/*
 * Shows a dialog's WindowState on screen with FLTK. The constructor measures the template's font
 * to turn dialog units into pixels, builds one widget per child state, sizes the window to the
 * template and centres it on its owner or on the screen. Sync copies a state's caption, text,
 * enabled flag, range and position into its widget, and the widgets report user actions back
 * through the shared handlers. Run shows the window and loops until the state is marked ended.
 * Painting goes through the program: the window's draw sends WM_PAINT, and PaintControls and
 * EraseBackground give that handling the window's own drawing.
 */
#include "platform/mfc/dialog_view.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Slider.H>
#include <FL/fl_draw.H>

#include <cstring>
#include <map>

#include "platform/mfc/dialog_widgets.h"

namespace qm::mfc {
namespace {

// The faces the templates name and the installed faces that stand for them. The substitute's
// glyphs run wider than the original face's, so it is set one pixel smaller than the point
// size asks; at that size every caption fits its control.
struct FaceSubstitute {
  const char* templateFace;
  const char* fltkName;  // FLTK's Xft name: a leading blank for the regular style
  // Added to the pixel size that FontSize computes.
  int sizeAdjust;
};
// Entry i is registered as font FL_FREE_FONT + i in PrepareDisplay, and FontFace returns that same
// number, so both rely on this one order.
constexpr FaceSubstitute kFaces[] = {{"MS UI Gothic", " IPAPGothic", -1}};

bool g_displayReady = false;

// Opens the display and registers the substitute faces once per process. Every measurement goes
// through here first, so the font numbers are valid before fl_font uses them.
void PrepareDisplay() {
  if (g_displayReady) return;
  fl_open_display();
  Fl::scheme("gtk+");
  Fl::background(240, 240, 240);
  Fl::visible_focus(1);
  for (size_t i = 0; i < std::size(kFaces); ++i)
    Fl::set_font(static_cast<Fl_Font>(FL_FREE_FONT + i), kFaces[i].fltkName);
  g_displayReady = true;
}

}  // namespace

// The match is exact and case-sensitive; any face the table does not list falls back to Helvetica.
int DialogView::FontFace(const DialogTemplate& dialog) {
  for (size_t i = 0; i < std::size(kFaces); ++i)
    if (std::strcmp(dialog.fontFace, kFaces[i].templateFace) == 0) return static_cast<int>(FL_FREE_FONT + i);
  return FL_HELVETICA;
}

int DialogView::FontSize(const DialogTemplate& dialog) {
  int adjust = 0;
  for (const FaceSubstitute& face : kFaces)
    if (std::strcmp(dialog.fontFace, face.templateFace) == 0) adjust = face.sizeAdjust;
  // Points at 96 pixels per inch, as the system sizes a dialog's font.
  return (dialog.pointSize * 96 + 36) / 72 + adjust;
}

BaseUnits DialogView::MeasureBaseUnits(const DialogTemplate& dialog) {
  PrepareDisplay();
  fl_font(static_cast<Fl_Font>(FontFace(dialog)), FontSize(dialog));
  // The average width of the Latin letters, as the system measures a dialog font.
  const int width = static_cast<int>(fl_width("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") + 0.5);
  // The string holds 52 letters, so width / 26 is twice the average width, and (width / 26 + 1) /
  // 2 is that average rounded: 286 pixels give 11, then 6. The vertical unit is the font height.
  return BaseUnits{(width / 26 + 1) / 2, fl_height()};
}

class DialogWindow : public Fl_Double_Window {
 public:
  DialogWindow(WindowState& state, int w, int h) : Fl_Double_Window(w, h), state_(state) {}

  // All drawing goes through the dialog object's WM_PAINT handling; DrawControls hands that
  // handling the window's ordinary drawing of its widgets.
  void draw() override { state_.wnd->SendMessage(WM_PAINT); }
  void DrawControls() { Fl_Double_Window::draw(); }

  int handle(int event) override {
    // The window sees a right press before its children, so a right click over any control also
    // opens the system menu.
    if (event == FL_PUSH && Fl::event_button() == FL_RIGHT_MOUSE) {
      ShowSystemMenu(Fl::event_x(), Fl::event_y());
      return 1;
    }
    if (event == FL_SHORTCUT || event == FL_KEYBOARD) {
      const int key = Fl::event_key();
      // Enter is reported with the focused control's id and Escape for the dialog; both are taken
      // as shortcut or key events, so the key is handled whichever widget has the focus.
      if (key == FL_Enter || key == FL_KP_Enter) {
        EnterKey(state_, FocusedId());
        return 1;
      }
      if (key == FL_Escape) {
        EscapeKey(state_);
        return 1;
      }
      // Alt+Space opens the system menu at the window's top-left corner.
      if (key == ' ' && Fl::event_alt()) {
        ShowSystemMenu(0, 0);
        return 1;
      }
    }
    return Fl_Double_Window::handle(event);
  }

  int FocusedId() const {
    for (Fl_Widget* w = Fl::focus(); w; w = w->parent()) {
      // Climbs from the focused widget to the ancestor that is a direct child of this window; its
      // user data is the control's WindowState, set in Build. Answers 0 when no control has the
      // focus.
      if (auto* s = static_cast<WindowState*>(w->user_data()); s && w->parent() == this) return s->Id();
    }
    return 0;
  }

  // The system menu, at the pointer or at the window's corner; the chosen item becomes a
  // system command.
  void ShowSystemMenu(int x, int y) {
    const CMenu& menu = state_.systemMenu;
    std::vector<std::string> labels;
    std::vector<Fl_Menu_Item> items;
    std::vector<UINT> ids;
    const int count = menu.GetMenuItemCount();
    labels.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      const UINT id = menu.GetMenuItemID(i);
      // An id of 0 marks a separator. It gets no item of its own and sets the divider flag on the
      // item before it; a leading separator is dropped.
      if (id == 0) {
        if (!items.empty()) items.back().flags |= FL_MENU_DIVIDER;
        continue;
      }
      char text[256];
      menu.GetMenuString(static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
      labels.push_back(ToUtf8(text));
      ids.push_back(id);
      items.push_back(Fl_Menu_Item{});
    }
    // Text pointers are taken only after labels is complete, so no later push_back can move the
    // strings they point into.
    for (size_t i = 0; i < items.size(); ++i) {
      items[i].text = labels[i].c_str();
      items[i].labelfont_ = labelfont();
      items[i].labelsize_ = labelsize();
      // The command id rides in the item's user data and comes back from the chosen item.
      items[i].user_data_ = reinterpret_cast<void*>(static_cast<std::uintptr_t>(ids[i]));
    }
    // The zeroed item ends the array, as FLTK menus require.
    items.push_back(Fl_Menu_Item{});
    // popup blocks until the menu closes; null means nothing was chosen and no command is sent.
    const Fl_Menu_Item* chosen = items.front().popup(x, y);
    if (chosen)
      state_.wnd->SendMessage(WM_SYSCOMMAND, reinterpret_cast<std::uintptr_t>(chosen->user_data_), 0);
  }

 private:
  WindowState& state_;
};

struct DialogView::Impl {
  WindowState& state;
  DialogFont font;
  std::unique_ptr<DialogWindow> window;
  // The widget of each child state, for Sync to find. The window owns the widgets and deletes them
  // with itself.
  std::map<const WindowState*, Fl_Widget*> widgets;
  // Kept here because FLTK stores only a pointer to the window's label.
  std::string caption;
  std::map<const WindowState*, std::string> labels;  // FLTK keeps label pointers

  explicit Impl(WindowState& s) : state(s) {}
  Fl_Widget* Build(WindowState& child, const RECT& r);
};

Fl_Widget* DialogView::Impl::Build(WindowState& child, const RECT& r) {
  // r is in pixels, from MapDialogRect. Every ControlType has a case below, so widget is set
  // before it is used.
  const int x = r.left, y = r.top, w = r.right - r.left, h = r.bottom - r.top;
  Fl_Widget* widget = nullptr;
  switch (child.Type()) {
    case ControlType::kPushButton:
    case ControlType::kDefPushButton:
      widget = new PushButtonWidget(child, x, y, w, h, font);
      break;
    case ControlType::kAutoRadio:
      widget = new RadioWidget(child, x, y, w, h, font);
      break;
    case ControlType::kGroupBox:
      widget = new GroupBoxWidget(x, y, w, h, font);
      break;
    case ControlType::kStatic: {
      auto* box = new Fl_Box(FL_FLAT_BOX, x, y, w, h, nullptr);
      // Static text wraps inside its rectangle, starting at the top left.
      box->align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
      widget = box;
      break;
    }
    case ControlType::kPicture:
    case ControlType::kIcon: {
      // A picture control takes the size of its picture.
      Fl_Image* picture = nullptr;
      if (child.Type() == ControlType::kPicture) {
        picture = static_cast<Fl_RGB_Image*>(LoadBitmapResource(child.control->imageId));
      } else if (HICON icon = LoadIconResource(child.control->imageId)) {
        picture = static_cast<Fl_RGB_Image*>(icon->image);
      }
      // A loaded picture or icon sets the box to its own size; when none loads, the box keeps the
      // template's size and shows nothing.
      auto* box = new Fl_Box(FL_NO_BOX, x, y, picture ? picture->w() : w, picture ? picture->h() : h, nullptr);
      box->image(picture);
      widget = box;
      break;
    }
    case ControlType::kEdit:
      widget = new EditWidget(child, x, y, w, h, font);
      break;
    case ControlType::kTrackbar: {
      auto* slider = new Fl_Slider(FL_HOR_NICE_SLIDER, x, y, w, h, nullptr);
      slider->box(FL_FLAT_BOX);
      slider->step(1);
      // Each change during a drag is reported at once, through the SetTrackbarByUser that the
      // driver's SetTrackbar also calls; the callback's data is the state that user_data sets
      // below.
      slider->when(FL_WHEN_CHANGED);
      slider->callback([](Fl_Widget* s, void* c) {
        SetTrackbarByUser(*static_cast<WindowState*>(c), static_cast<int>(static_cast<Fl_Slider*>(s)->value()));
      });
      widget = slider;
      break;
    }
    case ControlType::kUpDown:
      widget = new UpDownWidget(child, x, y, w, h);
      break;
    case ControlType::kVScrollBar:
      widget = new ScrollBarWidget(child, x, y, w, h);
      break;
  }
  widget->labelfont(font.face);
  widget->labelsize(font.size);
  widget->user_data(&child);
  // Only controls the template marks kTabStop take the focus from Tab.
  widget->visible_focus((child.control->style & kTabStop) ? 1 : 0);
  return widget;
}

DialogView::DialogView(WindowState& dialog, WindowState* owner) : impl_(std::make_unique<Impl>(dialog)) {
  const DialogTemplate& t = *dialog.dialog;
  const BaseUnits units = MeasureBaseUnits(t);
  impl_->font = DialogFont{static_cast<Fl_Font>(FontFace(t)), FontSize(t)};
  // The client area is the template's cx and cy mapped from the origin through the measured base
  // units.
  const RECT client = MapDialogRect(units, 0, 0, t.cx, t.cy);
  impl_->window = std::make_unique<DialogWindow>(dialog, client.right, client.bottom);
  DialogWindow& window = *impl_->window;
  window.labelfont(impl_->font.face);
  window.labelsize(impl_->font.size);
  // Routed as the SC_CLOSE system command, the same path the system menu's close item takes.
  window.callback([](Fl_Widget*, void* state) {
    // The window manager's close box.
    static_cast<WindowState*>(state)->wnd->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  }, &dialog);
  // Widgets created between begin and end become children of the window.
  window.begin();
  for (const auto& child : dialog.children) {
    const ControlTemplate& c = *child->control;
    impl_->widgets[child.get()] = impl_->Build(*child, MapDialogRect(units, c.x, c.y, c.cx, c.cy));
  }
  window.end();
  // Equal minimum and maximum sizes keep the dialog from being resized.
  window.size_range(window.w(), window.h(), window.w(), window.h());
  if (owner && owner->view) {
    const Fl_Window& o = *owner->view->impl_->window;
    // Centred on the owner's window: an owner 600 pixels wide at x 100 and a dialog 300 wide give
    // x = 100 + 150 = 250. Only such an owned dialog is made modal.
    window.position(o.x() + (o.w() - window.w()) / 2, o.y() + (o.h() - window.h()) / 2);
    window.set_modal();
  } else {
    window.position(Fl::x() + (Fl::w() - window.w()) / 2, Fl::y() + (Fl::h() - window.h()) / 2);
  }
  // Brings the caption, icon and every widget in line with the states as the template left them;
  // DoModal builds the view before sending WM_INITDIALOG.
  Sync(dialog);
  for (const auto& child : dialog.children) Sync(*child);
}

DialogView::~DialogView() {
  if (impl_->window) impl_->window->hide();
  Fl::flush();
}

void DialogView::Sync(WindowState& window) {
  // The dialog's own state sets the caption and the icon, the big icon taking precedence over the
  // small one.
  if (&window == &impl_->state) {
    impl_->caption = ToUtf8(window.text);
    impl_->window->label(impl_->caption.c_str());
    if (HICON icon = window.icons[ICON_BIG] ? window.icons[ICON_BIG] : window.icons[ICON_SMALL])
      impl_->window->icon(static_cast<Fl_RGB_Image*>(icon->image));
    return;
  }
  auto found = impl_->widgets.find(&window);
  // A state with no widget in this view is ignored.
  if (found == impl_->widgets.end()) return;
  Fl_Widget* widget = found->second;
  window.enabled ? widget->activate() : widget->deactivate();
  switch (window.Type()) {
    case ControlType::kPushButton:
    case ControlType::kDefPushButton:
    case ControlType::kGroupBox:
    case ControlType::kStatic: {
      // Each control has its own entry in labels, so the converted text outlives this call.
      std::string& label = impl_->labels[&window];
      label = ToUtf8(window.text);
      widget->label(label.c_str());
      break;
    }
    case ControlType::kEdit: {
      auto* edit = static_cast<EditWidget*>(widget);
      // Set only when it differs, so a Sync while the user types does not replace the edit's
      // current contents.
      if (ToUtf8(window.text) != edit->value()) edit->value(ToUtf8(window.text).c_str());
      edit->readonly(window.readOnly ? 1 : 0);
      // A read-only edit is drawn in the dialog's background colour instead of the field colour.
      edit->color(window.readOnly ? FL_BACKGROUND_COLOR : FL_BACKGROUND2_COLOR);
      break;
    }
    case ControlType::kTrackbar: {
      auto* slider = static_cast<Fl_Slider*>(widget);
      slider->bounds(window.rangeMin, window.rangeMax);
      slider->value(window.pos);
      break;
    }
    case ControlType::kVScrollBar: {
      auto* bar = static_cast<ScrollBarWidget*>(widget);
      bar->bounds(window.rangeMin, window.rangeMax);
      // Names Fl_Slider's value explicitly to use its single-value setter, then lets the widget
      // redraw its thumb for the new range and position.
      bar->Fl_Slider::value(window.pos);
      bar->UpdateThumb();
      break;
    }
    case ControlType::kAutoRadio:
    case ControlType::kPicture:
    case ControlType::kIcon:
    case ControlType::kUpDown:
      break;
  }
  widget->redraw();
  // The parent is redrawn as well, so the area around the widget follows the change.
  if (widget->parent()) widget->parent()->redraw();
}

void DialogView::Run() {
  DialogWindow& window = *impl_->window;
  window.show();
  // Focus goes to the control DoModal chose after WM_INITDIALOG, when the state has a child with
  // that id.
  if (WindowState* focus = impl_->state.Child(impl_->state.focusId)) impl_->widgets[focus]->take_focus();
  while (!impl_->state.ended) {
    // A window that is no longer shown ends the dialog as IDCANCEL, so the loop does not run on
    // without a window.
    if (!window.shown()) {
      impl_->state.ended = true;
      impl_->state.result = IDCANCEL;
      break;
    }
    // A bounded wait: an end that comes from a timer rather than from an event is seen too.
    Fl::wait(0.25);
  }
  // Hidden as soon as the run ends, before the destructor hides it again.
  window.hide();
}

void DialogView::PaintControls() { impl_->window->DrawControls(); }

void DialogView::EraseBackground() {
  // Fills the whole client area in the window's background colour, drawing into the current FLTK
  // drawing surface.
  fl_color(impl_->window->color());
  fl_rectf(0, 0, impl_->window->w(), impl_->window->h());
}

void DialogView::DrawIcon(HICON icon, int x, int y) {
  // Draws the icon's picture at its own size, with its top-left corner at x, y.
  if (icon && icon->image) static_cast<Fl_RGB_Image*>(icon->image)->draw(x, y);
}

// An iconized FLTK window counts as shown but not visible.
bool DialogView::Iconic() const { return impl_->window->shown() && !impl_->window->visible(); }

void DialogView::Minimize() { impl_->window->iconize(); }

// The client rectangle starts at 0, 0 and has the window's pixel size.
RECT DialogView::ClientRect() const {
  RECT r;
  r.right = impl_->window->w();
  r.bottom = impl_->window->h();
  return r;
}

}  // namespace qm::mfc
