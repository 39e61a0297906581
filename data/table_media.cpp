/*
 * Makes every table picture and sound through the g_TableMedia function pointers, after checking
 * the file name taken from the data. A call whose pointer is null is skipped, so the outputs keep
 * -1 and 0 x 0.
 */
#include "data/table_media.h"

TableMediaCalls g_TableMedia;

bool IsSafeDataFileName(const std::string& name) {
  if (name.empty() || name[0] == '\\' || name[0] == '/') return false;
  // A drive letter such as C: in front makes the name absolute.
  if (name.size() >= 2 && name[1] == ':') return false;
  size_t start = 0;
  // start runs up to size(), so the last component is checked too, even an empty one after a
  // trailing slash; for example, a/../b fails at its second component.
  while (start <= name.size()) {
    size_t end = name.find_first_of("\\/", start);
    if (end == std::string::npos) end = name.size();
    // Only a component that is exactly two dots is refused; a name such as ..a passes.
    if (name.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

void CreateTableSprite(const char* folder, const std::string& name, int screen, int* sprite, int* width,
                       int* height) {
  *sprite = -1;
  *width = 0;
  *height = 0;
  if (!IsSafeDataFileName(name) || g_TableMedia.createSprite == nullptr) return;
  const std::string path = std::string(folder) + name;
  g_TableMedia.createSprite(path.c_str(), sprite);
  // The size and filter calls are each optional; without the size call, width and height stay 0.
  if (g_TableMedia.getSpriteSize != nullptr) g_TableMedia.getSpriteSize(*sprite, width, height);
  if (g_TableMedia.setTextureFilter != nullptr) g_TableMedia.setTextureFilter(screen, *sprite);
}

void DestroyTableSprite(int sprite) {
  // -1 stands for no sprite, so nothing is destroyed for it.
  if (sprite != -1 && g_TableMedia.destroySprite != nullptr) g_TableMedia.destroySprite(sprite);
}

int LoadTableSound(const char* folder, const std::string& name) {
  int sound = -1;
  if (!IsSafeDataFileName(name) || g_TableMedia.loadSound == nullptr) return sound;
  const std::string path = std::string(folder) + name;
  // The sound stays -1 unless loadSound writes an id into it.
  g_TableMedia.loadSound(path.c_str(), &sound);
  return sound;
}

void DestroyTableSound(int sound) {
  if (sound != -1 && g_TableMedia.destroySound != nullptr) g_TableMedia.destroySound(sound);
}
