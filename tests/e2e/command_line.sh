#!/usr/bin/env bash
# The command line: usage errors exit 2, --help and --version exit 0, a bad replay is refused with its
# line number, a replay's quit ends the run in its frame, and a name in a replay that finds no object
# stops the run with status 1.
source "$(dirname "$0")/lib.sh"
data="$work/data"

for bad in "--bogus" "--frames" "--frames 0" "--frames 12x" "--headless=yes" "--data-dir"; do
  # shellcheck disable=SC2086
  set +e
  "$bin" $bad >"$work/out" 2>"$work/err"
  rc=$?
  set -e
  [ "$rc" -eq 2 ] || fail "'$bad' exited $rc, expected 2"
  grep -q "^Usage: polylink" "$work/err" || fail "'$bad' printed no usage"
done

"$bin" --help >"$work/out" || fail "--help failed"
for option in --data-dir --assets --headless --frames --screenshot --replay --record --windowed --fullscreen --dev-log --help --version; do
  grep -q -- "$option" "$work/out" || fail "--help does not mention $option"
done
"$bin" --version | grep -Eq '^polylink [0-9]+\.[0-9]+' || fail "--version"

printf '1 mousemove 10 10\n2 mouse sideways left 1 1\n' >"$work/bad.replay"
set +e
"$bin" --headless --frames 5 --data-dir "$data" --replay "$work/bad.replay" 2>"$work/err"
rc=$?
set -e
[ "$rc" -eq 1 ] || fail "a bad replay exited $rc, expected 1"
grep -q "bad.replay: line 2:" "$work/err" || fail "a bad replay's message lacks its line: $(cat "$work/err")"

# The replay quits in frame 7 of a run allowed a million: the recording shows where it stopped.
printf '# press and quit\n3 mouse down left 100 200\n4 mouse up left 100 200\n7 quit\n' >"$work/quit.replay"
"$bin" --headless --frames 1000000 --data-dir "$data" --replay "$work/quit.replay" --record "$work/rec.replay" ||
  fail "the replay run failed"
grep -qx "3 mouse down left 100 200" "$work/rec.replay" || fail "recording lacks the press: $(cat "$work/rec.replay")"
grep -qx "4 mouse up left 100 200" "$work/rec.replay" || fail "recording lacks the release"
[ "$(tail -n 1 "$work/rec.replay")" = "7 quit" ] || fail "the run did not end at the replay's quit"
# A key press is replayed and recorded by its name (one the menu gives no meaning: Esc would quit it);
# a name verb whose object is not there stops the run in its frame with exit status 1 and names the
# object and the frame.
printf '2 key Tab\n5 tap No Such Object\n' >"$work/name.replay"
set +e
"$bin" --headless --frames 1000000 --data-dir "$data" --replay "$work/name.replay" --record "$work/name.rec" 2>"$work/err"
rc=$?
set -e
[ "$rc" -eq 1 ] || fail "a replay tapping a missing object exited $rc, expected 1"
grep -q "name.replay: frame 5: 'No Such Object' is no object in scene" "$work/err" ||
  fail "the missing object's message lacks its name or frame: $(cat "$work/err")"
grep -qx "2 key tab" "$work/name.rec" || fail "recording lacks the key press: $(cat "$work/name.rec")"
[ "$(tail -n 1 "$work/name.rec")" = "5 quit" ] || fail "the run did not stop in the failing frame: $(cat "$work/name.rec")"
# The development log names the start-up scene as it loads.
"$bin" --headless --frames 3 --data-dir "$data" --dev-log 2>"$work/err" || fail "the --dev-log run failed"
grep -q "\[Scene\] Loaded SCN_Game (build index 0)" "$work/err" || fail "--dev-log names no scene load: $(cat "$work/err")"
echo "command line: ok"
