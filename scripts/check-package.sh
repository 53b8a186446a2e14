#!/usr/bin/env bash
# Installs a built tree into a temporary root and checks it as a player's machine would see it: the list of
# installed files, the menu entry, the software-centre entry and the icons' sizes, the installed program
# run from another folder; then makes the Debian package and has lintian check it.
#   scripts/check-package.sh BUILD_DIR   (a Release build configured with -DCMAKE_INSTALL_PREFIX=/usr)
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
id=com.snakeclimb.game

fail() {
  echo "check-package: $*" >&2
  exit 1
}

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null

expected=(
  usr/games/snakeclimb
  usr/share/applications/$id.desktop
  usr/share/doc/snakeclimb/changelog.gz
  usr/share/doc/snakeclimb/copyright
  usr/share/icons/hicolor/128x128/apps/$id.png
  usr/share/icons/hicolor/256x256/apps/$id.png
  usr/share/icons/hicolor/48x48/apps/$id.png
  usr/share/icons/hicolor/512x512/apps/$id.png
  usr/share/icons/hicolor/64x64/apps/$id.png
  usr/share/man/man6/snakeclimb.6.gz
  usr/share/metainfo/$id.metainfo.xml
)
installed=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
if [[ "$installed" != "$(printf '%s\n' "${expected[@]}" | LC_ALL=C sort)" ]]; then
  diff <(printf '%s\n' "${expected[@]}" | LC_ALL=C sort) <(echo "$installed") >&2 || true
  fail "the installed files differ from the list above (< expected, > installed)"
fi

desktop-file-validate "$root/usr/share/applications/$id.desktop"
program=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/$id.desktop")
[[ -x "$root$program" ]] || fail "the menu entry starts $program, which is not installed"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/$id.metainfo.xml" >/dev/null ||
  { appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml"; fail "the metainfo does not validate"; }

# A PNG's width and height are the big-endian words at bytes 16 and 20.
for icon in "$root"/usr/share/icons/hicolor/*/apps/$id.png; do
  folder=$(basename "$(dirname "$(dirname "$icon")")")
  read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$icon")
  size="$(((w1 << 24) + (w2 << 16) + (w3 << 8) + w4))x$(((h1 << 24) + (h2 << 16) + (h3 << 8) + h4))"
  [[ "$size" == "$folder" ]] || fail "$icon is $size, not $folder"
done

# The installed program, from a folder with nothing of the source tree in it.
mkdir "$work/elsewhere"
cd "$work/elsewhere"
version=$("$root/usr/games/snakeclimb" --version)
[[ "$version" == "snakeclimb $(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")" ]] ||
  fail "--version printed '$version'"
SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy "$root/usr/games/snakeclimb" --headless --seed 5 --frames 600 \
  --data-dir "$work/elsewhere/data" --screenshot shot.png >summary.json 2>stderr.txt ||
  { cat stderr.txt >&2; fail "the installed program failed"; }
[[ -s shot.png && ! -s stderr.txt ]] || { cat stderr.txt >&2; fail "the installed program left no picture or spoke"; }
grep -q '"frames": 600' summary.json || fail "the installed program's summary: $(cat summary.json)"
MANWIDTH=80 man --warnings -l "$root/usr/share/man/man6/snakeclimb.6.gz" 2>&1 >/dev/null | grep . && fail "man page warnings above"

cd "$build"
rm -f ./*.deb
cpack -G DEB >/dev/null
deb=$(ls ./*.deb)
lintian --fail-on error,warning "$deb" || fail "lintian found the faults above in $deb"
echo "check-package: $(basename "$deb") checked: ${#expected[@]} files installed, validated, run and linted"
