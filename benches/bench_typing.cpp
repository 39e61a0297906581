// The typing engine's set-up (at the start of every battle host) and its conversion.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "battle/typing_engine.h"
#include "data/crypt_text_file.h"

namespace {

// The built game's folder, where the word list lies as the game reads it.
void EnterBinDir() {
  static const bool entered = ::chdir(QM_BIN_DIR) == 0;
  if (!entered) std::abort();
}

std::vector<std::string> ShippedReadings() {
  EnterBinDir();
  std::vector<std::string> readings;
  CCryptTextFile file;
  file.Load("Data\\WordList\\WordList.txt");
  std::vector<std::string>* fields = nullptr;
  while (file.ReadRecord(&fields) == 0 && fields->size() == 2) readings.push_back((*fields)[1]);
  return readings;
}

void BM_SetupWithShippedList(benchmark::State& state) {
  EnterBinDir();
  CTypingEngine engine;
  for (auto _ : state) {
    engine.Setup(GameConfig());
    benchmark::DoNotOptimize(engine.words.data());
  }
  state.counters["words"] = static_cast<double>(engine.words.size());
}
BENCHMARK(BM_SetupWithShippedList)->Unit(benchmark::kMillisecond);

void BM_Convert10000Readings(benchmark::State& state) {
  const std::vector<std::string> readings = ShippedReadings();
  if (readings.empty()) std::abort();
  CTypingEngine engine;
  engine.Setup(GameConfig());
  for (auto _ : state) {
    for (size_t i = 0; i < 10000; ++i) benchmark::DoNotOptimize(engine.ConvertReading(readings[i % readings.size()]));
  }
}
BENCHMARK(BM_Convert10000Readings)->Unit(benchmark::kMillisecond);

}  // namespace
