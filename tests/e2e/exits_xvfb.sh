#!/usr/bin/env bash
# Exits and messages of a real window (Xvfb): a start-up that ends on the error screen waits for the
# player and exits 3 when it is closed; a machine without a sound device says so in one line of the
# development log and nothing on standard error; each launch seeds the random generator afresh.
source "$(dirname "$0")/lib.sh"
start_xvfb
command -v xdotool >/dev/null || fail "xdotool is not installed (scripts/setup-deps installs it)"
data="$work/data"

# --- the error screen waits for the player -------------------------------------------------------
assets="$(cd "$(dirname "$bin")" && pwd)/assets"
[ -f "$assets/data/game/gamedata.xml" ] || fail "no assets beside the binary at $assets"
broken="$work/broken-assets"
cp -rs "$assets" "$broken"
rm "$broken/data/game/gamedata.xml"
echo "not xml" >"$broken/data/game/gamedata.xml"
# No --frames: only the player ends this run. SDL turns SIGTERM into the same quit event as the
# window's close button, which Xvfb has no window manager to offer.
"$bin" --windowed --assets "$broken" --data-dir "$data" --record "$work/closed.rec" >"$work/app.log" 2>&1 &
app=$!
timeout 30 xdotool search --sync --onlyvisible --name '^Polylink$' >/dev/null ||
  fail "no Polylink window appeared: $(cat "$work/app.log")"
kill -TERM "$app"
wait_app
[ "$rc" -eq 3 ] || fail "closing the error screen exited $rc, expected 3: $(cat "$work/app.log")"
grep -qF "[EC004]" "$work/app.log" || fail "the failed start-up left no code on standard error: $(cat "$work/app.log")"
grep -Eq "^[0-9]+ quit$" "$work/closed.rec" ||
  fail "the run did not end by the player's quit: $(cat "$work/closed.rec")"

# --- no sound device -------------------------------------------------------------------------------
# A device name ALSA does not know fails the same way on a machine with sound and one without.
# with --dev-log or not, the number of "No sound" lines the development log must show
for case in "|0" "--dev-log|1"; do
  IFS='|' read -r option lines <<<"$case"
  set +e
  # shellcheck disable=SC2086
  SDL_AUDIODRIVER=alsa AUDIODEV=polylink-no-such-device "$bin" --windowed --frames 10 --data-dir "$data" $option \
    >"$work/out" 2>"$work/err"
  rc=$?
  set -e
  [ "$rc" -eq 0 ] || fail "a run without sound exited $rc: $(cat "$work/err")"
  if grep -i "alsa\|pcm" "$work/err" | grep -v "^\[Audio\] No sound"; then
    fail "'$option': the sound library wrote to standard error"
  fi
  got="$(grep -c "^\[Audio\] No sound: " "$work/err" || true)"
  [ "$got" -eq "$lines" ] || fail "'$option': $got lines say there is no sound, expected $lines: $(cat "$work/err")"
done

# --- a fresh seed for every launch -----------------------------------------------------------------
seed_of_a_run() {
  "$bin" --windowed --frames 2 --data-dir "$data" --dev-log "$@" 2>&1 | sed -n 's/^\[Start\] Random seed //p'
}
first="$(seed_of_a_run)"
second="$(seed_of_a_run)"
[ -n "$first" ] || fail "the development log names no seed"
[ "$first" != "$second" ] || fail "two launches used the same seed $first"
[ "$(seed_of_a_run --seed 42)" = "42" ] || fail "--seed 42 did not fix a window's seed"
echo "exits under Xvfb: ok"
