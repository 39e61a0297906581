#!/usr/bin/env bash
# Installs what is missing, builds the release (programs, data and media) and starts the
# game from build/dist. ./run.sh --bench runs the benchmarks instead.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
if [ "${1:-}" = "--bench" ]; then
  for b in build/benches/bench_*; do [ -x "$b" ] && "$b"; done
  exit 0
fi
if [ -x build/dist/Starter ]; then
  # Starter starts the game and ends at once: 1 when the game started, 0 when it could not.
  status=0
  (cd build/dist && ./Starter) || status=$?
  if [ "$status" -eq 0 ]; then
    echo "Starter could not start build/dist/bin/QuillmarchV2" >&2
    exit 1
  fi
  exit 0
elif [ -x build/dist/bin/QuillmarchV2 ]; then
  cd build/dist && exec ./bin/QuillmarchV2 kick
fi
echo "Built into build/dist:"
(cd build/dist && find . -type f | sort | sed 's/^\.\//  /')
