#!/bin/sh
# screenshot.sh TARVELO SCRIPT CHECKER [ARGS...]: runs a windowed scenario that writes its
# pictures into a fresh folder, then runs CHECKER ARGS... there to judge them. No display is
# needed: SDL draws offscreen through EGL on Mesa's software renderer.
tarvelo=$1
script=$2
shift 2
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 "$tarvelo" --script "$script" >/dev/null || exit 1
"$@"
