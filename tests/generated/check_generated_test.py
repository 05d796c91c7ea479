#!/usr/bin/env python3
"""The generated-data check itself: a hand edit, an output left uncommitted and a failing
generator are each caught and named; matching output passes; Blender scripts are not run; the
tree checked is left as it was.

    check_generated_test.py CHECK_GENERATED_SH
"""

import pathlib
import shutil
import subprocess
import sys
import tempfile

GENERATOR = 'import pathlib\npathlib.Path("data/a.json").write_text(\'{"a": 1}\\n\')\n'
SHELL_GENERATOR = 'mkdir -p packaging && printf "icon\\n" > packaging/b.txt\n'
# Run, it would fail: the check must leave it to Blender.
BLENDER = "import bpy\n"

# (what, files changed from the matching tree (None: left out), the exit status, what the check
# must print)
CASES = [
    ("output as generated", {}, 0, "the 2 generators' output matches"),
    ("a hand edit", {"data/a.json": '{"a": 2}\n'}, 1,
     "data/a.json differs from what scripts/make-a.py writes"),
    ("a hand edit of a shell generator's output", {"packaging/b.txt": "edited\n"}, 1,
     "packaging/b.txt differs from what scripts/make-b.sh writes"),
    ("an output never committed",
     {"scripts/make-a.py": GENERATOR + 'pathlib.Path("data/new.json").write_text("{}")\n'}, 1,
     "scripts/make-a.py writes data/new.json, which is not committed"),
    ("a failing generator", {"scripts/make-a.py": "raise SystemExit('no materials')\n"}, 1,
     "no materials"),
    ("no shell generator at all", {"scripts/make-b.sh": None}, 0,
     "the 1 generators' output matches"),
]


def tree(root, check, changes):
    files = {"scripts/check-generated.sh": pathlib.Path(check).read_text(),
             "scripts/make-a.py": GENERATOR, "scripts/make-b.sh": SHELL_GENERATOR,
             "scripts/make-models.py": BLENDER, "data/a.json": '{"a": 1}\n',
             "data/hand.json": "{}\n", "packaging/b.txt": "icon\n", "tests/x.scn": "launch\n"}
    files.update(changes)
    files = {name: text for name, text in files.items() if text is not None}
    for name, text in files.items():
        path = root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)
    return files


def main():
    check = sys.argv[1]
    failures = []
    for what, changes, status, expected in CASES:
        root = pathlib.Path(tempfile.mkdtemp(prefix="tarvelo-gencheck-"))
        try:
            files = tree(root, check, changes)
            result = subprocess.run(["bash", str(root / "scripts/check-generated.sh")],
                                    capture_output=True, text=True)
            said = result.stdout + result.stderr
            if result.returncode != status or expected not in said:
                failures.append(f"{what}: exit {result.returncode} (wanted {status}), "
                                f"wanted {expected!r} in:\n{said}")
            for name, text in files.items():
                if (root / name).read_text() != text:
                    failures.append(f"{what}: the check changed {name}")
            leftovers = sorted(p.name for p in (root / "scripts").glob("__pycache__"))
            if leftovers:
                failures.append(f"{what}: the check left {leftovers} in the tree")
        finally:
            shutil.rmtree(root)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
