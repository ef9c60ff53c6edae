#!/usr/bin/env python3
"""scripts/check-layers over a small planted tree: every include of a higher
layer is listed, once, with its line (a plain, a spaced and a view/win32 one,
and view/win32 over the dialogs), and nothing else is (an include of a lower
layer, a relative one that resolves lower, a commented-out one, a system
header, a name of the own folder); the check fails the run.

  run_check_layers.py CHECK_LAYERS
"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
EXPECTED = [
    "src/comms/channel.h:1: comms/ includes emulation/cztrxhan.h (emulation/ is above comms/)",
    "src/dialogs/dialog.cpp:1: dialogs/ includes view/win32/cztwvw.h (view/win32/ is above dialogs/)",
    "src/emulation/uses_controller.cpp:1: emulation/ includes control/czttctl.h (control/ is above emulation/)",
    "src/view/win32/window.cpp:2: view/win32/ includes app/main_window.h (app/ is above view/win32/)",
]

run = subprocess.run([sys.executable, sys.argv[1], os.path.join(HERE, "src")], capture_output=True, text=True)
listed = run.stdout.splitlines()
failures = []
if run.returncode != 1:
    failures.append(f"exit status {run.returncode}, expected 1")
if listed != EXPECTED:
    failures.append("listed:\n  " + "\n  ".join(listed) + "\nexpected:\n  " + "\n  ".join(EXPECTED))
for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
