#!/usr/bin/env bash
# Installs what is missing, builds everything with ASan and UBSan (data and media
# included), runs every test, then runs each fuzz target for a bounded time.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
jobs=$(nproc)
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$jobs"
ctest --preset debug -j "$jobs" "$@"

# Fuzzing: a short bounded run of every target, on top of the unit tests.
if [ "${QM_SKIP_FUZZ:-0}" != 1 ]; then
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$jobs"
  seconds=${QM_FUZZ_SECONDS:-30}
  for target in build-fuzz/tests/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    echo "Fuzzing $(basename "$target") for ${seconds}s"
    corpus=$(mktemp -d)
    "$target" -max_total_time="$seconds" -max_len=4096 -print_final_stats=0 "$corpus" 2>&1 | tail -n 3
    rm -rf "$corpus"
  done
fi
echo "All tests passed."
