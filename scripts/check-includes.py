#!/usr/bin/env python3
"""Checks the program's #include lines: folders include only folders below them, no include circle
runs between files, between a file's .h/.cpp pair and another's, or between folders, and model/
includes nothing from platform/ or Qt Widgets.

Layers, bottom first: platform and model, then scene, widgets, inspector, lists, map, app. Exits 1 and
lists every problem it finds; tests and benchmarks are not checked.
"""
import pathlib
import re
import sys

LAYERS = {"platform": 0, "model": 0, "scene": 1, "widgets": 2, "inspector": 3, "lists": 4, "map": 5, "app": 6}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SYSTEM_INCLUDE = re.compile(r'^\s*#\s*include\s+<([^>]+)>', re.M)
# Qt Widgets headers the document could reach for; model/ links Qt Core and Gui only.
WIDGET_HEADER = re.compile(r"^(QtWidgets(/.*)?|Q(Widget|Application|Dialog|MessageBox|Label|LineEdit|ListWidget|ComboBox"
                           r"|MainWindow|Menu|MenuBar|ScrollArea|Splitter|TabWidget|ToolButton|PushButton|FileDialog"
                           r"|ProxyStyle|Style|StatusBar|BoxLayout|VBoxLayout|HBoxLayout|AbstractButton))$")
# Classes that use each other through their .cpp files, known and left so far; none now. A
# circle not listed here fails the check.
KNOWN_UNIT_CIRCLES = []


def circles(graph):
    """The strongly connected groups of more than one node (Tarjan), each a set."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for target in graph.get(node, ()):
            if target not in index:
                visit(target)
                low[node] = min(low[node], low[target])
            elif target in on_stack:
                low[node] = min(low[node], index[target])
        if low[node] == index[node]:
            group = set()
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.add(member)
                if member == node:
                    break
            if len(group) > 1:
                found.append(group)

    sys.setrecursionlimit(max(1000, 4 * len(graph)))
    for node in list(graph):
        if node not in index:
            visit(node)
    return found


def main(root):
    root = pathlib.Path(root)
    files = [p for folder in LAYERS for p in sorted((root / folder).glob("*")) if p.suffix in (".h", ".cpp")]
    graph = {}
    problems = []
    notes = []
    for path in files:
        name = path.relative_to(root).as_posix()
        text = path.read_text(encoding="utf-8")
        graph[name] = [i for i in INCLUDE.findall(text) if (root / i).exists()]
        folder = name.split("/")[0]
        for target in graph[name]:
            target_folder = target.split("/")[0]
            if target_folder in LAYERS and LAYERS[target_folder] > LAYERS[folder]:
                problems.append(f"upward: {name} includes {target}")
            if folder == "model" and target_folder == "platform":
                problems.append(f"model on platform: {name} includes {target}")
        if folder == "model":
            for header in SYSTEM_INCLUDE.findall(text):
                if WIDGET_HEADER.match(header):
                    problems.append(f"model on widgets: {name} includes <{header}>")

    def graph_of(key):
        joined = {}
        for name, targets in graph.items():
            edges = joined.setdefault(key(name), set())
            edges.update(key(t) for t in targets if key(t) != key(name))
        return joined

    for group in circles(graph):
        problems.append("file circle: " + ", ".join(sorted(group)))
    for group in circles(graph_of(lambda name: name.rsplit(".", 1)[0])):
        if group in KNOWN_UNIT_CIRCLES:
            notes.append("known circle: " + ", ".join(sorted(group)))
        else:
            problems.append("circle between .h/.cpp pairs: " + ", ".join(sorted(group)))
    for group in circles(graph_of(lambda name: name.split("/")[0])):
        problems.append("folder circle: " + ", ".join(sorted(group)))

    for line in notes + problems:
        print(line)
    print(f"{len(graph)} files checked, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent))
