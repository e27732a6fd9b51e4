#!/usr/bin/env bash
# One copy of the game per data folder, without a window: a second copy on a folder another copy
# holds exits 1 at once naming the folder and leaves every file there alone; a holder killed with
# SIGKILL leaves no lock behind; copies on different folders run side by side; a folder the game may
# only read still starts and plays; a folder that cannot be used exits 1 with the folder and why.
source "$(dirname "$0")/lib.sh"
data="$work/data"
sums() {
  (cd "$1" && find . -type f | sort | xargs sha256sum)
}

# A headless copy that holds $data until it is killed; its --locate answers say how far it got.
holder=""
immutable=""
cleanup() {
  [ -n "$holder" ] && kill -KILL "$holder" 2>/dev/null || true
  if [ -n "$immutable" ]; then
    chattr -R -i "$immutable" 2>/dev/null || true
    chmod -R u+w "$immutable" 2>/dev/null || true
    rm -rf "$immutable"
  fi
  wait 2>/dev/null || true
}
trap cleanup EXIT
mkfifo "$work/ask" "$work/answers"
"$bin" --headless --frames 1000000000 --data-dir "$data" --locate <"$work/ask" >"$work/answers" 2>"$work/holder.err" &
holder=$!
exec 4>"$work/ask" 5<"$work/answers"
echo "scene SCN_Welcome" >&4
read -r -t 60 answer <&5 || fail "the first copy did not reach the welcome scene: $(cat "$work/holder.err")"
[ "$answer" = "scene SCN_Welcome" ] || fail "the first copy answered '$answer'"
[ -f "$data/progress.dat" ] || fail "the first copy wrote no progress file"

# --- a second copy on the same folder ------------------------------------------------------------
# The first copy's save under way, as a second copy would find it.
echo "half a save" >"$data/progress.dat.tmp.Ab12Cd"
before="$(sums "$data")"
run --headless --frames 1000000 --data-dir "$data" --dev-log
expect_rc 1 "a second copy on a held folder"
expect_err "polylink: the data folder $data is in use by another copy of the game" "a second copy on a held folder"
expect_no_frame "a second copy on a held folder"
[ "$(sums "$data")" = "$before" ] || fail "the second copy changed the folder: $(ls -la "$data")"
# Side by side on folders of their own, as the tests run.
run --headless --frames 5 --data-dir "$work/other"
expect_rc 0 "a copy on another folder"
kill -0 "$holder" || fail "the first copy did not keep running"

# --- a crashed holder leaves no lock ---------------------------------------------------------------
kill -KILL "$holder"
set +e
wait "$holder"
set -e
holder=""
exec 4>&- 5<&-
run --headless --frames 5 --data-dir "$data"
expect_rc 0 "a copy after the holder was killed"
[ ! -e "$data/progress.dat.tmp.Ab12Cd" ] || fail "the new holder did not clear the dead copy's leftover"

# --- folders that cannot be used -------------------------------------------------------------------
: >"$work/plain"
# folder, the reason standard error must give
cases=(
  "$work/plain|Not a directory"
  "$work/plain/inside|Not a directory"
  "/proc|No such file or directory"
)
# Root writes through permission bits, so an empty folder nobody may write to is one marked
# immutable; outside $work, so that a run killed before its clean-up cannot block the next.
immutable="$(mktemp -d)"
mkdir "$immutable/empty" "$immutable/played"
cp "$data/progress.dat" "$immutable/played/"
can_lock_out=1
if [ "$(id -u)" -ne 0 ]; then
  # Without root, permission bits are enough.
  chmod 555 "$immutable/empty" "$immutable/played"
  cases+=("$immutable/empty|Permission denied")
elif chattr +i "$immutable/empty" "$immutable/played" 2>/dev/null && ! touch "$immutable/empty/x" 2>/dev/null; then
  cases+=("$immutable/empty|Operation not permitted")
else
  echo "SKIP (part): no folder here refuses root's writes (chattr +i failed); the read-only cases are not run"
  can_lock_out=0
fi
for case in "${cases[@]}"; do
  IFS='|' read -r folder reason <<<"$case"
  run --headless --frames 1000000 --data-dir "$folder" --dev-log
  expect_rc 1 "--data-dir $folder"
  expect_err "polylink: cannot use the data folder $folder: $reason" "--data-dir $folder"
  expect_no_frame "--data-dir $folder"
done
[ ! -e "/proc/progress.dat" ] || fail "a progress file in /proc?"

# --- a folder that can only be read still plays the progress it holds -----------------------------
if [ "$can_lock_out" -eq 1 ]; then
  before="$(sums "$immutable/played")"
  run --headless --frames 120 --data-dir "$immutable/played" --level 1 1 --dev-log
  expect_rc 0 "a read-only folder with a progress file"
  expect_err "[Scene] Loaded SCN_PlayLevel" "a read-only folder with a progress file"
  [ "$(sums "$immutable/played")" = "$before" ] || fail "the read-only folder changed"
fi
echo "data folder: ok"
