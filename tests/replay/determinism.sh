#!/bin/sh
# Records the autopilot driving a level, replays the recording twice headless, and checks that
# both replays end exactly as the recorded run did (the replay says so by its exit status) and
# print the same "replay_end" line, bit for bit. The run recorded is the second try of the
# level, restarted from its own pause menu: it loads inside a frame, after another run.
#   determinism.sh TARVELO SCENE LEVEL SECONDS [STATE]
# STATE, when given, is how the run must end ("finished"): long runs check it, short ones a
# stretch of driving only.
tarvelo=$1
scene=$2
level=$3
seconds=$4
state=$5
case "$scene" in
  SecondMode) level_class=RaceModeIGM ;;
  *) level_class=IngameManager ;;
esac
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cat >"$dir/run.scn" <<SCRIPT
store set tutoshow int 1
store set CurrentLevel int $level
load $scene
run 2
call $level_class.RestartLevel
run 8
autopilot on
run $seconds
SCRIPT
"$tarvelo" --headless --script "$dir/run.scn" --record "$dir/run.tvr" >/dev/null ||
  { echo "the recorded run failed"; exit 1; }
for n in 1 2; do
  "$tarvelo" --headless --replay "$dir/run-2.tvr" >"$dir/replay$n.txt" ||
    { echo "replay $n: exit status $?"; cat "$dir/replay$n.txt"; exit 1; }
done
grep -q '^{"event":"replay_end","scene":"'"$scene"'","level":'"$level"',.*"state":"'"${state:-[a-z]*}"'"' \
  "$dir/replay1.txt" || { echo "no ${state} replay_end line:"; cat "$dir/replay1.txt"; exit 1; }
cmp "$dir/replay1.txt" "$dir/replay2.txt" ||
  { echo "the two replays differ:"; cat "$dir/replay1.txt" "$dir/replay2.txt"; exit 1; }
