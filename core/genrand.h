// The process-wide MT19937 generator behind every random decision of the game.
#pragma once

#include <cstdint>

inline constexpr int kMtN = 624;
inline constexpr int kMtM = 397;

extern uint32_t g_MtState[kMtN];
extern int g_MtLeft;
extern uint32_t* g_MtNext;
extern int g_MtInitialized;

void InitGenrand(uint32_t seed);
// Refills all 624 words at once (seeding with 5489 first when nothing has seeded yet).
void NextState();
uint32_t GenrandInt32();
