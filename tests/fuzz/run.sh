#!/usr/bin/env bash
# Runs one fuzz target for a number of seconds, from the inputs it makes of the shipped files
# (build-debug/dist/bin), in a temporary folder that goes afterwards with its corpus, its log
# and the target's own temporary files (its scratch folder too when it crashed). An input that
# crashes it is kept in build-fuzz/artifacts. Prints the run's closing lines, or the whole log
# when it failed, and exits with the target's status.
#   tests/fuzz/run.sh build-fuzz/tests/fuzz/fuzz_text_files 600 -print_final_stats=1
set -uo pipefail
cd "$(dirname "$0")/../.."
target=$1 seconds=$2
shift 2
# Inputs up to 16 KB, the models' up to 64 KB: a model nested past the reader's bound takes 40 KB.
max_len=16384
case "$(basename "$target")" in fuzz_gltf) max_len=65536 ;; esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$work/tmp" build-fuzz/artifacts
TMPDIR="$work/tmp" QM_FUZZ_SEEDS="$work/corpus" QM_FUZZ_SHIPPED="$PWD/build-debug/dist/bin" \
  "$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=20 -print_final_stats=0 \
  -artifact_prefix="$PWD/build-fuzz/artifacts/" "$@" "$work/corpus" >"$work/log" 2>&1
status=$?
if [ "$status" = 0 ]; then
  grep -E '^(#[0-9]+[[:space:]]+DONE|stat::|Done )' "$work/log" | sed "s|^|$(basename "$target"): |"
else
  cat "$work/log"
fi
exit "$status"
