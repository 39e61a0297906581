// The generator every random decision draws from.
#include <benchmark/benchmark.h>

#include "core/genrand.h"

static void BM_GenrandInt32(benchmark::State& state) {
  InitGenrand(5489u);
  for (auto _ : state) benchmark::DoNotOptimize(GenrandInt32());
}
BENCHMARK(BM_GenrandInt32);
