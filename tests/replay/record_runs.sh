#!/bin/sh
# With "record_runs": true every level run is written under replays/ in the data folder, and
# each one replays as it went.
#   record_runs.sh TARVELO
tarvelo=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
echo '{ "record_runs": true }' >"$dir/settings.json"
cat >"$dir/run.scn" <<'SCRIPT'
store set tutoshow int 1
store set CurrentLevel int 1
load Game
run 3
key down gas
run 2
key up gas
call IngameManager.RestartLevel
run 9
key down gas
key down right
run 1
key up right
run 2
quit
SCRIPT
"$tarvelo" --headless --config "$dir/settings.json" --data-dir "$dir/save" --script "$dir/run.scn" \
  >/dev/null || { echo "the recorded runs failed"; exit 1; }
count=$(ls "$dir/save/replays" | grep -c '^Game-1-.*\.tvr$')
[ "$count" = 2 ] || { echo "wanted 2 recordings, found: $(ls "$dir/save/replays")"; exit 1; }
for file in "$dir"/save/replays/*.tvr; do
  "$tarvelo" --headless --replay "$file" >"$dir/end.txt" ||
    { echo "$file: exit status $?"; cat "$dir/end.txt"; exit 1; }
  grep -q '"state":"quit"' "$dir/end.txt" || { echo "$file:"; cat "$dir/end.txt"; exit 1; }
done
