// The key-counter rules every scene shares.
#pragma once

// Directions: -1 none, 0 up, 1 down, 2 left, 3 right.
enum Direction { DIR_NONE = -1, DIR_UP = 0, DIR_DOWN = 1, DIR_LEFT = 2, DIR_RIGHT = 3 };

// A key acts once: its counter is 1.
inline bool KeyActsOnce(int count) { return count == 1; }
// A repeating key acts at counts 1, 1 + 10 / frameStep, ...: six times a second.
inline bool KeyRepeats(int count, int frameStep) {
  int period = 10 / (frameStep < 1 ? 1 : frameStep);
  return count > 0 && count % period == 1;
}
// Confirm: Space or Enter acts once. Back: F or Esc acts once.
bool ConfirmActs(const int keys[256]);
bool BackActs(const int keys[256]);
// I, K, J, L, then the arrows, the first that acts winning.
int ReadDirection(const int keys[256], int frameStep);
