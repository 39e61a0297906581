// What the record backend writes: every frame call with the state it was drawn with.
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>

namespace qm::e3d {

enum class RecordKind { kBeginScene, kBackground, kBeginSprite, kSprite, kEndSprite, kText, kEndScene, kPresent,
                        kRelease,  // a sprite, background, sound, font, model or texture the game destroyed
                        kBye,
                        kModel };  // a model draw: see `model`

struct ModelRecord;  // platform/easy3d/record_3d.h

struct DrawRecord {
  RecordKind kind = RecordKind::kBeginScene;
  int frame = 0;  // frame number (1 = the first frame)
  int id = 0;     // sprite id; font id (-1: the kit's font)
  std::string path;  // sprite or background picture
  float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
  int a = 255, r = 255, g = 255, b = 255;
  float scaleX = 1, scaleY = 1, x = 0, y = 0, z = 0;
  float rotCentreX = 0, rotCentreY = 0, rotDegrees = 0;
  // Bounding box of the drawn corners (sprites).
  float left = 0, top = 0, right = 0, bottom = 0;
  std::string text;  // CP932
  int visibleChars = -1;
  int fontHeight = 0, fontWidth = 0, fontWeight = 0;
  std::shared_ptr<const ModelRecord> model;  // kModel
};

// The records kept: the current frame's, or every frame's since the last clear when the run
// asks to keep them (RunOptions::keepRecords), so a long run without it stays flat. The view
// follows the records as they are written; its iterators last until the next record.
class RecordView {
 public:
  const DrawRecord* begin() const;
  const DrawRecord* end() const { return begin() + size(); }
  std::reverse_iterator<const DrawRecord*> rbegin() const { return std::make_reverse_iterator(end()); }
  std::reverse_iterator<const DrawRecord*> rend() const { return std::make_reverse_iterator(begin()); }
  std::size_t size() const;
  bool empty() const { return size() == 0; }
  const DrawRecord& operator[](std::size_t i) const { return begin()[i]; }
  const DrawRecord& front() const { return *begin(); }
  const DrawRecord& back() const { return end()[-1]; }
};
RecordView Records();
void ClearRecords();
// Records held in memory, in use or kept for reuse (for tests).
std::size_t RecordSlots();

}  // namespace qm::e3d
