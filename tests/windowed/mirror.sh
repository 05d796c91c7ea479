#!/bin/sh
# Runs the windowed showroom scenario offscreen (no display needed) and checks that the stand's
# mirror shows the car under it.
tarvelo=$1
checker=$2
script=$3
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 "$tarvelo" --script "$script" >/dev/null || exit 1
# Under the car on the stand, as the showroom camera frames it at 1280 x 720.
"$checker" with.png without.png 440 330 840 470
