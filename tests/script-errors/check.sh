#!/bin/sh
# Runs a script that must fail and checks how: its first line reads
#   # exits N: TEXT
# and the run must exit with N and print TEXT on standard error.
tarvelo=$1
script=$2
header=$(head -n 1 "$script")
want_status=$(printf '%s' "$header" | sed -n 's/^# exits \([0-9]\): .*/\1/p')
want_text=$(printf '%s' "$header" | sed -n 's/^# exits [0-9]: //p')
[ -n "$want_status" ] || { echo "$script: first line must be '# exits N: TEXT'"; exit 1; }
err=$("$tarvelo" --headless --script "$script" 2>&1 >/dev/null)
status=$?
if [ "$status" != "$want_status" ]; then
  echo "exit status $status, wanted $want_status; stderr: $err"
  exit 1
fi
case "$err" in
  *"$want_text"*) exit 0 ;;
  *) echo "stderr lacks '$want_text': $err"; exit 1 ;;
esac
