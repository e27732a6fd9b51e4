#!/usr/bin/env bash
# A new player's road through the game by object name, headless, in a portrait phone's window and in
# an ultrawide monitor's: the menu, the level selection, the first level won, back to the menu, the
# options and back, the editor (a board started and left). Every scene loads in turn, and the win is
# in the progress file.
source "$(dirname "$0")/lib.sh"

cat >"$work/road.replay" <<'EOF2'
60 tap BTN_Play
180 tap Card C1L1
400 tap TutorialDialog/Close
460 dragto Node 1 -1 0 20 hold 60
560 tap Node 2
760 tap BTN_CheckWin
960 tap BTN_Exit
1160 tap BTN_Back
1310 tap BTN_Options
1460 tap BTN_Back
1610 tap BTN_Editor
1760 tap BTN_reset
1910 tap BTN_openexitdialog
2010 tap ExitDialog/Accept
2160 quit
EOF2
expected="SCN_Game SCN_Welcome SCN_LevelSelection SCN_PlayLevel SCN_LevelCompletion SCN_LevelSelection SCN_Welcome SCN_GameOptions SCN_Welcome SCN_LevelEditor SCN_Welcome"

for size in 720x1280 3440x1440; do
  data="$work/data-$size"
  # No screenshot: the null renderer, so the run does not draw 2160 frames of 3440x1440 in software.
  "$bin" --headless --size "$size" --data-dir "$data" --replay "$work/road.replay" --dev-log \
    >"$work/$size.log" 2>&1 || fail "at $size the road exited $?: $(tail -n 3 "$work/$size.log")"
  scenes="$(sed -n 's/.*\[Scene\] Loaded \([A-Za-z_]*\) .*/\1/p' "$work/$size.log" | tr '\n' ' ')"
  [ "${scenes% }" = "$expected" ] || fail "at $size the road went through '$scenes', expected '$expected'"
  tr -d ' \r\n' <"$data/progress.dat" | grep -q '<ChapterId>1</ChapterId><LevelId>1</LevelId><AccomplishmentLevel>4</AccomplishmentLevel>' ||
    fail "at $size the first level's win is not in the progress file: $(grep -o '<Accomplishments>.*' "$data/progress.dat" | head -c 300)"
done
echo "road at 720x1280 and 3440x1440: ok"
