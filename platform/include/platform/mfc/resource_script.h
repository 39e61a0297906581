// The program's resources as the class library finds them: dialog templates in dialog units,
// the string table, and the icons and bitmaps (PNG files below the program's folder). The
// program defines qm::mfc::ProgramResources; the class library looks everything up there.
#pragma once

#include <span>

namespace qm::mfc {

enum class ControlType {
  kPushButton,
  kDefPushButton,  // the default push button of the dialog
  kAutoRadio,      // checks itself, alone in its group, when clicked
  kGroupBox,
  kStatic,         // left-aligned text
  kPicture,        // a bitmap resource, shown at its own size
  kIcon,           // an icon resource
  kEdit,           // single line, bordered, scrolling horizontally
  kTrackbar,       // horizontal, thumb pointing both ways, no tick marks
  kUpDown,         // arrows only, no buddy window
  kVScrollBar,
};

enum ControlStyle : unsigned {
  kNoStyle = 0,
  kGroup = 1u << 0,          // the first control of a group
  kTabStop = 1u << 1,        // Tab stops at it
  kDefaultStyle = 1u << 2,   // a push button drawn with the default-button frame
};

struct ControlTemplate {
  int id;  // -1 for a control that nothing addresses
  ControlType type;
  const char* caption;
  int x, y, cx, cy;  // dialog units
  unsigned style;
  int imageId;  // kPicture, kIcon: the resource shown
};

struct DialogTemplate {
  int id;
  const char* caption;
  int cx, cy;  // dialog units
  const char* fontFace;
  int pointSize;
  std::span<const ControlTemplate> controls;  // in tab order
};

struct StringResource {
  int id;
  const char* text;
};

struct ImageResource {
  int id;
  const char* file;  // relative to the program's folder, '/' separated
};

struct ResourceSet {
  std::span<const DialogTemplate> dialogs;
  std::span<const StringResource> strings;
  std::span<const ImageResource> icons;
  std::span<const ImageResource> bitmaps;
};

// Defined by the program.
const ResourceSet& ProgramResources();

}  // namespace qm::mfc
