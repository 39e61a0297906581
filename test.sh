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
  mkdir -p build-fuzz/artifacts
  for target in "${targets[@]}"; do
    echo "Fuzzing $(basename "$target") for ${seconds}s"
    # The corpus, the log and the target's temporary files (its scratch folder, even after a
    # crash) in one folder that goes afterwards.
    work=$(mktemp -d)
    mkdir "$work/corpus" "$work/tmp"
    status=0
    TMPDIR="$work/tmp" QM_FUZZ_SEEDS="$work/corpus" QM_FUZZ_SHIPPED="$PWD/build-debug/dist/bin" \
      "$target" -max_total_time="$seconds" -max_len=16384 -timeout=20 -print_final_stats=0 \
      -artifact_prefix="$PWD/build-fuzz/artifacts/" "$work/corpus" >"$work/log" 2>&1 || status=$?
    if [ "$status" = 0 ]; then tail -n 1 "$work/log"; else cat "$work/log"; fi
    rm -rf "$work"
    [ "$status" = 0 ] || exit "$status"
  done
fi
echo "All tests passed."
