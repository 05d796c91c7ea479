#!/bin/sh
# Runs a windowed scenario in a fresh folder, then checks the pictures it writes (shot.png
# unless others are named): none blank nor nearly one colour, and, when there are several,
# each different from the others in its shapes, not only in colour. No display is needed: SDL
# draws offscreen through EGL on Mesa's software renderer.
tarvelo=$1
checker=$2
script=$3
shift 3
[ $# -gt 0 ] || set -- shot.png
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 "$tarvelo" --script "$script" >/dev/null || exit 1
for shot in "$@"; do
  "$checker" "$shot" 1280 720 || exit 1
done
[ $# -lt 2 ] || "$checker" --differ "$@"
