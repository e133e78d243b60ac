#!/usr/bin/env bash
# Installs the built game into a fresh prefix and plays it from there, the way a player's machine
# has it: no source tree, no --game-data. Usage: installed_game_test.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
player=$(mktemp -d)
trap 'rm -rf "$prefix" "$player"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/marble lib/marble-tumble-quest/marble_desktop.so share/marble-tumble-quest/app.json \
    share/applications/com.marblequest.tumble.desktop share/metainfo/com.marblequest.tumble.metainfo.xml \
    share/icons/hicolor/48x48/apps/com.marblequest.tumble.png share/icons/hicolor/128x128/apps/com.marblequest.tumble.png \
    share/icons/hicolor/256x256/apps/com.marblequest.tumble.png share/icons/hicolor/scalable/apps/com.marblequest.tumble.svg; do
  [ -e "$prefix/$file" ] || { echo "the install has no $file"; exit 1; }
done
grep -q '^Exec=marble play$' "$prefix/share/applications/com.marblequest.tumble.desktop" || { echo "the menu entry does not start the game"; exit 1; }
# What software centres and desktop menus read must be valid (scripts/install-deps.sh installs the checkers).
desktop-file-validate "$prefix/share/applications/com.marblequest.tumble.desktop"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/com.marblequest.tumble.metainfo.xml" >/dev/null ||
  { appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/com.marblequest.tumble.metainfo.xml"; exit 1; }

# Away from the source tree, with nothing pointing at the data: the game finds its own.
cd "$player"
env -u MARBLE_GAME_DATA MARBLE_DATA_DIR="$player/data" "$prefix/bin/marble" lint
env -u MARBLE_GAME_DATA MARBLE_DATA_DIR="$player/data" "$prefix/bin/marble" autoplay --level 1
# A picture needs the desktop front end, which the installed program loads from its own folder.
env -u MARBLE_GAME_DATA MARBLE_DATA_DIR="$player/data" "$prefix/bin/marble" play --screenshot "$player/first.png" --after 0.5
[ -s "$player/first.png" ] || { echo "the installed game drew no picture"; exit 1; }

# And it is the installed data that was read: with one of its scenes broken the check fails.
echo '{' > "$prefix/share/marble-tumble-quest/scenes/Splash.json"
if env -u MARBLE_GAME_DATA MARBLE_DATA_DIR="$player/data" "$prefix/bin/marble" lint >/dev/null 2>&1; then
  echo "the installed game read some other data folder than its own"
  exit 1
fi
echo "the installed game plays from its own data"
