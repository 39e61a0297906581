// Generator "music": an ABC score rendered to a looping MP3. abc2midi writes the MIDI,
// fluidsynth plays it through a General MIDI sound font, the tail that rings past the
// loop's end is laid over its start (so the loop joins without a click or a gap), and
// LAME encodes it. Results are kept in the cache folder under a hash of everything that
// goes in, so a build renders only the scores that changed.
#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

#include "tools/qmmedia/generator.h"
#include "tools/qmmedia/midi_length.h"
#include "tools/qmmedia/recipe.h"
#include "tools/qmmedia/run_program.h"
#include "tools/qmmedia/wav.h"

namespace qmmedia {
namespace {

constexpr int kRate = 44100;
constexpr const char* kVersion = "music-1";  // change when the rendering below changes

uint64_t Fnv(const std::string& s, uint64_t h = 1469598103934665603ull) {
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

std::string Hex(uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

void Render(const Job& job, const std::string& score, const std::filesystem::path& work,
            const std::filesystem::path& mp3) {
  const std::string soundFont = job.Arg("soundfont", "/usr/share/sounds/sf2/TimGM6mb.sf2");
  const std::string bitrate = job.Arg("kbps", "160");
  const double gain = Evaluate(job.Arg("gain", "0.5"), {});
  const std::filesystem::path abc = work / "score.abc", mid = work / "score.mid",
                              raw = work / "score.f32", wav = work / "score.wav", log = work / "log.txt";
  {
    std::ofstream out(abc, std::ios::binary);
    out << score;
  }
  RunProgram({"abc2midi", abc.string(), "1", "-o", mid.string()}, log);
  const double loop = MidiLoopSeconds(ReadTextFile(mid));
  if (loop < 45) throw Failure("the score loops after " + std::to_string(loop) + " s; it must last 45 s or more");
  RunProgram({"fluidsynth", "-n", "-i", "-q", "-R", "1", "-C", "0", "-g", std::to_string(gain), "-r",
              std::to_string(kRate), "-O", "float", "-T", "raw", "-E", "little", "-F", raw.string(),
              soundFont, mid.string()},
             log);
  const std::string bytes = ReadTextFile(raw);
  std::vector<float> pcm(bytes.size() / 4);
  std::memcpy(pcm.data(), bytes.data(), pcm.size() * 4);
  const size_t frames = static_cast<size_t>(std::llround(loop * kRate));
  std::vector<float> looped(frames * 2, 0.f);
  for (size_t i = 0; i < pcm.size(); ++i) looped[i % (frames * 2)] += pcm[i];
  float top = 0;
  for (float s : looped) top = std::max(top, std::fabs(s));
  WriteWav(wav, ToPcm16(looped, top > 0 ? 0.89 / top : 1), kRate, 2);
  RunProgram({"lame", "--quiet", "-b", bitrate, "--cbr", "-q", "2", "--noreplaygain", wav.string(),
              mp3.string()},
             log);
  std::filesystem::remove(raw);
  std::filesystem::remove(wav);
}

void RunMusic(const Job& job) {
  const std::string score = ReadTextFile(job.recipePath);
  std::string key = std::string(kVersion) + "\n" + score;
  for (const auto& [k, v] : job.args) key += "\n" + k + "=" + v;
  const std::filesystem::path cache = job.cacheDir.empty() ? job.out.parent_path() / ".qmmedia-cache" : job.cacheDir;
  const std::filesystem::path cached = cache / (Hex(Fnv(key)) + ".mp3");
  if (!std::filesystem::exists(cached)) {
    const std::filesystem::path work = cache / ("work-" + Hex(Fnv(job.name)));
    std::filesystem::create_directories(work);
    const std::filesystem::path part = work / "out.mp3";
    Render(job, score, work, part);
    std::filesystem::rename(part, cached);
    std::filesystem::remove_all(work);
  }
  std::filesystem::copy_file(cached, job.out, std::filesystem::copy_options::overwrite_existing);
}

QMMEDIA_GENERATOR("music", RunMusic, true);

}  // namespace
}  // namespace qmmedia
