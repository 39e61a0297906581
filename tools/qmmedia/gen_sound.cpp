// Generator "sound": a sound effect synthesised from a recipe of voices (see
// content/media/README.md), written as 16-bit PCM mono WAV.
#include <cmath>
#include <vector>

#include "tools/qmmedia/generator.h"
#include "tools/qmmedia/random.h"
#include "tools/qmmedia/recipe.h"
#include "tools/qmmedia/wav.h"

namespace qmmedia {
namespace {

// One synthesised voice. A negative f1 or lp1 turns off the pitch glide or the cutoff sweep.
struct Voice {
  std::string wave;  // sine, square, saw, triangle, noise
  double at = 0, dur = 0.1;
  double f = 440, f1 = -1;       // start and end frequency (exponential glide)
  double attack = 0.002, decay = 0, sustain = 1, release = 0.05;
  double gain = 0.5;
  double lp = 0, lp1 = -1;       // low-pass cutoff, start and end (0: off)
  double hp = 0;                 // high-pass cutoff (0: off)
  double vib = 0, vibHz = 6;     // vibrato depth in semitones and rate
  double fm = 0, fmIndex = 0;    // modulator ratio and index
  double duty = 0.5;
  uint64_t seed = 1;
};

// The option is evaluated with no variables; a missing key gives the fallback.
double Get(const Statement& st, const char* key, double fallback) {
  auto it = st.options.find(key);
  return it == st.options.end() ? fallback : Evaluate(it->second, {});
}

// The envelope rises linearly over the attack, falls linearly to sustain over the decay, then
// holds. After dur it releases quadratically: with release 0.05, at 0.025 s past dur the level is
// (1-0.5)², a quarter, and from 0.05 s on it is 0.
double Envelope(const Voice& v, double t) {
  if (t < 0) return 0;
  double level;
  // The decay branch is reached only when decay is positive, since t below the attack is caught
  // first, so its division never sees zero.
  if (t < v.attack) level = t / v.attack;
  else if (t < v.attack + v.decay) level = 1 - (1 - v.sustain) * (t - v.attack) / v.decay;
  else level = v.sustain;
  if (t > v.dur) {
    const double r = (t - v.dur) / std::max(v.release, 1e-4);
    if (r >= 1) return 0;
    level *= std::pow(1 - r, 2);
  }
  return level;
}

// Adds one voice into mix, growing the buffer to fit, so overlapping voices sum. The glide
// progress k runs from 0 to 1 over dur and stays at 1 through the release.
void Render(const Voice& v, int rate, std::vector<float>& mix) {
  Random rnd(v.seed);
  const double total = v.dur + v.release;
  const size_t start = static_cast<size_t>(v.at * rate);
  const size_t n = static_cast<size_t>(total * rate);
  if (start + n > mix.size()) mix.resize(start + n, 0.f);
  double phase = 0, mphase = 0, lpState = 0, lp2 = 0, hpState = 0, hpPrev = 0;
  for (size_t i = 0; i < n; ++i) {
    const double t = double(i) / rate, k = std::min(1.0, t / std::max(v.dur, 1e-4));
    // The glide is exponential: from 440 Hz to 220 Hz, the pitch is about 311 Hz halfway through.
    double f = v.f1 > 0 ? v.f * std::pow(v.f1 / v.f, k) : v.f;
    // Vibrato depth is in semitones, so vib 1 swings f by a factor of 2^(±1/12).
    if (v.vib > 0) f *= std::pow(2.0, v.vib / 12 * std::sin(2 * M_PI * v.vibHz * t));
    double s;
    if (v.wave == "noise") {
      s = rnd.Unit() * 2 - 1;
    } else {
      double p = phase;
      // The modulator shifts the phase by at most fmIndex radians, expressed here in cycles.
      if (v.fm > 0) p += v.fmIndex * std::sin(2 * M_PI * mphase) / (2 * M_PI);
      p -= std::floor(p);
      // Square is ±0.8, high for the duty fraction of each cycle. Triangle runs from -1 at p=0 up
      // to 1 at p=0.5 and back down.
      if (v.wave == "sine") s = std::sin(2 * M_PI * p);
      else if (v.wave == "square") s = p < v.duty ? 0.8 : -0.8;
      else if (v.wave == "saw") s = 2 * p - 1;
      else s = p < 0.5 ? 4 * p - 1 : 3 - 4 * p;  // triangle
    }
    phase += f / rate;
    mphase += f * v.fm / rate;
    // Both phases are wrapped into [0,1), which keeps precision over long voices.
    phase -= std::floor(phase);
    mphase -= std::floor(mphase);
    if (v.lp > 0) {  // two one-pole stages
      const double cut = v.lp1 > 0 ? v.lp * std::pow(v.lp1 / v.lp, k) : v.lp;
      // The one-pole coefficient comes from the cutoff, which is capped at 0.45 of the rate. The
      // filter is applied twice for a steeper slope.
      const double a = 1 - std::exp(-2 * M_PI * std::min(cut, rate * 0.45) / rate);
      lpState += a * (s - lpState);
      lp2 += a * (lpState - lp2);
      s = lp2;
    }
    if (v.hp > 0) {
      // A one-pole high-pass: out = a·(previous out + input − previous input).
      const double a = std::exp(-2 * M_PI * v.hp / rate);
      const double out = a * (hpState + s - hpPrev);
      hpPrev = s;
      hpState = out;
      s = out;
    }
    mix[start + i] += static_cast<float>(s * v.gain * Envelope(v, t));
  }
}

void RunSound(const Job& job) {
  int rate = 22050;
  double peak = 0.85, echoDelay = 0, echoFeedback = 0;
  std::vector<float> mix;
  uint64_t seed = 1;
  // Statements run in order, and each voice is rendered at the rate in force when it is read, so
  // `rate` belongs before the voices.
  for (const Statement& st : ParseRecipe(ReadTextFile(job.recipePath))) {
    const std::string& w = st.words[0];
    try {
      if (w == "rate") {
        rate = static_cast<int>(Get(st, "hz", 22050));
        if (rate < 8000 || rate > 48000) throw Failure("rate must be 8000 to 48000");
      } else if (w == "peak") {
        peak = Get(st, "level", 0.85);
      } else if (w == "echo") {
        echoDelay = Get(st, "delay", 0.1);
        echoFeedback = Get(st, "feedback", 0.3);
      } else if (w == "sine" || w == "square" || w == "saw" || w == "triangle" || w == "noise") {
        Voice v;
        v.wave = w;
        v.at = Get(st, "at", 0);
        v.dur = Get(st, "dur", 0.1);
        v.f = Get(st, "f", 440);
        v.f1 = Get(st, "f1", -1);
        // Attack is floored so Envelope's t/attack never divides by zero.
        v.attack = std::max(1e-4, Get(st, "a", 0.002));
        v.decay = Get(st, "d", 0);
        // Sustain defaults to 0.3 only when a decay is given.
        v.sustain = Get(st, "s", v.decay > 0 ? 0.3 : 1);
        v.release = Get(st, "r", 0.05);
        v.gain = Get(st, "gain", 0.5);
        v.lp = Get(st, "lp", 0);
        v.lp1 = Get(st, "lp1", -1);
        v.hp = Get(st, "hp", 0);
        v.vib = Get(st, "vib", 0);
        v.vibHz = Get(st, "vibhz", 6);
        v.fm = Get(st, "fm", 0);
        v.fmIndex = Get(st, "fmi", 0);
        v.duty = Get(st, "duty", 0.5);
        // Seeds count up per voice, so noise voices differ from one another yet come out the same
        // on every build.
        v.seed = seed++;
        if (v.dur <= 0 || v.dur + v.release > 10 || v.at < 0 || v.at > 10 || v.f <= 0)
          throw Failure("a voice must start within 10 s, last 0 to 10 s and have f > 0");
        Render(v, rate, mix);
      } else {
        throw Failure("unknown statement '" + w + "'");
      }
    } catch (const Failure& f) {
      // Any failure is rethrown with the statement's line number in front.
      throw Failure("line " + std::to_string(st.line) + ": " + f.what());
    }
  }
  if (mix.empty()) throw Failure("a sound needs at least one voice");
  if (echoDelay > 0) {
    // The buffer grows by four delays to hold the echo tail. Because mix[i-d] already holds
    // earlier echoes, each repeat is feedback times the one before. A delay of 0.1 s at 22050 Hz
    // gives d = 2205, adding 8820 samples.
    const size_t d = static_cast<size_t>(echoDelay * rate);
    mix.resize(mix.size() + d * 4, 0.f);
    for (size_t i = d; i < mix.size(); ++i) mix[i] += static_cast<float>(mix[i - d] * echoFeedback);
  }
  // Trim the silent tail, then scale to the wanted peak.
  float top = 0;
  for (float s : mix) top = std::max(top, std::fabs(s));
  size_t end = mix.size();
  while (end > 1 && std::fabs(mix[end - 1]) < top * 0.001f) --end;
  mix.resize(end);
  // Scaling by peak/top puts the loudest sample at `peak`.
  WriteWav(job.out, ToPcm16(mix, top > 0 ? peak / top : 1), rate, 1);
}

QMMEDIA_GENERATOR("sound", RunSound, false);

}  // namespace
}  // namespace qmmedia
