#!/usr/bin/env bash
# Installs what is missing, builds what a player needs (the game, the settings program, the
# start stub, data and media; no tests, no benchmarks) and starts the game from build/dist.
# ./run.sh --bench builds the benchmarks and runs every one of them instead.
# The build runs CMAKE_BUILD_PARALLEL_LEVEL jobs when it is set, one a core otherwise.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
jobs=()
[ -n "${CMAKE_BUILD_PARALLEL_LEVEL:-}" ] || jobs=(-j "$(nproc)")
cmake --preset release >/dev/null
if [ "${1:-}" = "--bench" ]; then
  cmake --build --preset benches "${jobs[@]}"
  for b in build/benches/bench_*; do [ -x "$b" ] && "$b"; done
  exit 0
fi
cmake --build --preset player "${jobs[@]}"
# The game opens an X11 window. Without a display it says why and ends at once; Starter has
# ended before then, so the reason is said here as well, with a failure status.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  echo "run.sh: no display to open the game's window on (DISPLAY is not set); built into build/dist" >&2
  exit 1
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
