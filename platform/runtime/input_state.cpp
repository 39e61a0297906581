/*
 * Keeps one process-wide record of keys, the cursor, the left button and whether the window is
 * active. KeyDown and KeyUp feed it, and IsKeyDown and ReadCounters read it. A key script loaded
 * from a file is sorted by frame and replayed by ApplyScript through the same KeyDown and KeyUp
 * calls that live input uses. Reset puts every field back to its default.
 */
#include "platform/runtime/input_state.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/win32/win32.h"

namespace qm::input {

namespace {

struct ScriptEvent {
  int frame;
  int key;
  int action;  // 0 up, 1 down, 2 tap
};

struct InputState {
  bool down[256] = {};
  bool pressed[256] = {};  // went down since the last counter read
  int counters[256] = {};
  int cursorX = 0, cursorY = 0;
  bool button = false;
  bool active = true;
  std::vector<ScriptEvent> script;
  std::size_t scriptNext = 0;
};

InputState& State() {
  static InputState state;
  return state;
}

// Keys outside 0-255 are ignored by the setters and read as up.
bool InRange(int key) { return key >= 0 && key < 256; }

struct NamedKey {
  const char* name;
  int key;
};

constexpr NamedKey kNamedKeys[] = {
    {"SPACE", VK_SPACE},   {"RETURN", VK_RETURN}, {"ENTER", VK_RETURN}, {"ESCAPE", VK_ESCAPE},
    {"ESC", VK_ESCAPE},    {"BACK", VK_BACK},     {"BACKSPACE", VK_BACK}, {"UP", VK_UP},
    {"DOWN", VK_DOWN},     {"LEFT", VK_LEFT},     {"RIGHT", VK_RIGHT},  {"INSERT", VK_INSERT},
    {"MINUS", VK_OEM_MINUS}, {"TAB", VK_TAB},     {"SHIFT", VK_SHIFT},
};

}  // namespace

void KeyDown(int key) {
  if (!InRange(key)) return;
  InputState& s = State();
  s.down[key] = true;
  s.pressed[key] = true;
}

void KeyUp(int key) {
  if (InRange(key)) State().down[key] = false;
}

bool IsKeyDown(int key) { return InRange(key) && State().down[key]; }

void ReadCounters(int counters[256]) {
  InputState& s = State();
  for (int k = 0; k < 256; ++k) {
    // A key held across three reads gives 1, 2, 3. A key pressed and released between two reads
    // gives 1 once, then 0.
    s.counters[k] = (s.down[k] || s.pressed[k]) ? s.counters[k] + 1 : 0;
    // Clearing pressed makes a quick tap count for a single read only.
    s.pressed[k] = false;
    counters[k] = s.counters[k];
  }
}

void ResetCounters() { std::fill(std::begin(State().counters), std::end(State().counters), 0); }

void SetTrackedCursor(int x, int y) {
  State().cursorX = x;
  State().cursorY = y;
}

void TrackedCursor(int& x, int& y) {
  x = State().cursorX;
  y = State().cursorY;
}

void SetTrackedButton(bool down) { State().button = down; }
bool TrackedButton() { return State().button; }
void SetWindowActive(bool active) { State().active = active; }
bool WindowActive() { return State().active; }

int KeyByName(const char* name) {
  std::string upper(name);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // A single letter or digit maps to its uppercase ASCII code, which is its Win32 virtual-key
  // code. So "5" is the 5 key, code 53, not code 5.
  if (upper.size() == 1 && (std::isupper(static_cast<unsigned char>(upper[0])) ||
                            std::isdigit(static_cast<unsigned char>(upper[0])))) {
    return upper[0];
  }
  // F1 to F12 only. atoi stops at the first non-digit, so "F5X" also gives F5, while "F0" or "F13"
  // go on to the name table and end as -1.
  if (upper.size() >= 2 && upper[0] == 'F' && std::isdigit(static_cast<unsigned char>(upper[1]))) {
    int n = std::atoi(upper.c_str() + 1);
    if (n >= 1 && n <= 12) return VK_F1 + n - 1;
  }
  for (const NamedKey& k : kNamedKeys) {
    if (upper == k.name) return k.key;
  }
  // Numbers of two or more digits are raw codes: "32" gives 32, and "300" gives -1.
  if (!upper.empty() && std::all_of(upper.begin(), upper.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
      })) {
    int n = std::atoi(upper.c_str());
    return InRange(n) ? n : -1;
  }
  return -1;
}

bool LoadScript(const char* path) {
  InputState& s = State();
  s.script.clear();
  s.scriptNext = 0;
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    line = line.substr(0, line.find('#'));
    std::istringstream fields(line);
    int frame = 0;
    std::string key, action;
    // A line without a frame, key and action, or with a frame below 1, an unknown key or an
    // unknown action, is skipped without an error.
    if (!(fields >> frame >> key >> action)) continue;
    int vk = KeyByName(key.c_str());
    int act = action == "down" ? 1 : action == "up" ? 0 : action == "tap" ? 2 : -1;
    if (frame < 1 || vk < 0 || act < 0) continue;
    s.script.push_back({frame, vk, act});
  }
  // The stable sort keeps the file order within a frame, so "down" then "up" on the same frame are
  // applied in that order.
  std::stable_sort(s.script.begin(), s.script.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  return true;
}

void ApplyScript(int frame) {
  InputState& s = State();
  // Applies every event up to and including this frame, so frames that were skipped catch up at
  // once. scriptNext only moves forward.
  while (s.scriptNext < s.script.size() && s.script[s.scriptNext].frame <= frame) {
    const ScriptEvent& e = s.script[s.scriptNext++];
    if (e.action == 0) {
      KeyUp(e.key);
    } else {
      KeyDown(e.key);
      // A tap leaves the key up but still marked pressed, so the next ReadCounters sees 1.
      if (e.action == 2) KeyUp(e.key);
    }
  }
}

void Reset() { State() = InputState{}; }

}  // namespace qm::input
