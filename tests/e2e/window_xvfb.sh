#!/usr/bin/env bash
# The real binary in a real X window (Xvfb): it opens, takes a mouse move and click from xdotool
# while it runs, goes fullscreen on F11, and writes a screenshot read back from the window renderer
# after 120 frames.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/expected.sh"

command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed"; exit 77; }
command -v xdotool >/dev/null || fail "xdotool is not installed (scripts/setup-deps installs it)"

# Xvfb picks a free display and writes its number to the pipe once it accepts clients, so there is
# no guessing and no waiting loop.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT
read -r -t 30 display <"$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$display"
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy
# The X11 client libraries keep allocations until exit that LeakSanitizer reports as leaks; the
# other sanitizer checks stay on.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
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
set +e
wait "$app"
rc=$?
set -e
app=""
[ "$rc" -eq 0 ] || fail "the windowed run exited $rc: $(cat "$work/app.log")"
grep -Eq "^[0-9]+ mouse down left 400 419$" "$work/input.replay" ||
  fail "the click did not reach the game as (400, 419): $(cat "$work/input.replay")"
# The release shows a frame after the press, where the fullscreen switch may have moved the pointer.
grep -Eq "^[0-9]+ mouse up left " "$work/input.replay" || fail "the release did not reach the game"
expect_png "$work/window.png" 1600x900
for point in "${PROBE_POINTS[@]}"; do
  read -r x y colour <<<"$point"
  expect_pixel "$work/window.png" "$x" "$y" "$colour"
done
echo "window under Xvfb: ok"
