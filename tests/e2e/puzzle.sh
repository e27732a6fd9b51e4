#!/usr/bin/env bash
# Generated puzzles from the command line: a share code plays the same nodes in every fresh process
# (the same screenshot, and another code another one), --dev-log names every puzzle started, the
# daily puzzle of a fixed day is that day's code, random:SIZE follows --seed, and codes that do not
# read exit 2 with why.
source "$(dirname "$0")/lib.sh"

# The tutorial of a first play is closed, so the screenshot shows the board.
printf '20 tap TutorialDialog/Close\n100 quit\n' >"$work/look.replay"
shot() {  # code, screenshot file
  rm -rf "$work/data"
  run --headless --data-dir "$work/data" --dev-log --puzzle "$1" --replay "$work/look.replay" --screenshot "$2"
  expect_rc 0 "--puzzle $1"
  [ "$(grep -c '^Puzzle ' "$work/err")" -eq 1 ] || fail "--puzzle $1: not one Puzzle line: $(cat "$work/err")"
}

# --- a code is the same puzzle in every process ----------------------------------------------------
shot M1-4F2K9 "$work/a.png"
expect_err "Puzzle M1-4F2K9" "--puzzle M1-4F2K9"
shot m1-4f2k9 "$work/b.png"
expect_err "Puzzle M1-4F2K9" "--puzzle in lower case"
cmp -s "$work/a.png" "$work/b.png" || fail "the same code drew two different boards"
shot M1-4F2KA "$work/c.png"
if cmp -s "$work/a.png" "$work/c.png"; then fail "two codes drew the same board"; fi

# --- today's puzzle: the day fixed from outside -----------------------------------------------------
rm -rf "$work/data"
POLYLINK_TODAY=2027-01-04 run --headless --frames 30 --data-dir "$work/data" --dev-log --puzzle daily
expect_rc 0 "--puzzle daily"
expect_err "Puzzle M1-KFB2R" "the daily puzzle of 2027-01-04"

# --- a fresh one follows the run's seed ----------------------------------------------------------
codes=()
for seed in 7 7 8; do
  rm -rf "$work/data"
  run --headless --frames 30 --data-dir "$work/data" --dev-log --seed "$seed" --puzzle random:L
  expect_rc 0 "--puzzle random:L --seed $seed"
  codes+=("$(grep -o '^Puzzle L1-[0-9A-Z]\{5\}$' "$work/err" || true)")
  [ -n "${codes[-1]}" ] || fail "--puzzle random:L logged no large code: $(cat "$work/err")"
done
[ "${codes[0]}" = "${codes[1]}" ] || fail "one seed gave two codes: ${codes[0]} ${codes[1]}"
[ "${codes[0]}" != "${codes[2]}" ] || fail "two seeds gave one code: ${codes[0]}"

# --- codes that do not read: status 2 and why, before any scene ----------------------------------
cases=(
  "X1-4F2K9||does not start with a puzzle size"
  "M2-4F2K9||was made by puzzle generator version 2; this game makes version 1"
  "M1-4F2U9||holds 'U'"
  "M1-4F||has 2 characters after the dash, not five"
  "random:Q||random: needs a size, S, M or L"
  "daily|2027-02-30|POLYLINK_TODAY: '2027-02-30' is not a day of the calendar"
)
for case in "${cases[@]}"; do
  IFS='|' read -r code today reason <<<"$case"
  rm -rf "$work/data"
  POLYLINK_TODAY="$today" run --headless --frames 30 --data-dir "$work/data" --dev-log --puzzle "$code"
  expect_rc 2 "--puzzle $code"
  expect_err "polylink: --puzzle $code: " "--puzzle $code"
  expect_err "$reason" "--puzzle $code"
  expect_no_frame "--puzzle $code"
done
run --headless --frames 30 --data-dir "$work/data" --puzzle daily --level 1 1
expect_rc 2 "--puzzle with --level"
expect_err "--puzzle cannot be used with --level or --level-file" "--puzzle with --level"
echo "puzzle: all passed"
