#!/usr/bin/env bash
# Draws docs/screenshots/levels/: each level as a new player first sees it, off-screen. Run after
# a build (make build). Ends by laying them all into one contact sheet (scripts/contact_sheet.py).
set -euo pipefail
cd "$(dirname "$0")/.."
out=docs/screenshots/levels
mkdir -p "$out"
mapfile -t levels < <(python3 -c 'import json; print("\n".join(json.load(open("data/assets/level_list.json"))["fields"]["entitys"]))')
count=${#levels[@]}
for n in $(seq 1 "$count"); do
  name=$(basename "${levels[$((n - 1))]}")
  ./build/marble autoplay --level "$n" --size 360x640 --screenshot "$out/$(printf '%02d' "$n")_$name.png" --after 0.05 > /dev/null
done
echo "drew $count levels into $out"
# And all of them at a glance.
scripts/contact_sheet.py
