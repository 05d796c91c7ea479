#!/bin/sh
# --quality N: levels outside 0..5 (and what is no level at all) are refused with status 2 and a
# message naming the value; benches with no graphics level of their own to fix refuse it too;
# --help lists it and the level-open bench.
#   quality.sh TARVELO SCRIPT
tarvelo=$1
script=$2
refused() {  # refused TEXT ARGS...: exit status 2 and TEXT on standard error
  want=$1
  shift
  err=$("$tarvelo" "$@" 2>&1 >/dev/null)
  status=$?
  [ "$status" = 2 ] || { echo "$*: exit status $status, wanted 2: $err"; exit 1; }
  case "$err" in
    *"$want"*) ;;
    *) echo "$*: stderr lacks '$want': $err"; exit 1 ;;
  esac
}
for bad in 9 6 -1 x 2.5 4x ""; do
  refused "--quality wants a level from 0 (fastest) to 5 (best), got '$bad'" \
    --quality "$bad" --headless --script "$script"
done
refused "--quality needs a value" --headless --script "$script" --quality
refused "--bench physics has no graphics level to fix; --quality goes with: levelopen" \
  --bench physics --quality 1
help=$("$tarvelo" --help)
for line in "--quality N" "levelopen"; do
  case "$help" in
    *"$line"*) ;;
    *) echo "--help lacks '$line'"; exit 1 ;;
  esac
done
