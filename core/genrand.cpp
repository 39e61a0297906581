/*
 * Holds MT19937's 624-word state in globals: GenrandInt32 tempers and returns the next word, and
 * when g_MtLeft runs out NextState rebuilds the whole array in place, giving 624 draws per refill.
 * g_MtLeft starts at 1, so the first draw refills at once, seeding with 5489 if InitGenrand never
 * ran.
 */
#include "core/genrand.h"

uint32_t g_MtState[kMtN];
int g_MtLeft = 1;
uint32_t* g_MtNext = g_MtState;
int g_MtInitialized = 0;

namespace {

constexpr uint32_t kMatrixA = 0x9908b0dfu;
constexpr uint32_t kUpperMask = 0x80000000u;
constexpr uint32_t kLowerMask = 0x7fffffffu;

inline uint32_t Twist(uint32_t u, uint32_t v) {
  uint32_t y = (u & kUpperMask) | (v & kLowerMask);
  return (y >> 1) ^ ((v & 1u) ? kMatrixA : 0u);
}

}  // namespace

void InitGenrand(uint32_t seed) {
  g_MtState[0] = seed;
  for (int i = 1; i < kMtN; ++i)
    g_MtState[i] = 1812433253u * (g_MtState[i - 1] ^ (g_MtState[i - 1] >> 30)) + static_cast<uint32_t>(i);
  g_MtLeft = 1;
  g_MtInitialized = 1;
}

void NextState() {
  if (!g_MtInitialized) InitGenrand(5489u);
  uint32_t* p = g_MtState;
  // Words before index 227 mix with the word 397 ahead; the later ones wrap back to words already
  // refilled.
  for (int k = 0; k < kMtN - kMtM; ++k, ++p) *p = p[kMtM] ^ Twist(p[0], p[1]);
  for (int k = kMtN - kMtM; k < kMtN - 1; ++k, ++p) *p = p[kMtM - kMtN] ^ Twist(p[0], p[1]);
  *p = p[kMtM - kMtN] ^ Twist(p[0], g_MtState[0]);
  g_MtLeft = kMtN;
  g_MtNext = g_MtState;
}

uint32_t GenrandInt32() {
  if (--g_MtLeft == 0) NextState();
  uint32_t y = *g_MtNext++;
  y ^= y >> 11;
  y ^= (y << 7) & 0x9d2c5680u;
  y ^= (y << 15) & 0xefc60000u;
  y ^= y >> 18;
  return y;
}
