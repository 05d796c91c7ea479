#!/bin/sh
# Makes the promotion video's clips, data/resources/Videos/*.ogv (Ogg Theora, a few KB each),
# by building and running scripts/promoclips/make_clips.cpp. Needs libtheora-dev and libogg-dev.
# Run from anywhere after changing the clips; the clips are committed.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../data/resources/Videos"
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
# shellcheck disable=SC2046
g++ -std=c++20 -O2 -Wall -Wextra -o "$build/make_clips" "$here/promoclips/make_clips.cpp" \
  $(pkg-config --cflags --libs theoraenc ogg)
mkdir -p "$out"
"$build/make_clips" "$out"
ls -l "$out"
