#!/usr/bin/env python3
"""The layer check itself: each wrong include is caught and named, right ones pass.

    check_includes_test.py CHECK_INCLUDES_PY
"""

import pathlib
import subprocess
import sys
import tempfile

# (file, its text, the fault the check must print for it, or None for none)
CASES = [
    ("platform/core/World.cpp", '#include "core/GameManager.h"\n',
     'World.cpp:1: platform/ may not include "core/GameManager.h"'),
    ("core/Mode.h", '#pragma once\n#include "frontend/menu/UIManager.h"\n',
     'Mode.h:2: core/ may not include "frontend/menu/UIManager.h"'),
    ("modes/race/Lap.cpp", '#include "frontend/menu/UIManager.h"\n',
     'Lap.cpp:1: modes/ may not include "frontend/menu/UIManager.h"'),
    ("frontend/menu/Garage.cpp", '#include "modes/core/UIGamePlay.h"\n',
     'Garage.cpp:1: frontend/ may not include "modes/core/UIGamePlay.h"'),
    ("effects/Spin.cpp", "#include <SDL.h>\n",
     "Spin.cpp:1: effects/ may not include <SDL.h>"),
    ("services/ads/Ad.cpp", "  #  include <btBulletDynamicsCommon.h>\n",
     "Ad.cpp:1: services/ may not include <btBulletDynamicsCommon.h>"),
    ("modes/stunt/Jump.cpp",
     '#include "modes/core/UIGamePlay.h"\n#include "ui/RatingStars.h"\n#include <vector>\n'
     '#include <nlohmann/json.hpp>\n', None),
    ("frontend/Splash.cpp", '#include "services/ads/AdRequest.h"\n#include "effects/Coin.h"\n',
     None),
    ("app/main.cpp", '#include "frontend/Splash.h"\n#include "modes/stunt/Jump.h"\n', None),
    ("platform/window/Window.cpp", "#include <SDL.h>\n#include <epoxy/gl.h>\n", None),
    ("platform/ui/Toast.cpp", '#include "platform/app/EmitJson.h"\n', None),
    ("platform/ui/Toast.h", '#include "platform/app/EmitJson.h"\n',
     'Toast.h:1: "platform/app/EmitJson.h" is for the platform\'s own .cpp files'),
    ("services/ads/Ads.cpp", '#include "platform/app/EmitJson.h"\n',
     'Ads.cpp:1: "platform/app/EmitJson.h" is for the platform\'s own .cpp files'),
]


def run(check, src):
    return subprocess.run([sys.executable, check, str(src)], capture_output=True, text=True)


def main():
    check = sys.argv[1]
    failed = []
    with tempfile.TemporaryDirectory() as tmp:
        src = pathlib.Path(tmp) / "src"
        for name, text, _ in CASES:
            (src / name).parent.mkdir(parents=True, exist_ok=True)
            (src / name).write_text(text)
        result = run(check, src)
        if result.returncode != 1:
            failed.append(f"exit status {result.returncode}, wanted 1")
        lines = result.stdout.splitlines()
        for name, _, fault in CASES:
            named = [line for line in lines if f"/{name}:" in line]
            if fault is None and named:
                failed.append(f"{name}: wrongly refused: {named}")
            elif fault is not None and not any(fault in line for line in named):
                failed.append(f"{name}: not caught as '{fault}'; printed: {named}")
        if len(lines) != sum(1 for case in CASES if case[2]):
            failed.append(f"one line per fault, printed: {lines}")

        # A folder no rule knows is refused, not waved through.
        (src / "gadgets").mkdir()
        (src / "gadgets" / "Gadget.cpp").write_text('#include "frontend/Splash.h"\n')
        if "gadgets: a folder of no known layer" not in run(check, src).stdout:
            failed.append("an unknown layer folder passed")

        clean = pathlib.Path(tmp) / "clean"
        (clean / "core").mkdir(parents=True)
        (clean / "core" / "Mode.h").write_text('#include "platform/core/World.h"\n')
        if run(check, clean).returncode != 0:
            failed.append("a clean tree was refused")
    for fault in failed:
        print(fault)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
