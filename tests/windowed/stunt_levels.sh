#!/bin/sh
# Runs the three-level windowed scenario in a fresh folder, then checks that every picture is
# drawn and that the three differ from one another in their shapes, not only in colour.
tarvelo=$1
checker=$2
script=$3
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 "$tarvelo" --script "$script" >/dev/null || exit 1
for shot in level1.png level2.png level5.png; do
  "$checker" "$shot" 1280 720 || exit 1
done
"$checker" --differ level1.png level2.png level5.png
