#!/usr/bin/env bash
# What the README promises about the tree: every folder its folder list names exists, every tool it
# says is built with the game is built in this build folder and by ./scripts/play, every tool it
# says runs from the source tree is an executable there, the files it links to exist, and every
# option of its command-line table is one the game's --help knows.
source "$(dirname "$0")/lib.sh"
source_dir="$3"
build="$4"
readme="$source_dir/README.md"
[ -f "$readme" ] || fail "no README.md in $source_dir"

# The fenced block under "## Folders": one folder per line, its name first.
folders="$(awk '/^## Folders/{on=1; next} on && /^```/{n++; if (n==2) exit; next} on && n==1 {print $1}' "$readme")"
[ -n "$folders" ] || fail "the README lists no folders"
for f in $folders; do
  [ -d "$source_dir/$f" ] || fail "the README lists the folder $f, which does not exist"
done
# Folders named inside the descriptions too ("bench/ holds the benchmarks").
for f in $(awk '/^## Folders/{on=1; next} on && /^```/{n++; if (n==2) exit; next} on && n==1' "$readme" |
  grep -oE '(^|[ ;])[a-z][a-z0-9-]*/' | tr -d ' ;' | sort -u); do
  [ -d "$source_dir/$f" ] || fail "the README's folder list mentions $f, which does not exist"
done

# The tools table: the first word of each row's command.
tools="$(awk '/^## Tools/{on=1; next} on && /^## /{exit} on && /^\| `/' "$readme" | sed -E 's/^\| `([^ `]+).*/\1/')"
[ -n "$tools" ] || fail "the README lists no tools"
for t in $tools; do
  if [[ "$t" == */* ]]; then
    [ -x "$source_dir/$t" ] || fail "the README's tool $t is not an executable in the source tree"
  else
    built="$(find "$build/tools" -type f -name "$t" -perm -u+x | head -n 1)"
    [ -n "$built" ] || fail "the README says $t is built with the game, but $build/tools has no $t"
    grep -Eq -- "--target .*\b$t\b" "$source_dir/scripts/play" || fail "./scripts/play does not build $t"
  fi
done

# Files the README links to or points at by path.
for f in $(grep -oE '\((docs|tools)/[^)]+\.md\)' "$readme" | tr -d '()') $(grep -oE '`tools/[a-z-]+/README\.md`' "$readme" | tr -d '`'); do
  [ -f "$source_dir/$f" ] || fail "the README points at $f, which does not exist"
done

# Every option of the command-line table is in the usage.
"$bin" --help >"$work/help"
options="$(awk '/^## Command line/{on=1; next} on && /^## /{exit} on && /^\| `--/' "$readme" | grep -oE '`--[a-z-]+' | tr -d '`' | sort -u)"
[ -n "$options" ] || fail "the README's command-line table lists no options"
for o in $options; do
  grep -q -- "$o" "$work/help" || fail "the README lists $o, which --help does not know"
done
echo "README claims: ok"
