#!/usr/bin/env bash
# Exit statuses that scripts rely on, without a window: a headless run with no end is refused (2),
# files that cannot be written are refused before the first frame (1), so are replay scripts (1) and
# level files (2) over their size limit, even endless streams, a start-up that ends on the
# error screen exits 3 as soon as the screen shows, a run in which a save failed exits 1, a windowed
# run with no display exits 1, and
# --seed fixes the random generator.
source "$(dirname "$0")/lib.sh"
data="$work/data"

# --- a headless run needs an end -----------------------------------------------------------------
run --headless --data-dir "$data" --dev-log
expect_rc 2 "--headless with neither --frames nor a replay"
expect_err "needs an end" "--headless with no end"
expect_no_frame "--headless with no end"
printf '3 mousemove 10 10\n' >"$work/endless.replay"
run --headless --data-dir "$data" --replay "$work/endless.replay" --dev-log
expect_rc 2 "--headless with a replay that never quits"
expect_err "endless.replay has no quit line" "--headless with a replay that never quits"
expect_no_frame "--headless with a replay that never quits"
# A quit line is an end of its own.
printf '3 mousemove 10 10\n6 quit\n' >"$work/ends.replay"
run --headless --data-dir "$data" --replay "$work/ends.replay" --record "$work/ends.rec"
expect_rc 0 "--headless with a replay that quits"
[ "$(tail -n 1 "$work/ends.rec")" = "6 quit" ] || fail "the replay's quit did not end the run: $(cat "$work/ends.rec")"

# --- files are checked before the first frame, with the file and the reason ----------------------
mkdir -p "$work/folder"
: >"$work/plain"
# option, path, expected words of the reason
cases=(
  "--screenshot|$work/missing/shot.png|the folder $work/missing does not exist"
  "--screenshot|$work/folder|it is a folder"
  "--record|$work/plain/rec.replay|$work/plain is not a folder"
  "--record|$work/missing/rec.replay|the folder $work/missing does not exist"
)
for case in "${cases[@]}"; do
  IFS='|' read -r option path reason <<<"$case"
  run --headless --frames 5 --data-dir "$data" --dev-log "$option" "$path"
  expect_rc 1 "$option $path"
  expect_err "polylink: $option: cannot write $path: $reason" "$option $path"
  expect_no_frame "$option $path"
done
[ ! -e "$work/missing" ] || fail "a refused path was made"

# --- replay scripts and level files have a size limit -------------------------------------------
# An endless stream reports size 0, so the limit holds on what is read: /dev/zero, a pipe fed by
# `yes` (good script lines without end; `yes` dies of SIGPIPE once the game stops reading) and a
# file one byte over the limit (sparse, so it costs no disk). Before the limit, the streams grew the
# game to 2 GB and it aborted.
mkfifo "$work/endless.fifo"
yes '1 mousemove 10 10' >"$work/endless.fifo" 2>/dev/null &
feeder=$!
truncate -s $((16 * 1024 * 1024 + 1)) "$work/huge.replay"
truncate -s $((4 * 1024 * 1024 + 1)) "$work/huge.xml"
# option, path, expected status, expected message
cases=(
  "--replay|/dev/zero|1|polylink: /dev/zero: larger than 16 MB, more than a replay script may hold; refused"
  "--replay|$work/endless.fifo|1|polylink: $work/endless.fifo: larger than 16 MB, more than a replay script may hold; refused"
  "--replay|$work/huge.replay|1|polylink: $work/huge.replay: larger than 16 MB, more than a replay script may hold; refused"
  "--level-file|/dev/zero|2|polylink: --level-file /dev/zero: /dev/zero is larger than 4 MB, more than a level file may hold; refused"
  "--level-file|$work/huge.xml|2|polylink: --level-file $work/huge.xml: $work/huge.xml is larger than 4 MB, more than a level file may hold; refused"
)
for case in "${cases[@]}"; do
  IFS='|' read -r option path status message <<<"$case"
  run --headless --frames 5 --data-dir "$data" --dev-log "$option" "$path"
  expect_rc "$status" "$option $path"
  expect_err "$message" "$option $path"
  expect_no_frame "$option $path"
done
kill "$feeder" 2>/dev/null || true
wait "$feeder" 2>/dev/null || true

# --- a start-up that fails ends on the error screen with status 3 --------------------------------
assets="$(cd "$(dirname "$bin")" && pwd)/assets"
[ -f "$assets/data/game/gamedata.xml" ] || fail "no assets beside the binary at $assets"
# A copy of the game's files whose game data does not parse, linked file by file to save copying.
broken="$work/broken-assets"
cp -rs "$assets" "$broken"
rm "$broken/data/game/gamedata.xml"
echo "not xml" >"$broken/data/game/gamedata.xml"
# Allowed a million frames, the run stops in the frame after the screen shows.
run --headless --frames 1000000 --assets "$broken" --data-dir "$data" --record "$work/failed.rec"
expect_rc 3 "a start-up with broken game data"
expect_err "[EC004]" "a start-up with broken game data"
[ "$(tail -n 1 "$work/failed.rec")" = "2 quit" ] || fail "the run went on past the error screen: $(tail -n 1 "$work/failed.rec")"
# With input still to come the screen stays up for it; the run still ends on it.
printf '4 key r\n9 quit\n' >"$work/keys.replay"
run --headless --frames 1000000 --assets "$broken" --data-dir "$data" --replay "$work/keys.replay" --record "$work/keys.rec"
expect_rc 3 "a replay on the error screen"
[ "$(tail -n 1 "$work/keys.rec")" = "9 quit" ] || fail "the error screen cut the replay short: $(cat "$work/keys.rec")"
# Without a font the screen shows nothing, so the error must reach standard error.
rm -r "$broken/fonts"
run --headless --frames 1000000 --assets "$broken" --data-dir "$data"
expect_rc 3 "a failed start-up with no fonts"
expect_err "polylink: start-up failed: There was an error while loading the game data. [EC004] (no usable font in $broken/fonts" \
  "a failed start-up with no fonts"

# --- a run in which a save failed exits 1, with the file and the reason on standard error ------
# A file size limit of 0 makes every write fail (EFBIG) as any user, root included; with SIGXFSZ
# ignored the write returns the error instead of killing the run. Standard error goes through a
# pipe, which the limit does not touch.
saves="$work/saves"
printf '5 quit\n' >"$work/quit.replay"
run --headless --data-dir "$saves" --replay "$work/quit.replay"
expect_rc 0 "a first start that writes the progress file"
# To the options and back: "goback" saves the progress.
printf '40 tap BTN_Options\n120 tap BTN_Back\n200 quit\n' >"$work/options.replay"
set +e
{ (trap '' XFSZ; ulimit -f 0; exec "$bin" --headless --data-dir "$saves" --replay "$work/options.replay") 2>&1; echo "rc $?"; } |
  cat >"$work/err"
set -e
rc="$(sed -n 's/^rc //p' "$work/err")"
expect_rc 1 "a run whose save failed"
expect_err "polylink: could not save the progress to $saves/progress.dat: the file could not be written (File too large)" \
  "a run whose save failed"
# The same run where the save works ends well.
run --headless --data-dir "$saves" --replay "$work/options.replay"
expect_rc 0 "the same run with a save that works"

# --- a window needs a display ----------------------------------------------------------------------
# SDL falls back to an invisible window when no display answers, whether it picks it or is told to.
for driver in "-u SDL_VIDEODRIVER" "SDL_VIDEODRIVER=offscreen"; do
  set +e
  # shellcheck disable=SC2086
  env -u DISPLAY -u WAYLAND_DISPLAY $driver SDL_AUDIODRIVER=dummy \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$bin" --windowed --frames 5 --data-dir "$data" >"$work/out" 2>"$work/err"
  rc=$?
  set -e
  expect_rc 1 "a window with no display (driver '$driver')"
  expect_err "no display" "a window with no display (driver '$driver')"
done

# --- the random seed -------------------------------------------------------------------------------
# option, the seed the development log must name
seeds=("--seed 7|7" "--seed=18446744073709551615|18446744073709551615" "|5489")
for case in "${seeds[@]}"; do
  IFS='|' read -r option seed <<<"$case"
  # shellcheck disable=SC2086
  run --headless --frames 2 --data-dir "$data" --dev-log $option
  expect_rc 0 "'$option'"
  expect_err "[Start] Random seed $seed" "'$option'"
done
for bad in "--seed" "--seed -1" "--seed 1.5" "--seed 18446744073709551616"; do
  # shellcheck disable=SC2086
  run $bad
  expect_rc 2 "'$bad'"
  expect_err "Usage: polylink" "'$bad'"
done
"$bin" --help | grep -q -- "--seed N" || fail "--help does not mention --seed"
echo "exits: ok"
