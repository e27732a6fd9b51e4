#!/usr/bin/env bash
# `cmake --install` into a fresh prefix: the binary, the game's files with the fonts, the launcher
# entry, the icons and the AppStream metadata land where a desktop looks for them and pass the
# desktop's own validators; the installed game, and a copy of the prefix moved elsewhere, read the
# files of their own share folder.
source "$(dirname "$0")/lib.sh"
build="$3"
id="org.polylink.Polylink"
prefix="$work/prefix"

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "cmake --install failed: $(cat "$work/install.log")"

[ -x "$prefix/bin/polylink" ] || fail "no executable bin/polylink"
share="$prefix/share"
for f in polylink/data/game/gamedata.xml polylink/data/game/gametext.xml polylink/art/icon.svg \
  polylink/fonts/DejaVuSans.ttf polylink/fonts/DejaVuSans-Bold.ttf polylink/fonts/wqy-microhei.ttc \
  "applications/$id.desktop" "metainfo/$id.metainfo.xml" \
  "icons/hicolor/scalable/apps/$id.svg" "icons/hicolor/256x256/apps/$id.png"; do
  [ -s "$share/$f" ] || fail "share/$f is missing or empty"
done
sounds="$(find "$share/polylink/sounds" -type f | wc -l)"
[ "$sounds" -gt 0 ] || fail "no sounds in share/polylink/sounds"
expect_png "$share/icons/hicolor/256x256/apps/$id.png" 256x256

desktop="$share/applications/$id.desktop"
grep -qx "Exec=polylink" "$desktop" || fail "the launcher does not start the installed binary by name"
grep -qx "Icon=$id" "$desktop" || fail "the launcher's icon is not named $id"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" >"$work/desktop.log" 2>&1 || fail "desktop-file-validate: $(cat "$work/desktop.log")"
else
  echo "note: desktop-file-validate is not installed; the launcher entry was not validated"
fi
metainfo="$share/metainfo/$id.metainfo.xml"
version="$("$prefix/bin/polylink" --version | awk '{print $2}')"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metadata's release is not the binary's version $version"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the metadata does not launch $id.desktop"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 || fail "appstreamcli validate: $(cat "$work/appstream.log")"
else
  echo "note: appstreamcli is not installed; the metadata was not validated"
fi

# The game reads the share folder beside its bin folder, wherever the prefix is.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
run_installed() {
  local root="$1" log="$2"
  "$root/bin/polylink" --headless --frames 5 --dev-log --data-dir "$work/data-$(basename "$root")" >"$log" 2>&1 ||
    fail "the installed game in $root failed: $(cat "$log")"
  grep -qF "Game files from $root/share/polylink" "$log" || fail "the game in $root did not read its share folder: $(cat "$log")"
  grep -q "Start-up done" "$log" || fail "the game in $root did not start up: $(cat "$log")"
}
run_installed "$prefix" "$work/run.log"
mv "$prefix" "$work/moved"
run_installed "$work/moved" "$work/moved.log"
echo "install tree: ok"
