#!/bin/sh
# Runs a windowed scenario that writes shot.png into a fresh folder, then checks that the
# picture is neither blank nor nearly one colour. No display is needed: SDL draws offscreen
# through EGL on Mesa's software renderer.
tarvelo=$1
checker=$2
script=$3
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 "$tarvelo" --script "$script" >/dev/null || exit 1
"$checker" shot.png 1280 720
