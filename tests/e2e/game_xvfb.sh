# Played like a person plays it: the real game in an X window under Xvfb, driven by xdotool's mouse and
# keys, looked at through screenshots of the window. Sourced after lib.sh.
#
# Where to click is the game's own answer (--locate): a question on its standard input, answered on its
# standard output once it holds, so every step waits on the game's frames and nothing sleeps.

# Starts a window manager on the Xvfb display, as every desktop has one: without one nobody honours a
# window's fullscreen request, and SDL believes a size the window never takes. Skips the test (77)
# when openbox is not installed.
start_wm() {
  command -v openbox >/dev/null || { echo "SKIP: openbox is not installed (scripts/setup-deps installs it)"; exit 77; }
  command -v xdotool >/dev/null || fail "xdotool is not installed (scripts/setup-deps installs it)"
  command -v import >/dev/null || fail "ImageMagick's import is not installed (scripts/setup-deps installs it)"
  # openbox runs its start-up command once it manages the screen, which ends the wait on the pipe.
  mkfifo "$work/wm-ready"
  openbox --sm-disable --startup "sh -c 'echo ready >$work/wm-ready'" >"$work/wm.log" 2>&1 &
  wm=$!
  trap 'kill "$wm" 2>/dev/null || true; stop_xvfb' EXIT
  local ready
  read -r -t 30 ready <"$work/wm-ready" || fail "openbox did not start: $(cat "$work/wm.log")"
}

# Starts the game in a 1280x720 window on the Xvfb display with the data folder $data and the given
# extra options; sets $app (its process) and $wid (its X window).
start_game() {
  # The window is focused by being mapped, so its first click must count (SDL drops the click that
  # focuses a desktop window otherwise).
  export SDL_MOUSE_FOCUS_CLICKTHROUGH=1
  launches=$((${launches:-0} + 1))
  log="$work/game-$launches.log"
  coproc GAME { exec "$bin" --windowed --size 1280x720 --data-dir "$data" --locate --dev-log "$@" 2>"$log"; }
  app=$GAME_PID
  # The coprocess's descriptors are gone once it ends: keep copies to read its last answers and to
  # close its input.
  exec {game_out}<&"${GAME[0]}" {game_in}>&"${GAME[1]}"
  wid="$(timeout 30 xdotool search --sync --onlyvisible --pid "$app" --name '^Polylink$' | head -n 1)" ||
    fail "no Polylink window appeared: $(cat "$log")"
}

# Ends the game as a player does (Esc on the welcome menu quits) and fails unless it exits with 0.
quit_game() {
  ask scene SCN_Welcome >/dev/null
  xdotool key --window "$wid" Escape
  local rc=0
  wait "$app" || rc=$?
  app=""
  exec {game_out}<&- {game_in}>&-
  [ "$rc" -eq 0 ] || fail "the game exited $rc: $(tail -n 20 "$log")"
}

# Asks the game a question and prints its answer; fails when none comes within 30 seconds.
ask() {
  local answer
  printf '%s\n' "$*" >&"$game_in"
  read -r -t 30 answer <&"$game_out" || fail "the game did not answer '$*' (scene loads: $(grep '\[Scene\]' "$log" | tail -n 3))"
  [ "${answer#unknown}" = "$answer" ] || fail "the game does not know the question '$*'"
  printf '%s\n' "$answer"
}

# Sets $x and $y to the window pixel of the named scene object once it stands still.
where() {
  local answer
  answer="$(ask where "$1")"
  read -r _ x y <<<"$answer"
}

# Presses the left button on the named object and lets it go a few frames later, as a finger would.
# With a scene name, then waits for that scene to load and open: the question goes in before the
# release, so the answer cannot come from the scene being left.
click() {
  where "$1"
  xdotool mousemove --window "$wid" "$x" "$y" mousedown 1
  ask frames 3 >/dev/null
  if [ $# -ge 2 ]; then
    printf 'next %s\n' "$2" >&"$game_in"
    xdotool mouseup 1
    local answer
    read -r -t 30 answer <&"$game_out" ||
      fail "a click on '$1' did not lead to $2 (scene loads: $(grep '\[Scene\]' "$log" | tail -n 3))"
    [ "$answer" = "scene $2" ] || fail "a click on '$1' was answered '$answer', expected 'scene $2'"
  else
    xdotool mouseup 1
    ask frames 2 >/dev/null
  fi
}

# Holds the named object and drags it by (dx, dy) window pixels in a few steps, one frame each.
drag() {
  local dx="$2" dy="$3" steps=6 i
  where "$1"
  xdotool mousemove --window "$wid" "$x" "$y" mousedown 1
  ask frames 4 >/dev/null
  for i in $(seq 1 "$steps"); do
    xdotool mousemove --window "$wid" $((x + dx * i / steps)) $((y + dy * i / steps))
    ask frames 1 >/dev/null
  done
  xdotool mouseup 1
  ask frames 2 >/dev/null
}

# The window as X shows it now, as a PNG.
shot() {
  import -window "$wid" "$1" || fail "could not take a screenshot of the window"
}

# "R,G,B" of the window pixel (x, y) in the screenshot $1.
colour_at() {
  probe "$1" "$2" "$3"
}
