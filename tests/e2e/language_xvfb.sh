#!/usr/bin/env bash
# A first start in a real window (Xvfb) speaks the system's language: with LANG, or LC_ALL over a
# LANG of another language, naming Spanish or Chinese, the fresh progress file is written in it (the
# welcome scene is built in the file's language); a language the game does not speak starts in
# English, and a headless first start is English whatever the variables say.
source "$(dirname "$0")/lib.sh"
start_xvfb

# The <Language> of a progress file.
language_of() {
  sed -n 's:.*<Language>\([^<]*\)</Language>.*:\1:p' "$1"
}

# mode|variables (NAME=value, blank-separated)|the language the first start must write
cases=(
  "--windowed|LANG=es_ES.UTF-8|es"
  "--windowed|LC_ALL=es_ES.UTF-8 LANG=en_US.UTF-8|es"
  "--windowed|LANG=zh_CN.UTF-8|zh"
  "--windowed|LC_MESSAGES=zh_TW.UTF-8 LANG=fr_FR.UTF-8|zh"
  "--windowed|LANG=fr_FR.UTF-8|en"
  "--headless|LANG=es_ES.UTF-8|en"
)
n=0
for entry in "${cases[@]}"; do
  IFS='|' read -r mode variables want <<<"$entry"
  n=$((n + 1))
  data="$work/data-$n"
  # Only the variables of the case: nothing of the caller's locale (nor SDL's LANGUAGE list) counts.
  # shellcheck disable=SC2086
  env -u LC_ALL -u LC_MESSAGES -u LANG -u LANGUAGE $variables "$bin" "$mode" --frames 30 --data-dir "$data" --dev-log \
    >"$work/app-$n.log" 2>&1 || fail "$mode with $variables exited $?: $(cat "$work/app-$n.log")"
  [ -f "$data/progress.dat" ] || fail "$mode with $variables wrote no progress file"
  got="$(language_of "$data/progress.dat")"
  [ "$got" = "$want" ] || fail "$mode with $variables: the first start wrote <Language>$got</Language>, expected $want"
done

# A later start keeps the file's language whatever the system asks for now.
env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=zh_CN.UTF-8 "$bin" --windowed --frames 10 --data-dir "$work/data-1" \
  >"$work/again.log" 2>&1 || fail "the second start exited $?: $(cat "$work/again.log")"
[ "$(language_of "$work/data-1/progress.dat")" = es ] || fail "a second start changed the file's language"
echo "first-start language under Xvfb: ok"
