#!/usr/bin/env bash
# Makes docs/images/fight.png, the README's picture, with the game's own screenshot run: the
# release game starts on floor 1 (QM_SCENE=3) with the new party, walks west to the wall,
# turns about and walks back until its first random battle (frame 590 or so on the virtual
# clock), chooses 攻撃する and taps every letter each other frame; frame 690 is the attack
# under way. The run uses the default settings (800 x 600, 30 frames a second), whatever
# build/dist/bin/Config.txt says. Build the game first:
#   cmake --preset release && cmake --build --preset player
# Then look at the picture: a change to floor 1, its monsters or the encounter gauge moves
# the battle to another frame, and the frames below need to follow it.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=$PWD/build/dist/bin
out=docs/images/fight.png
if [ ! -x "$bin/QuillmarchV2" ]; then
  echo "readme_screenshot.sh: no $bin/QuillmarchV2; build the game first" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The game works in its folder: one without a Config.txt, beside the built files.
mkdir "$work/bin" "$work/shots"
for f in QuillmarchV2 Data Material Resource; do ln -s "$bin/$f" "$work/bin/$f"; done
{
  cat <<'KEYS'
10 I down
345 I up
350 U tap
380 U tap
410 I down
600 I up
620 RETURN tap
650 RETURN tap
KEYS
  for frame in $(seq 680 2 760); do
    for key in {A..Z} MINUS; do echo "$frame $key tap"; done
  done
} > "$work/keys.txt"
(cd "$work/bin" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy QM_CLOCK=virtual \
  QM_INPUT="$work/keys.txt" QM_SCENE=3 QM_FLOOR=1 QM_SCREENSHOT="$work/shots" \
  QM_SCREENSHOT_FRAMES=690 QM_FRAMES=691 ./QuillmarchV2)
mkdir -p "$(dirname "$out")"
cp "$work/shots/frame_00690.png" "$out"
# optipng, when it is installed, makes the file about a sixth smaller, pixel for pixel the same.
if command -v optipng >/dev/null; then optipng -quiet -o2 -strip all "$out"; fi
echo "wrote $out"
