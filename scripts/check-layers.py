#!/usr/bin/env python3
"""Checks that no source file includes a header of a library that its own library does not link.

The link keeps the layers apart for code that has to be linked; this check also covers what is inline
or header-only. It reads the libraries' dependencies from CMake's graph and the owner of each folder from
the build's compile_commands.json. Usage: scripts/check-layers.py [BUILD_FOLDER] (default build/release).
"""
import collections
import json
import os
import re
import subprocess
import sys
import tempfile

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build", "release"))
src = os.path.join(root, "src")

# The libraries and what each links, directly, from CMake's graph.
with tempfile.TemporaryDirectory() as tmp:
    subprocess.run(["cmake", f"--graphviz={tmp}/g.dot", build], check=True, capture_output=True)
    dot = open(f"{tmp}/g.dot").read()
edges = collections.defaultdict(set)
for a, b in re.findall(r'// (\S+) -> (\S+)', dot):
    edges[a].add(b)


def closure(target):
    seen, todo = set(), [target]
    while todo:
        t = todo.pop()
        for d in edges.get(t, ()):
            if d not in seen:
                seen.add(d)
                todo.append(d)
    return seen


# Each folder under src/ belongs to the library that compiles most of its .cpp files.
owners = collections.defaultdict(collections.Counter)
for entry in json.load(open(os.path.join(build, "compile_commands.json"))):
    path = os.path.abspath(os.path.join(entry["directory"], entry["file"]))
    if not path.startswith(src + os.sep):
        continue
    output = entry.get("output") or (re.search(r"\s-o\s+(\S+)", entry.get("command", "")) or [None, ""])[1]
    m = re.search(r"CMakeFiles/([^/]+)\.dir/", output)
    if m:
        owners[os.path.dirname(path)][m.group(1)] += 1


def owner_of(path):
    folder = os.path.dirname(path)
    while folder.startswith(src):
        if folder in owners:
            return owners[folder].most_common(1)[0][0]
        folder = os.path.dirname(folder)
    return None


faults = []
include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
for dirpath, _, files in os.walk(src):
    for name in files:
        if not name.endswith((".h", ".cpp")):
            continue
        path = os.path.join(dirpath, name)
        mine = owner_of(path)
        if not mine:
            continue
        allowed = closure(mine) | {mine}
        for target in include.findall(open(path, encoding="utf-8").read()):
            header = os.path.join(src, target)
            if not os.path.exists(header):
                continue
            theirs = owner_of(header)
            if theirs and theirs not in allowed:
                faults.append(f"{os.path.relpath(path, root)} ({mine}) includes {target} ({theirs})")

for fault in faults:
    print(fault)
print(f"{len(faults)} includes against the layering" if faults else "every include keeps to the layering")
sys.exit(1 if faults else 0)
