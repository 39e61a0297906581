// A picture made into a sprite, with its size in pixels.
#pragma once

struct SpriteImage {
  int id = 0;
  int width = 1;
  int height = 1;

  // Creates the sprite (`flag` is E3DCreateSprite's 0 or 1), reads its size and gives it the
  // texture filter every picture of the game gets.
  void Load(int screenId, const char* path, int flag = 0);
  // Draws it stretched to w x h pixels with its top left at (x, y).
  void Draw(float x, float y, float w, float h) const;
};
