#!/usr/bin/env bash
# `cpack -G DEB` from a release build: the package holds the files that `cmake --install` of the
# same build puts in place, under /usr, owned by root; it is versioned as the game reports itself;
# it depends on the Debian packages of the libraries the binary loads and on the two font packages,
# whose files its fonts folder links to; and the game unpacked from it with `dpkg -x` starts
# headless from its own share folder and finds its fonts there.
#
# Arguments: the game of the test build (unused), a scratch folder, the source tree and the folder of
# the release build, which is kept between runs so that a later run builds only what changed.
source "$(dirname "$0")/lib.sh"
source_dir="$3"
build="$4"
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
jobs="${JOBS:-$(nproc)}"

# Only the game and its files: the package holds nothing else, so the tools, tests and benchmarks
# are not built (the install step then builds no more than it installs).
cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPOLYLINK_TESTS=OFF \
  -DPOLYLINK_BENCH=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >"$work/configure.log" 2>&1 ||
  fail "configuring the release build failed: $(cat "$work/configure.log")"
cmake --build "$build" --target polylink -j "$jobs" >"$work/build.log" 2>&1 ||
  fail "the release build failed: $(tail -n 50 "$work/build.log")"
rm -f "$build"/polylink_*.deb
(cd "$build" && cpack -G DEB) >"$work/cpack.log" 2>&1 || fail "cpack -G DEB failed: $(cat "$work/cpack.log")"
debs=("$build"/polylink_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -s "${debs[0]}" ] || fail "cpack made no single polylink_*.deb: $(cat "$work/cpack.log")"
deb="${debs[0]}"

# What the package says of itself.
dpkg-deb -I "$deb" >"$work/info" || fail "dpkg-deb cannot read $deb"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = "polylink" ] || fail "the package is named '$(field Package)': $(cat "$work/info")"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "the package is for '$(field Architecture)'"
[ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ] || fail "no maintainer or description: $(cat "$work/info")"
# The names in Depends, one a line, without versions; alternatives count each.
field Depends | tr ',|' '\n\n' | sed -E 's/\(.*\)//; s/[[:space:]]//g; s/:any$//' | grep -v '^$' | sort -u >"$work/depends"

# Unpacked as dpkg would, but into a scratch root.
root="$work/root"
dpkg -x "$deb" "$root" || fail "dpkg -x could not unpack $deb"
version="$("$root/usr/bin/polylink" --version | awk '{print $2}')"
[ -n "$version" ] && [ "$(field Version)" = "$version" ] ||
  fail "the package is version '$(field Version)', the game it holds says '$version'"
others="$(dpkg-deb -c "$deb" | awk '$2 != "root/root"')"
[ -z "$others" ] || fail "files not owned by root: $others"

# The same files as `cmake --install` of this build: every path, and every byte but the binary's
# (the package strips it) and the fonts' (the package links them).
plain="$work/plain"
cmake --install "$build" --prefix "$plain" >"$work/install.log" 2>&1 || fail "cmake --install failed: $(cat "$work/install.log")"
(cd "$plain" && find . -type f -o -type l | sort) >"$work/plain.files"
(cd "$root/usr" && find . -type f -o -type l | sort) >"$work/deb.files"
[ "$(wc -l <"$work/plain.files")" -gt 10 ] || fail "cmake --install put only $(wc -l <"$work/plain.files") files in place"
diff "$work/plain.files" "$work/deb.files" >"$work/files.diff" ||
  fail "the package's files under /usr differ from those of cmake --install (< install, > package): $(cat "$work/files.diff")"
while read -r f; do
  case "$f" in ./bin/polylink | ./share/polylink/fonts/*) continue ;; esac
  cmp -s "$plain/$f" "$root/usr/$f" || fail "the package's $f differs from the installed one"
done <"$work/plain.files"

# Fonts: links to the font packages' files, which the package depends on.
fonts=("$root"/usr/share/polylink/fonts/*)
[ ${#fonts[@]} -eq 3 ] || fail "the package has ${#fonts[@]} fonts, expected the 3 the game loads"
for font in "${fonts[@]}"; do
  [ -L "$font" ] || fail "$(basename "$font") is a copy in the package, not a link to its font package"
  target="$(readlink "$font")"
  [[ "$target" == /usr/share/fonts/* ]] || fail "$(basename "$font") links to $target, outside /usr/share/fonts"
  [ -s "$target" ] || fail "$(basename "$font") links to $target, which is not installed here"
  owner="$(dpkg -S "$target" | head -n 1 | cut -d: -f1)" || fail "no installed package holds $target"
  grep -qx "$owner" "$work/depends" || fail "$(basename "$font") comes from $owner, which the package does not depend on: $(field Depends)"
done
for p in fonts-dejavu-core fonts-wqy-microhei; do
  grep -qx "$p" "$work/depends" || fail "the package does not depend on $p: $(field Depends)"
done

# Libraries: the package of each library the binary loads is a dependency.
ldd "$root/usr/bin/polylink" >"$work/ldd" || fail "ldd cannot read the packaged binary"
for lib in libSDL2-2.0 libSDL2_mixer libSDL2_ttf libSDL2_image librsvg-2 libbox2d libpugixml libstdc++; do
  path="$(awk -v l="$lib" 'index($1, l) == 1 && $3 ~ /^\// {print $3; exit}' "$work/ldd")"
  [ -n "$path" ] || fail "the packaged binary does not load $lib: $(cat "$work/ldd")"
  owner="$(dpkg -S "$(readlink -f "$path")" | head -n 1 | cut -d: -f1)" || fail "no installed package holds $path"
  grep -qx "$owner" "$work/depends" || fail "the binary loads $lib from $owner, which the package does not depend on: $(field Depends)"
done

# The unpacked game runs from its own share folder and loads every font through the links.
"$root/usr/bin/polylink" --headless --frames 5 --dev-log --data-dir "$work/data" >"$work/run.log" 2>&1 ||
  fail "the packaged game failed: $(cat "$work/run.log")"
grep -qF "Game files from $root/usr/share/polylink" "$work/run.log" || fail "the packaged game did not read its share folder: $(cat "$work/run.log")"
grep -q "Start-up done" "$work/run.log" || fail "the packaged game did not start up: $(cat "$work/run.log")"
! grep -q "missing file" "$work/run.log" || fail "the packaged game misses files: $(grep "missing file" "$work/run.log")"
echo "package: ok ($(basename "$deb"), $(du -k "$deb" | cut -f1) KiB)"
