#!/usr/bin/env bash
# Fails when a generated file is not what its generator writes, naming the file and the script:
# generated data is changed through its script, never by hand (a hand edit would be lost at the
# next run). Every scripts/make-* that needs no Blender runs in its own scratch copy of the tree,
# all at once, so the working tree is never touched and each difference has one author.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Where the generators write (the levels' autopilot scenarios too).
outputs=(data packaging tests)

shopt -s nullglob
generators=()
for g in "$root"/scripts/make-*.py "$root"/scripts/make-*.sh; do
  # Blender scripts (they import bpy, themselves or through the shared model kit) are run by
  # hand; their output is committed.
  grep -qE '^(import bpy|from modelkit import)' "$g" && continue
  generators+=("$(basename "$g")")
done

# Every copy is made before any generator runs; each runs from its copy's top, as from the
# repository's (some write to paths from the current folder).
for g in "${generators[@]}"; do
  mkdir -p "$scratch/$g"
  for d in scripts "${outputs[@]}"; do cp -r "$root/$d" "$scratch/$g/"; done
done
for g in "${generators[@]}"; do
  run=(sh)
  [[ "$g" == *.py ]] && run=(python3)
  (cd "$scratch/$g" && PYTHONDONTWRITEBYTECODE=1 "${run[@]}" "scripts/$g" >"$scratch/$g.log" 2>&1 \
    && touch "$scratch/$g.ok") &
done
wait

status=0
for g in "${generators[@]}"; do
  if [ ! -e "$scratch/$g.ok" ]; then
    echo "check-generated: scripts/$g failed:" >&2
    cat "$scratch/$g.log" >&2
    status=1
    continue
  fi
  for d in "${outputs[@]}"; do
    # "Only in" the committed tree is data this script does not write; anything else is not
    # what the script writes.
    while IFS= read -r line; do
      case "$line" in
        "Files $root/"*)
          file=${line#"Files $root/"}
          file=${file%% and *}
          echo "check-generated: $file differs from what scripts/$g writes" >&2
          if [[ "$file" == *.json ]]; then
            diff -u "$root/$file" "$scratch/$g/$file" | head -n 20 >&2 || true
          fi
          status=1
          ;;
        "Only in $scratch/$g/"*)
          where=${line#"Only in $scratch/$g/"}
          echo "check-generated: scripts/$g writes ${where%%: *}/${where#*: }," \
               "which is not committed" >&2
          status=1
          ;;
      esac
    done < <(diff -rq "$root/$d" "$scratch/$g/$d" || true)
  done
done
if [ "$status" -eq 0 ]; then
  echo "check-generated: the ${#generators[@]} generators' output matches the committed files."
else
  echo "check-generated: run the script named above and commit its output;" \
       "change generated data through its script." >&2
fi
exit "$status"
