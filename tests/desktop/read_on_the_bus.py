"""Reads the running program as a screen reader does, on the accessibility bus.

read_on_the_bus.py labels NAME...: waits until the map's picture shows labels of every NAME, then
prints one line per label of the picture: its text, its place in the picture, its centre on the
screen (tab-separated).
read_on_the_bus.py text WORDS: waits for a text shown in a window that holds WORDS and prints it.
Exits 1 when nothing is found in thirty seconds.
"""
import sys
import time

import pyatspi


def walk(node, depth=0):
    if node is None or depth > 24:
        return
    yield node
    for i in range(node.childCount):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(child, depth + 1)


def program_nodes():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and "vectrix" in (app.name or "").lower():
            yield from walk(app)


def labels(names):
    deadline = time.time() + 30
    while time.time() < deadline:
        found = []
        for node in program_nodes():
            try:
                if node.getRoleName() not in ("label", "static") or node.parent is None or node.parent.getRoleName() != "image":
                    continue
                box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                picture = node.parent.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                found.append((node.name, box.x - picture.x, box.y - picture.y, box.x + box.width // 2, box.y + box.height // 2))
            except Exception:
                pass
        if set(names) <= {name for name, *_ in found}:
            for row in sorted(found):
                print("\t".join(str(value) for value in row))
            return 0
        time.sleep(0.5)
    return 1


def text(words):
    deadline = time.time() + 30
    while time.time() < deadline:
        for node in program_nodes():
            try:
                if words in (node.name or "") and node.getRoleName() in ("label", "static", "text"):
                    print(node.name)
                    return 0
            except Exception:
                pass
        time.sleep(0.5)
    return 1


if __name__ == "__main__":
    if sys.argv[1] == "labels":
        sys.exit(labels(sys.argv[2:]))
    sys.exit(text(" ".join(sys.argv[2:])))
