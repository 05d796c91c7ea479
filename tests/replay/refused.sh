#!/bin/sh
# Recordings the game must refuse, each with exit status 2 and a message naming the file and
# the reason: truncated, foreign, from a newer format, damaged, and of a level that does not
# exist.
#   refused.sh TARVELO
tarvelo=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
record() {  # record LEVEL FILE: a short run of the stunt level LEVEL
  printf 'store set tutoshow int 1\nstore set CurrentLevel int %s\nload Game\nrun 2\n' "$1" \
    >"$dir/run.scn"
  "$tarvelo" --headless --script "$dir/run.scn" --record "$2" >/dev/null ||
    { echo "recording level $1 failed"; exit 1; }
}
refused() {  # refused FILE TEXT
  err=$("$tarvelo" --headless --replay "$1" 2>&1 >/dev/null)
  status=$?
  [ "$status" = 2 ] || { echo "$1: exit status $status, wanted 2: $err"; exit 1; }
  case "$err" in
    *"recording $1: $2"*) ;;
    *) echo "$1: stderr lacks 'recording $1: $2': $err"; exit 1 ;;
  esac
}
record 2 "$dir/good.tvr"
size=$(wc -c <"$dir/good.tvr")
head -c $((size / 2)) "$dir/good.tvr" >"$dir/truncated.tvr"
refused "$dir/truncated.tvr" "is truncated"
printf 'PK\003\004 not a recording at all' >"$dir/foreign.tvr"
refused "$dir/foreign.tvr" "is not a Tarvelo run recording"
# The format number is the byte after the six-byte magic.
{ head -c 6 "$dir/good.tvr"; printf '\011'; tail -c +8 "$dir/good.tvr"; } >"$dir/future.tvr"
refused "$dir/future.tvr" "was made by a newer version of the game (recording format 9"
{ head -c $((size - 20)) "$dir/good.tvr"; printf 'X'; tail -c 19 "$dir/good.tvr"; } >"$dir/damaged.tvr"
refused "$dir/damaged.tvr" "is damaged (checksum mismatch)"
refused "$dir/missing.tvr" "cannot be read"
record 99 "$dir/nolevel.tvr"
refused "$dir/nolevel.tvr" "its level 99 of 'Game' does not exist in this game"
"$tarvelo" --headless --replay "$dir/good.tvr" >/dev/null || { echo "the good one is refused"; exit 1; }
