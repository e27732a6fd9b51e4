# Shared by the end-to-end scripts: arguments, a fresh scratch folder, checks that say what failed.
set -euo pipefail
bin="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Runs the game with the given arguments; sets rc, and its output in $work/out and $work/err.
run() {
  set +e
  "$bin" "$@" >"$work/out" 2>"$work/err"
  rc=$?
  set -e
}
expect_rc() {
  [ "$rc" -eq "$1" ] || fail "$2 exited $rc, expected $1: $(cat "$work/err")"
}
expect_err() {
  grep -qF -- "$1" "$work/err" || fail "$2: standard error lacks '$1': $(cat "$work/err")"
}
# The development log names the start-up scene in frame 0, so its absence means no scene was built.
expect_no_frame() {
  if grep -q "\[Scene\] Loaded" "$work/err"; then fail "$1 ran before refusing: $(cat "$work/err")"; fi
}

# Waits for the game started in the background as $app to end; sets rc to its status.
wait_app() {
  set +e
  wait "$app"
  rc=$?
  set -e
  app=""
}

# "R,G,B" (0-255) of pixel (x, y) of a PNG, counted from the top-left as image tools do.
probe() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r+0.5)],%[fx:int(255*p{$2,$3}.g+0.5)],%[fx:int(255*p{$2,$3}.b+0.5)]" info:
}

# Fails unless pixel (x, y) of a PNG is within 3 of the colour "R,G,B".
expect_pixel() {
  local file="$1" x="$2" y="$3" want="$4" got
  got="$(probe "$file" "$x" "$y")"
  local IFS=,
  read -r gr gg gb <<<"$got"
  read -r wr wg wb <<<"$want"
  for pair in "$gr:$wr" "$gg:$wg" "$gb:$wb"; do
    local a="${pair%%:*}" b="${pair##*:}"
    local d=$((a - b))
    [ "${d#-}" -le 3 ] || fail "pixel ($x,$y) of $(basename "$file") is $got, expected $want"
  done
}

# Fails unless the file is a PNG of the given size.
expect_png() {
  local file="$1" size="$2"
  [ -s "$file" ] || fail "no screenshot at $file"
  [ "$(head -c 8 "$file" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "$file is not a PNG"
  local got
  got="$(identify -format '%wx%h' "$file")" || fail "$file does not decode"
  [ "$got" = "$size" ] || fail "$file is $got, expected $size"
}

# Starts Xvfb on a free display and exports DISPLAY for it, with the environment a window run needs;
# the server is stopped on exit together with the game in $app (when one is running). Skips the
# test (status 77) when Xvfb is not installed.
start_xvfb() {
  command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed"; exit 77; }
  # Xvfb picks a free display and writes its number to the pipe once it accepts clients, so there
  # is no guessing and no waiting loop.
  mkfifo "$work/display"
  Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  app=""
  trap stop_xvfb EXIT
  local display
  read -r -t 30 display <"$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$display"
  unset SDL_VIDEODRIVER
  export SDL_AUDIODRIVER=dummy
  # The X11 client libraries keep allocations until exit that LeakSanitizer reports as leaks; the
  # other sanitizer checks stay on.
  export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
}
stop_xvfb() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
}
