#!/usr/bin/env bash
# A headless run draws off-screen and writes its last frame as a PNG, leaving the data folder usable.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/expected.sh"

# Whatever the caller's environment says, --headless must not look for a display.
DISPLAY=:99999 SDL_VIDEODRIVER=x11 "$bin" --headless --frames 30 --screenshot "$work/out.png" --data-dir "$work/data" ||
  fail "headless run exited $?"
expect_png "$work/out.png" 1280x720
for point in "${PROBE_POINTS[@]}"; do
  read -r x y colour <<<"$point"
  expect_pixel "$work/out.png" "$x" "$y" "$colour"
done
echo "headless screenshot: ok"
