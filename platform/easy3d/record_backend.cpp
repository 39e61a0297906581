// The record backend: nothing is drawn; every call lands in the frame record.
#include <algorithm>

#include "platform/easy3d/backend.h"
#include "platform/easy3d/frame_record.h"
#include "platform/easy3d/kit_state.h"
#include "platform/easy3d/record_3d.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/run_options.h"

namespace qm::e3d {

namespace {

// The records in slots that are reused from frame to frame, their strings keeping their
// storage, so a long run neither grows nor allocates once its frames look alike.
struct RecordLog {
  // Only the first `used` slots are live records; the slots after them are kept so their strings
  // can be reused.
  std::vector<DrawRecord> slots;
  std::size_t used = 0;
  int frame = 0;  // of the last record
};

// A function-local static, so the backend, RecordView and ClearRecords all share one log.
RecordLog& Log() {
  static RecordLog log;
  return log;
}

// The record is stamped with FrameCount() + 1, the frame being built. If the previous frame wrote
// 5 records, the first Append of the next frame resets `used` to 0 and overwrites slot 0, unless
// keepRecords is set, in which case records pile up across frames. A new slot is added only when
// every slot is in use.
DrawRecord& Append(RecordKind kind) {
  RecordLog& log = Log();
  const int frame = clock::FrameCount() + 1;
  if (frame != log.frame && !Options().keepRecords) log.used = 0;  // a new frame: the last one's go
  log.frame = frame;
  if (log.used == log.slots.size()) log.slots.emplace_back();
  DrawRecord& r = log.slots[log.used++];
  // The strings are moved out before the record is reset, which keeps their capacity, and moved
  // back empty; every other field starts at its default.
  std::string path = std::move(r.path), text = std::move(r.text);
  path.clear();
  text.clear();
  r = DrawRecord{};
  r.path = std::move(path);
  r.text = std::move(text);
  r.kind = kind;
  r.frame = frame;
  return r;
}

void SetColour(DrawRecord& r, const Rgba& c) {
  r.a = c.a;
  r.r = c.r;
  r.g = c.g;
  r.b = c.b;
}

class RecordBackend : public Backend {
 public:
  // Texture numbers count up from 1 and are never handed back, because DestroyTexture does
  // nothing.
  int CreateTexture(SDL_Surface*) override { return ++lastTexture_; }
  void DestroyTexture(int) override {}
  int MaxTextureSize() const override { return kMaxPictureSide; }

  // BeginScene always writes a kBeginScene record; a background adds a second kBackground record
  // carrying its path, if it has one, and its UV span.
  void BeginScene(const BackgroundDraw* background) override {
    Append(RecordKind::kBeginScene);
    if (!background) return;
    DrawRecord& r = Append(RecordKind::kBackground);
    if (background->path) r.path = *background->path;
    r.u0 = background->u0;
    r.u1 = background->u1;
    r.v0 = background->v0;
    r.v1 = background->v1;
  }
  void BeginSprite() override { Append(RecordKind::kBeginSprite); }
  // The left, right, top and bottom bounds are the minimum and maximum of the four corners
  // PlaceSprite filled in; for example, x corners {10, 42, 42, 10} give left 10 and right 42.
  void DrawSprite(const SpriteDraw& d) override {
    DrawRecord& r = Append(RecordKind::kSprite);
    r.id = d.sprite;
    if (d.path) r.path = *d.path;
    r.u0 = d.u0;
    r.u1 = d.u1;
    r.v0 = d.v0;
    r.v1 = d.v1;
    SetColour(r, d.colour);
    r.scaleX = d.scaleX;
    r.scaleY = d.scaleY;
    r.x = d.posX;
    r.y = d.posY;
    r.z = d.posZ;
    r.rotCentreX = d.rotCentreX;
    r.rotCentreY = d.rotCentreY;
    r.rotDegrees = d.rotDegrees;
    r.left = r.right = d.x[0];
    r.top = r.bottom = d.y[0];
    for (int i = 1; i < 4; ++i) {
      r.left = std::min(r.left, d.x[i]);
      r.right = std::max(r.right, d.x[i]);
      r.top = std::min(r.top, d.y[i]);
      r.bottom = std::max(r.bottom, d.y[i]);
    }
  }
  void EndSprite() override { Append(RecordKind::kEndSprite); }
  void DrawText(const TextDraw& d) override {
    DrawRecord& r = Append(RecordKind::kText);
    r.id = d.font;
    r.x = static_cast<float>(d.x);
    r.y = static_cast<float>(d.y);
    r.text = std::string(d.text);
    SetColour(r, d.colour);
    r.visibleChars = d.visibleChars;
    r.fontHeight = d.desc.height;
    r.fontWidth = d.desc.width;
    r.fontWeight = d.desc.weight;
  }
  void EndScene() override { Append(RecordKind::kEndScene); }
  // Nothing is ever drawn, so a screenshot always fails.
  bool Screenshot(const std::string&) override { return false; }
  void Present() override { Append(RecordKind::kPresent); }
  // Id 0 is recorded as kBye, and any other id as kRelease.
  void NoteRelease(int id, const std::string* path) override {
    DrawRecord& r = Append(id == 0 ? RecordKind::kBye : RecordKind::kRelease);
    r.id = id;
    if (path) r.path = *path;
  }
  int CreateMesh(const ModelPrimitive&) override { return ++lastMesh_; }
  void DrawModel(const ModelDraw3D& d) override { FillModelRecord(Append(RecordKind::kModel), d); }

 private:
  int lastTexture_ = 0;
  int lastMesh_ = 0;
};

}  // namespace

// The view reads the live slots directly; a later Append that adds a slot may move them, so
// begin() must not be held across draws.
const DrawRecord* RecordView::begin() const { return Log().slots.data(); }
std::size_t RecordView::size() const { return Log().used; }
RecordView Records() { return {}; }

// The slots and their strings are kept for reuse; frame 0 makes the next Append treat its frame as
// a new one.
void ClearRecords() {
  Log().used = 0;
  Log().frame = 0;
}

// This counts every allocated slot, including those not in use.
std::size_t RecordSlots() { return Log().slots.size(); }

// The width and height arguments are ignored.
std::unique_ptr<Backend> MakeRecordBackend(int, int) { return std::make_unique<RecordBackend>(); }

}  // namespace qm::e3d
