/*
 * Turns the per-key counter array, indexed by key code, into scene actions, with each rule testing
 * only its listed keys' counters.
 */
#include "core/key_rules.h"

#include "platform/win32/win32.h"

namespace {

struct DirectionKey {
  int key;
  int direction;
};

constexpr DirectionKey kDirectionKeys[] = {
    {'I', DIR_UP},     {'K', DIR_DOWN},     {'J', DIR_LEFT},     {'L', DIR_RIGHT},
    {VK_UP, DIR_UP}, {VK_DOWN, DIR_DOWN}, {VK_LEFT, DIR_LEFT}, {VK_RIGHT, DIR_RIGHT},
};

}  // namespace

int ReadDirection(const int keys[256], int frameStep) {
  for (const DirectionKey& k : kDirectionKeys) {
    // With frameStep 2 the period is 5, so a held key acts at counts 1, 6, 11 and so on.
    if (KeyRepeats(keys[k.key], frameStep)) return k.direction;
  }
  return DIR_NONE;
}

bool ConfirmActs(const int keys[256]) { return KeyActsOnce(keys[VK_SPACE]) || KeyActsOnce(keys[VK_RETURN]); }

bool BackActs(const int keys[256]) { return KeyActsOnce(keys[int{'F'}]) || KeyActsOnce(keys[VK_ESCAPE]); }
