#!/usr/bin/env bash
# A second copy of the game in a window, on a data folder another copy holds: it shows the player
# that the folder is in use (instead of the game) until it is closed, then exits 1, and leaves the
# folder's files alone.
source "$(dirname "$0")/lib.sh"
start_xvfb
command -v xdotool >/dev/null || fail "xdotool is not installed (scripts/setup-deps installs it)"
data="$work/data"
sums() {
  (cd "$1" && find . -type f | sort | xargs sha256sum)
}

# The holder: a headless copy, told to wait on the welcome scene.
holder=""
stop_all() {
  [ -n "$holder" ] && kill -KILL "$holder" 2>/dev/null || true
  stop_xvfb
}
trap stop_all EXIT
mkfifo "$work/ask" "$work/answers"
env -u DISPLAY "$bin" --headless --frames 1000000000 --data-dir "$data" --locate <"$work/ask" >"$work/answers" \
  2>"$work/holder.err" &
holder=$!
exec 4>"$work/ask" 5<"$work/answers"
echo "scene SCN_Welcome" >&4
read -r -t 60 answer <&5 || fail "the first copy did not reach the welcome scene: $(cat "$work/holder.err")"
before="$(sums "$data")"

# The window: no --frames, so only the player ends it. Once it has drawn some frames it is closed
# (SDL turns SIGTERM into the close button's quit event; Xvfb has no window manager to offer one).
mkfifo "$work/window_ask" "$work/window_answers"
"$bin" --windowed --data-dir "$data" --locate --screenshot "$work/in_use.png" <"$work/window_ask" \
  >"$work/window_answers" 2>"$work/app.log" &
app=$!
exec 6>"$work/window_ask" 7<"$work/window_answers"
echo "frames 10" >&6
read -r -t 60 answer <&7 || fail "the second window drew no frames: $(cat "$work/app.log")"
xdotool search --onlyvisible --name '^Polylink$' >/dev/null || fail "no Polylink window is shown: $(cat "$work/app.log")"
kill -TERM "$app"
wait_app
[ "$rc" -eq 1 ] || fail "closing the second window exited $rc, expected 1: $(cat "$work/app.log")"
grep -qF "polylink: the data folder $data is in use by another copy of the game" "$work/app.log" ||
  fail "standard error does not name the folder: $(cat "$work/app.log")"
[ "$(sums "$data")" = "$before" ] || fail "the second copy changed the folder"

# The folder screen, not the game: gray text on black, nothing of the welcome scene's picture.
expect_png "$work/in_use.png" 1280x720
expect_pixel "$work/in_use.png" 20 20 "0,0,0"
expect_pixel "$work/in_use.png" 640 700 "0,0,0"
lit="$(convert "$work/in_use.png" -colorspace Gray -threshold 25% -format "%[fx:mean*w*h]" info:)"
[ "${lit%.*}" -gt 2000 ] || fail "the folder screen shows no text ($lit pixels lit)"
echo "data folder in a window: ok"
