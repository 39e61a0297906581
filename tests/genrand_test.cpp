/*
 * Checks that InitGenrand and GenrandInt32 give the std::mt19937 sequence for a seed, refill after
 * 624 draws (as g_MtLeft shows), and seed themselves with 5489 when drawn from unseeded.
 */
#include "core/genrand.h"

#include <gtest/gtest.h>

#include <random>

TEST(Genrand, SeedGivesTheReferenceSequence) {
  InitGenrand(5489u);
  EXPECT_EQ(GenrandInt32(), 3499211612u);
  EXPECT_EQ(GenrandInt32(), 581869302u);
}

TEST(Genrand, RefillsEvery624DrawsLikeTheReference) {
  InitGenrand(20261215u);
  std::mt19937 reference(20261215u);
  for (int i = 0; i < 624; ++i) ASSERT_EQ(GenrandInt32(), reference()) << i;
  EXPECT_EQ(g_MtLeft, 1);
  EXPECT_EQ(GenrandInt32(), reference());  // the 625th draw refills
  EXPECT_EQ(g_MtLeft, 624);
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(GenrandInt32(), reference());
}

TEST(Genrand, UnseededDrawSeedsWith5489) {
  // With the flag cleared and one draw left, the next draw refills, and that refill seeds first.
  g_MtInitialized = 0;
  g_MtLeft = 1;
  EXPECT_EQ(GenrandInt32(), 3499211612u);
}
