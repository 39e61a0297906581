/*
 * Maps SDL key codes to Win32 virtual keys. GetKeyState and GetAsyncKeyState answer from the
 * shared input state, except for the left mouse button, which is read from the screen when a real
 * display is in use.
 */
#include "platform/runtime/input_state.h"
#include "platform/runtime/run_options.h"
#include "platform/win32/window_state.h"

namespace qm::win32 {

namespace {

struct KeyMapping {
  SDL_Keycode sdl;
  int vk;
};

// Keys other than letters, digits and F1-F12.
constexpr KeyMapping kKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},  {SDLK_TAB, VK_TAB},         {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN}, {SDLK_LSHIFT, VK_SHIFT},    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},   {SDLK_RCTRL, VK_CONTROL},   {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},       {SDLK_ESCAPE, VK_ESCAPE},   {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},    {SDLK_PAGEDOWN, VK_NEXT},   {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},       {SDLK_LEFT, VK_LEFT},       {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},     {SDLK_DOWN, VK_DOWN},       {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},   {SDLK_MINUS, VK_OEM_MINUS}, {SDLK_KP_MINUS, VK_SUBTRACT},
};

}  // namespace

int VirtualKeyFromSdl(SDL_Keycode key) {
  // SDL's letter, digit and F1-F12 codes are contiguous, so each range maps by offset: SDLK_c
  // gives 'C'.
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + static_cast<int>(key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + static_cast<int>(key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + static_cast<int>(key - SDLK_F1);
  for (const KeyMapping& m : kKeys) {
    if (m.sdl == key) return m.vk;
  }
  // Unmapped keys give -1, which KeyDown and KeyUp ignore as out of range.
  return -1;
}

}  // namespace qm::win32

namespace {

// The button anywhere on the screen, as on Windows: a press outside the window counts.
bool LeftButtonDown() {
  // The screen is asked only on the GL backend with SDL video running and a real display.
  // Otherwise the button last tracked from window events or tests is used.
  if (qm::Options().video == qm::VideoBackend::kGl && SDL_WasInit(SDL_INIT_VIDEO) &&
      !qm::win32::HeadlessVideo()) {
    qm::win32::Window* main = qm::win32::MainWindow();
    bool down = false;
    // The window-system query is tried first. If it cannot answer, SDL's global mouse state is
    // used.
    if (qm::win32::QueryScreenPointer(main ? main->sdl : nullptr, nullptr, nullptr, &down)) return down;
    return (SDL_GetGlobalMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0;
  }
  return qm::input::TrackedButton();
}

// Only the high "down" bit is ever set. The low toggle bit is always 0.
SHORT HighBit(bool down) { return down ? static_cast<SHORT>(0x8000) : 0; }

}  // namespace

SHORT GetKeyState(int virtualKey) {
  if (virtualKey == VK_LBUTTON) return HighBit(LeftButtonDown());
  return HighBit(qm::input::IsKeyDown(virtualKey));
}

// No separate asynchronous state is kept, so this answers exactly as GetKeyState does.
SHORT GetAsyncKeyState(int virtualKey) { return GetKeyState(virtualKey); }
