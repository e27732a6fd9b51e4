#!/usr/bin/env bash
# The same headless replay, run twice on fresh data folders, shows and writes the same bytes: a level
# opened with --level, its nodes scattered at the start, one dragged and joined to another, the board
# quick-saved and resumed from the welcome menu. The screenshot of the resumed board and the progress
# file with its quick save must match byte for byte, and the dragged node must have moved (so the
# runs compare a board that was played, not one left alone).
source "$(dirname "$0")/lib.sh"

cat >"$work/play.replay" <<'EOF'
# level 1 of chapter 1, a first play: the tutorial is open over the board
5 tap TutorialDialog/Close
40 dragto Node 1 -1.5 -1 20
75 tap Node 2
130 tap BTN_QuickSave
170 tap QuickSaveDialog/Accept
260 tap BTN_Continue
400 quit
EOF

for run in 1 2; do
  "$bin" --headless --level 1 1 --replay "$work/play.replay" --screenshot "$work/board-$run.png" \
    --data-dir "$work/data-$run" --dev-log >"$work/run-$run.log" 2>&1 || fail "run $run exited $?: $(tail -n 5 "$work/run-$run.log")"
  expect_png "$work/board-$run.png" 1280x720
  grep -q "<LoadQuickSave>true</LoadQuickSave>" "$work/data-$run/progress.dat" ||
    fail "run $run left no quick save (did the taps land?): $(tail -n 5 "$work/run-$run.log")"
  # Node 1 was grabbed by the drag and joined by the tap: the quick save holds the line.
  tr -d ' \r\n' <"$work/data-$run/progress.dat" | grep -q '<Nodeid="1">.*<NormalConnections><NodeId>2</NodeId>' ||
    fail "run $run: the drag and the tap did not join node 1 to node 2"
done

cmp -s "$work/board-1.png" "$work/board-2.png" ||
  fail "the two runs drew different boards: see $work/board-1.png and $work/board-2.png"
cmp -s "$work/data-1/progress.dat" "$work/data-2/progress.dat" ||
  fail "the two runs wrote different progress files: $(diff "$work/data-1/progress.dat" "$work/data-2/progress.dat" | head -n 20)"
echo "the same replay twice: ok"
