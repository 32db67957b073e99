#!/bin/sh
# The map's labels as a screen reader reads them: the program opens pUC19, and a reader on the
# accessibility bus (pyatspi) finds the labels drawn on the map as children of its picture, each
# named by its text and standing inside the map window. Exits 77 (skipped) where the bus or the
# reader's library is missing. The reader is Debian's own Python, which holds pyatspi.
program="$1"
example="$2"
. "$(dirname "$0")/on-the-accessibility-bus.sh"
home=$(mktemp -d)
trap 'kill "$app" "$bus" 2>/dev/null; rm -rf "$home"' EXIT
# A home of its own: no autosaved map of another run is offered back.
HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
    "$program" "$example" >/dev/null 2>&1 &
app=$!

/usr/bin/python3 - <<'PY'
import sys
import time

import pyatspi

from read_on_the_bus import walk

expected = {"AmpR", "ori", "AatII 2621", "NdeI 184", "PciI 806", "MCS"}
found = {}
deadline = time.time() + 60
while time.time() < deadline:
    desktop = pyatspi.Registry.getDesktop(0)
    for app in (desktop.getChildAtIndex(i) for i in range(desktop.childCount)):
        if app is None or "vectrix" not in (app.name or "").lower():
            continue
        for node in walk(app):
            try:
                if node.getRoleName() in ("label", "static") and node.name in expected:
                    found[node.name] = node
            except Exception:
                pass
    if expected <= found.keys():
        break
    time.sleep(0.5)

missing = expected - found.keys()
if missing:
    print("FAIL: not read on the accessibility bus:", sorted(missing))
    sys.exit(1)
failures = 0
for name, node in sorted(found.items()):
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    parent = node.parent
    if extents.width <= 0 or extents.height <= 0:
        print("FAIL:", name, "has no extent on the screen")
        failures += 1
    if parent is None or parent.getRoleName() != "image":
        print("FAIL:", name, "is not a child of the map's picture")
        failures += 1
    actions = node.queryAction()
    if not any(actions.getName(i).lower() in ("press", "click") for i in range(actions.nActions)):
        print("FAIL:", name, "offers no press")
        failures += 1
# Each label once: the window's hidden label that measures captions is no child a reader meets.
picture = next(iter(found.values())).parent
names = [picture.getChildAtIndex(i).name for i in range(picture.childCount)]
for name in sorted({name for name in names if name and names.count(name) > 1}):
    print("FAIL:", name, "is read", names.count(name), "times")
    failures += 1
print("read on the accessibility bus:", ", ".join(sorted(found)))
sys.exit(1 if failures else 0)
PY
