#!/usr/bin/env python3
"""Checks the program's #include lines: folders include only folders below them, and no file
reaches itself again through its includes.

Layers, bottom first: platform and model, then scene, widgets, inspector, lists, map, app. Exits 1 and
lists every upward include and every circle it finds; tests and benchmarks are not checked.
"""
import pathlib
import re
import sys

LAYERS = {"platform": 0, "model": 0, "scene": 1, "widgets": 2, "inspector": 3, "lists": 4, "map": 5, "app": 6}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def main(root):
    root = pathlib.Path(root)
    files = [p for folder in LAYERS for p in sorted((root / folder).glob("*")) if p.suffix in (".h", ".cpp")]
    graph = {}
    problems = []
    for path in files:
        name = path.relative_to(root).as_posix()
        included = INCLUDE.findall(path.read_text(encoding="utf-8"))
        graph[name] = [i for i in included if (root / i).exists()]
        for target in graph[name]:
            folder, target_folder = name.split("/")[0], target.split("/")[0]
            if target_folder in LAYERS and LAYERS[target_folder] > LAYERS[folder]:
                problems.append(f"upward: {name} includes {target}")

    # A circle is a path of includes from a file back to itself.
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for target in graph.get(node, []):
            if state.get(target) == "open":
                problems.append("circle: " + " -> ".join(stack[stack.index(target):] + [target]))
            elif target not in state:
                visit(target)
        stack.pop()
        state[node] = "done"

    for node in graph:
        if node not in state:
            visit(node)

    for problem in problems:
        print(problem)
    print(f"{len(graph)} files checked, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent))
