#!/usr/bin/env bash
# Installs what is missing, builds everything with ASan and UBSan (data and media
# included), runs every test, then runs each fuzz target for a bounded time.
# The builds and the tests run CMAKE_BUILD_PARALLEL_LEVEL jobs when it is set, one a core otherwise.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$jobs"
ctest --preset debug -j "$jobs" "$@"

# Fuzzing: a bounded run of every target, on top of the unit tests, about QM_FUZZ_SECONDS in
# all (180 by default) shared by the targets. Each starts from inputs it makes of the shipped
# files; an input that crashes a target is kept in build-fuzz/artifacts.
if [ "${QM_SKIP_FUZZ:-0}" != 1 ]; then
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$jobs"
  targets=()
  for target in build-fuzz/tests/fuzz/fuzz_*; do
    [ -x "$target" ] && targets+=("$target")
  done
  seconds=$(( ${QM_FUZZ_SECONDS:-180} / ${#targets[@]} ))
  [ "$seconds" -ge 5 ] || seconds=5
  for target in "${targets[@]}"; do
    echo "Fuzzing $(basename "$target") for ${seconds}s"
    tests/fuzz/run.sh "$target" "$seconds"
  done
fi
echo "All tests passed."
