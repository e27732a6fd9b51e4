#!/usr/bin/env bash
# The real binary in a real X window (Xvfb): it opens, takes a mouse move and click from xdotool
# while it runs, goes fullscreen on F11 (which the recording keeps, and which replays), and writes a
# screenshot read back from the window renderer after 120 frames.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/expected.sh"

start_xvfb
command -v xdotool >/dev/null || fail "xdotool is not installed (scripts/setup-deps installs it)"
# SDL drops a click that arrives in the same batch of X events as the window's first focus (the
# click that focuses a desktop window); here the window is focused by being mapped, so the click
# must count.
export SDL_MOUSE_FOCUS_CLICKTHROUGH=1

"$bin" --windowed --frames 120 --screenshot "$work/window.png" --data-dir "$work/data" --record "$work/input.replay" \
  >"$work/app.log" 2>&1 &
app=$!
wid="$(timeout 30 xdotool search --sync --onlyvisible --name '^Polylink$' | head -n 1)" ||
  fail "no Polylink window appeared: $(cat "$work/app.log")"
# Window coordinates from the top-left; the game sees y up, so (400, 300) arrives as (400, 719 - 300).
xdotool mousemove --window "$wid" 400 300 click 1
# Fullscreen fills the 1600x900 screen, so the last frame comes out at that size.
xdotool key --window "$wid" F11
wait_app
[ "$rc" -eq 0 ] || fail "the windowed run exited $rc: $(cat "$work/app.log")"
grep -Eq "^[0-9]+ mouse down left 400 419$" "$work/input.replay" ||
  fail "the click did not reach the game as (400, 419): $(cat "$work/input.replay")"
# The release shows a frame after the press, where the fullscreen switch may have moved the pointer.
grep -Eq "^[0-9]+ mouse up left " "$work/input.replay" || fail "the release did not reach the game"
# The key that switched fullscreen is input like any other, and a replay of the recording gives the
# game the same keys and clicks in the same frames.
grep -Eq "^[0-9]+ key f11$" "$work/input.replay" || fail "the recording lacks F11: $(cat "$work/input.replay")"
"$bin" --headless --frames 120 --data-dir "$work/data" --replay "$work/input.replay" --record "$work/again.replay" \
  >"$work/again.log" 2>&1 || fail "the recording does not replay: $(cat "$work/again.log")"
keys_and_clicks() { grep -E "^[0-9]+ (key|mouse (down|up)) " "$1"; }
[ "$(keys_and_clicks "$work/input.replay")" = "$(keys_and_clicks "$work/again.replay")" ] ||
  fail "the replayed keys and clicks differ: $(diff <(keys_and_clicks "$work/input.replay") <(keys_and_clicks "$work/again.replay"))"
expect_png "$work/window.png" 1600x900
for point in "${FULLSCREEN_PROBE_POINTS[@]}"; do
  read -r x y colour <<<"$point"
  expect_pixel "$work/window.png" "$x" "$y" "$colour"
done
echo "window under Xvfb: ok"
