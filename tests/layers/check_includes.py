#!/usr/bin/env python3
"""Fails on an include against the game's layer order, naming the file, the line and the include.

    check_includes.py SRC_DIR

Each top folder of SRC_DIR is a layer; a file may include our own headers only from the layers
its own layer is allowed to use (arrows point down: the platform knows nothing of the game, the
modes and the front end never see each other). Third-party engine headers (SDL, OpenGL, Bullet,
SQLite, HTTP, ImGui, stb, ALSA, theora, libnotify, assimp) belong to the platform alone, and so
do the few platform headers that bring them along.
"""

import pathlib
import re
import sys

BELOW_GAME = {"core", "services", "effects", "ui", "platform"}
ALLOWED = {
    "platform": {"platform"},
    "core": {"core", "platform"},
    "ui": {"ui", "core", "platform"},
    "effects": {"effects", "core", "platform"},
    "services": {"services", "core", "platform"},
    "devtools": {"devtools", "services", "core", "platform"},
    "content": {"content", "devtools"} | BELOW_GAME,
    "modes": {"modes"} | BELOW_GAME,
    "frontend": {"frontend"} | BELOW_GAME,
    "app": None,  # main() and the scenario runner put everything together
}
# Which layers may include the engine's third-party headers directly.
THIRD_PARTY_USERS = {"platform"}
THIRD_PARTY = re.compile(
    r"(SDL|epoxy/|GL/|bt[A-Z]|Bullet|LinearMath/|sqlite3|httplib|imgui|stb|alsa/|theora/|ogg/"
    r"|libnotify/|assimp/)")
# Headers that only the platform's own .cpp files may include: they bring third-party headers.
PLATFORM_INSIDE = {"platform/app/EmitJson.h"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def faults(src):
    layers = {p.name for p in src.iterdir() if p.is_dir()}
    for layer in sorted(layers - ALLOWED.keys()):
        yield f"{src / layer}: a folder of no known layer (add it to {__file__})"
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        layer = path.relative_to(src).parts[0]
        if layer not in ALLOWED:
            continue
        allowed = ALLOWED[layer]
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            quote, name = match.groups()
            where = f"{path}:{number}"
            if quote == '"' and name in PLATFORM_INSIDE:
                if layer != "platform" or path.suffix != ".cpp":
                    yield f'{where}: "{name}" is for the platform\'s own .cpp files'
            elif quote == '"':
                target = name.split("/", 1)[0]
                if allowed is not None and target in layers and target not in allowed:
                    yield (f'{where}: {layer}/ may not include "{name}" '
                           f"({layer}/ uses only {', '.join(sorted(allowed))})")
            elif THIRD_PARTY.match(name) and layer not in THIRD_PARTY_USERS:
                yield f"{where}: {layer}/ may not include <{name}> (only the platform does)"


def main():
    if len(sys.argv) != 2 or not pathlib.Path(sys.argv[1]).is_dir():
        sys.exit("usage: check_includes.py SRC_DIR")
    found = list(faults(pathlib.Path(sys.argv[1])))
    for fault in found:
        print(fault)
    sys.exit(1 if found else 0)


if __name__ == "__main__":
    main()
