#!/usr/bin/env bash
# A window's run, recorded with --record, replays headless to the same board. The game is played in
# a window under Xvfb with xdotool's mouse, as a player plays it: level 1 of chapter 1 opened with
# --level and no --seed (so the clock seeds the run, which --dev-log names), the tutorial closed,
# node 1 dragged and held still before it is let go, node 2 clicked to join them, the board
# quick-saved. The recording is then replayed headless with the seed the log named, on a fresh data
# folder: its quick save must hold the same line and every node where the window left it.
#
# A window's frames last as long as they take and a headless run's 1/60 s each, so the same frame
# number can come at different moments of game time: every step waits some frames more after the
# game says its object stands still, so that the replay finds it still there too, and the
# positions are compared to 0.05 units, a twentieth of a node, since physics steps fall differently
# between frames (the nodes of a board scattered otherwise lie units apart).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_xvfb.sh"
data="$work/window-data"

# Slack given to every step before it acts, in frames.
slack=60
settle() { ask frames "$slack" >/dev/null; }

# Holds the named object, drags it by (dx, dy) window pixels in six steps and rests there before
# the release, as a player's finger does.
drag_and_rest() {
  local dx="$2" dy="$3" steps=6 i
  where "$1"
  settle
  xdotool mousemove --window "$wid" "$x" "$y" mousedown 1
  ask frames 4 >/dev/null
  for i in $(seq 1 "$steps"); do
    xdotool mousemove --window "$wid" $((x + dx * i / steps)) $((y + dy * i / steps))
    ask frames 1 >/dev/null
  done
  ask frames 90 >/dev/null
  xdotool mouseup 1
  ask frames 2 >/dev/null
}
click_settled() {
  where "$1"
  settle
  click "$@"
}

# "id x y connections" a line for each node of the quick save in a progress file.
quick_save_nodes() {
  tr -d ' \r\n' <"$1" | grep -o '<QuickSave>.*</QuickSave>' | grep -o '<Nodeid="[0-9]*">.*</Node>' |
    sed 's|</Node>|&\n|g' |
    sed -nE 's|^<Nodeid="([0-9]+)"><Type>[0-9]+</Type><PosX>([^<]*)</PosX><PosY>([^<]*)</PosY><NormalConnections>(.*)</NormalConnections>.*|\1 \2 \3 \4|p' |
    sed -E 's|</?NodeId>| |g; s|  +| |g; s| $||'
}

start_xvfb
start_wm
start_game --level 1 1 --record "$work/window.replay"
ask scene SCN_PlayLevel >/dev/null
click_settled TutorialDialog/Close
drag_and_rest "Node 1" -120 -60
click_settled "Node 2"
# The line pulls the two to its length; let them come to rest before the save.
ask frames 240 >/dev/null
click_settled BTN_QuickSave
click_settled QuickSaveDialog/Accept SCN_Welcome
quit_game

seed="$(sed -nE 's/^\[Start\] Random seed ([0-9]+)$/\1/p' "$log")"
[ -n "$seed" ] || fail "the development log names no seed: $(head -n 5 "$log")"
grep -Eq "^[0-9]+ mouse down left " "$work/window.replay" || fail "the recording holds no click: $(head "$work/window.replay")"
window_nodes="$(quick_save_nodes "$data/progress.dat")"
[ "$(printf '%s\n' "$window_nodes" | wc -l)" -eq 2 ] || fail "the window's quick save holds no two nodes: $window_nodes"
printf '%s\n' "$window_nodes" | grep -Eq '^1 [^ ]+ [^ ]+ 2$' ||
  fail "the window's drag and click did not join node 1 to node 2: $window_nodes"

"$bin" --headless --seed "$seed" --level 1 1 --replay "$work/window.replay" --data-dir "$work/replay-data" \
  --dev-log >"$work/replay.log" 2>&1 || fail "the recording does not replay: $(tail -n 5 "$work/replay.log")"
replay_nodes="$(quick_save_nodes "$work/replay-data/progress.dat")"
awk -v tolerance=0.05 '
  NR == FNR { want[$1] = $0; next }
  {
    split(want[$1], w, " ")
    if (!($1 in want) || $4 != w[4] || $5 != w[5]) { print "node " $1 ": " $0 " against " want[$1]; bad = 1; next }
    dx = $2 - w[2]; dy = $3 - w[3]
    if (dx < 0) dx = -dx
    if (dy < 0) dy = -dy
    if (dx > tolerance || dy > tolerance) { print "node " $1 " at " $2 " " $3 ", in the window at " w[2] " " w[3]; bad = 1 }
    seen++
  }
  END { exit bad || seen != 2 }
' <(printf '%s\n' "$window_nodes") <(printf '%s\n' "$replay_nodes") >"$work/difference.txt" ||
  fail "replayed headless with seed $seed, the board is not the window's: $(cat "$work/difference.txt")
window: $window_nodes
replay: $replay_nodes"
echo "a window's recording replayed headless: ok (seed $seed)"
printf '%s\n' "window: $window_nodes" "replay: $replay_nodes"
