/*
 * Reads a Standard MIDI File just far enough to find the tick where its last note ends, then
 * converts that tick, rounded up to a whole bar, into seconds. Reader walks the bytes with bounds
 * checks and throws Failure when it would read past its end. Tracks are scanned in turn, and tempo
 * changes from all of them are merged into one map keyed by absolute tick. The time signature used
 * is the last one read. The tempo map is then summed span by span up to the end tick.
 */
#include "tools/qmmedia/midi_length.h"

#include <cmath>
#include <cstdint>
#include <map>

#include "tools/qmmedia/generator.h"

namespace qmmedia {

namespace {

// Reads from b up to end. Big reads n big-endian bytes, and Var reads a variable-length number of
// at most four bytes carrying seven bits each, so 0x81 0x00 is 128.
struct Reader {
  const std::string& b;
  size_t i = 0;
  size_t end;
  uint32_t Byte() {
    if (i >= end) throw Failure("the MIDI file ends early");
    return static_cast<unsigned char>(b[i++]);
  }
  uint32_t Big(int n) {
    uint32_t v = 0;
    for (int k = 0; k < n; ++k) v = v << 8 | Byte();
    return v;
  }
  uint32_t Var() {
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) {
      uint32_t c = Byte();
      v = v << 7 | (c & 0x7f);
      if (!(c & 0x80)) return v;
    }
    throw Failure("bad MIDI number");
  }
};

}  // namespace

double MidiLoopSeconds(const std::string& bytes) {
  Reader r{bytes, 0, bytes.size()};
  if (bytes.compare(0, 4, "MThd") != 0) throw Failure("not a MIDI file");
  r.i = 4;
  const uint32_t headerLen = r.Big(4);
  r.Big(2);
  const uint32_t tracks = r.Big(2);
  const uint32_t division = r.Big(2);
  // SMPTE division (top bit set) has no fixed ticks per quarter note, so it is refused.
  if (division == 0 || (division & 0x8000)) throw Failure("MIDI time division not in ticks");
  // Skips any header bytes beyond the ones read.
  r.i = 8 + headerLen;
  // Tempo is in microseconds per quarter note; 500000 (120 beats a minute) applies until the first
  // tempo event.
  std::map<uint64_t, uint32_t> tempo{{0, 500000}};
  uint64_t lastNoteEnd = 0;
  uint32_t num = 4, den = 4;
  for (uint32_t t = 0; t < tracks; ++t) {
    if (r.i + 8 > bytes.size() || bytes.compare(r.i, 4, "MTrk") != 0) throw Failure("bad MIDI track");
    r.i += 4;
    const uint32_t len = r.Big(4);
    // Each track reader stops at the declared length or at the end of the file, whichever comes
    // first; the outer reader then jumps by len to the next chunk.
    Reader tr{bytes, r.i, std::min(bytes.size(), r.i + len)};
    uint64_t tick = 0;
    uint32_t status = 0;
    while (tr.i < tr.end) {
      tick += tr.Var();
      uint32_t c = tr.Byte();
      if (c == 0xff) {
        const uint32_t type = tr.Byte(), n = tr.Var();
        // Meta 0x51 sets the tempo at this tick. Meta 0x58 is the time signature, whose second
        // byte is the denominator's power of two, clamped to 64.
        if (type == 0x51 && n == 3) tempo[tick] = tr.Big(3);
        else if (type == 0x58 && n >= 2) {
          num = tr.Byte();
          den = 1u << std::min<uint32_t>(tr.Byte(), 6);
          tr.i += n - 2;
        } else tr.i += n;
        continue;
      }
      if (c == 0xf0 || c == 0xf7) {
        tr.i += tr.Var();
        continue;
      }
      uint32_t d1;
      // A data byte where a status byte would be reuses the previous status (running status).
      if (c & 0x80) {
        status = c;
        d1 = tr.Byte();
      } else {
        if (!status) throw Failure("bad MIDI running status");
        d1 = c;
      }
      (void)d1;
      const uint32_t kind = status & 0xf0;
      // Program change and channel pressure take one data byte; other channel messages take two.
      const uint32_t d2 = (kind == 0xc0 || kind == 0xd0) ? 0 : tr.Byte();
      // A note-off, or a note-on with velocity 0, marks a note end.
      if (kind == 0x80 || (kind == 0x90 && d2 == 0)) lastNoteEnd = std::max(lastNoteEnd, tick);
    }
    r.i += len;
  }
  // Ticks per bar: with division 480 in 3/4, 480*4*3/4 = 1440.
  const uint64_t bar = static_cast<uint64_t>(division) * 4 * num / den;
  if (bar == 0) throw Failure("bad MIDI time signature");
  // Rounds up to a bar boundary, so a last note end at tick 1500 becomes 2880.
  const uint64_t endTick = (lastNoteEnd + bar - 1) / bar * bar;
  double seconds = 0;
  uint64_t at = 0;
  uint32_t usPerQuarter = 500000;
  // Sums each tempo span up to endTick and ignores tempo events at or after it. With no tempo
  // event, 2880 ticks at 480 per quarter and 500000 us give 3 seconds.
  for (auto it = tempo.begin(); it != tempo.end() && it->first < endTick; ++it) {
    seconds += double(it->first - at) * usPerQuarter / 1e6 / division;
    at = it->first;
    usPerQuarter = it->second;
  }
  seconds += double(endTick - at) * usPerQuarter / 1e6 / division;
  return seconds;
}

}  // namespace qmmedia
