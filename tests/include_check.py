#!/usr/bin/env python3
"""The includes between the game's parts go one way.

Reads every header that each object of the game was built with, as the compiler resolved it
(`ninja -t deps`: whatever the spelling, "../", a folder name or an absolute path), and refuses:
- a header of a part that the including part does not link (directly, or through what those
  parts link publicly), whatever its layer;
- a part linking a part of a layer above it (toolkit, shell, screens, program), or a subsystem
  under screens/ linking another one;
- a header of a game folder that belongs to no part;
- an include circle among the files (a file pair name.h with name.cpp counts as one unit).

The parts, their folders, sources and links come from the build's parts.txt (CMakeLists.txt).
With --plant TARGET=HEADER the check runs as if an object of TARGET had also included HEADER
(a path from the source folder), to show that it refuses it.

  include_check.py SOURCE_DIR BUILD_DIR [--plant TARGET=HEADER ...]
"""
# SPDX-FileCopyrightText: 2026 The Пультократ developers
# SPDX-License-Identifier: GPL-3.0-or-later
import argparse
import os
import re
import subprocess
import sys
from graphlib import CycleError, TopologicalSorter

LAYERS = ["toolkit", "shell", "screens", "program"]


def names_in(links):
    """The targets a link list names, and which of them reach a consumer's include path."""
    public, every = [], []
    for item in links.split(";") if links not in ("", "links-NOTFOUND") else []:
        only_link = item.startswith("$<LINK_ONLY:")
        inner = re.sub(r"^\$<[A-Z_]+:(?:[A-Z_]+,)?", "", item).rstrip(">")
        for name in inner.split(","):
            every.append(name)
            if not only_link:
                public.append(name)
    return public, every


def read_parts(build):
    parts = {}
    with open(os.path.join(build, "parts.txt"), encoding="utf-8") as listing:
        for line in listing:
            name, folder, sources, links, interface = line.rstrip("\n").split("\t")
            files = {os.path.normpath(os.path.join(folder, s)) for s in sources.split(";") if s}
            parts[name] = {
                "folder": folder,
                "files": files,
                "links": names_in(links)[1],
                "public": names_in(interface)[0],
            }
    return parts


def layer_of(source, path):
    relative = os.path.relpath(path, source)
    top = relative.split(os.sep)[0]
    return LAYERS.index(top) if top in LAYERS else -1


def reachable(parts, name):
    """The parts whose headers a part may include: itself, what it links, and what those link
    publicly, on down."""
    seen, todo = {name}, [l for l in parts[name]["links"] if l in parts]
    while todo:
        part = todo.pop()
        if part in seen:
            continue
        seen.add(part)
        todo.extend(l for l in parts[part]["public"] if l in parts)
    return seen


def owner_of(parts, header):
    twin = os.path.splitext(header)[0] + ".cpp"
    for name, part in parts.items():
        if header in part["files"] or twin in part["files"]:
            return name
    return None


def read_deps(build):
    listing = subprocess.run(
        ["ninja", "-C", build, "-t", "deps"], check=True, capture_output=True, text=True
    ).stdout
    deps, current = {}, None
    for line in listing.splitlines():
        if line and not line.startswith(" "):
            current = line.split(":")[0]
            deps[current] = []
        elif line.strip() and current is not None:
            deps[current].append(os.path.normpath(os.path.join(build, line.strip())))
    return deps


def check(source, parts, deps):
    faults = []
    for name, part in parts.items():
        rank = layer_of(source, part["folder"])
        for used in (l for l in part["links"] if l in parts):
            used_folder = parts[used]["folder"]
            if layer_of(source, used_folder) > rank:
                faults.append(f"{name} links {used}, a part of a layer above it")
            elif (
                rank == LAYERS.index("screens")
                and layer_of(source, used_folder) == rank
                and used_folder != part["folder"]
            ):
                faults.append(f"{name} links {used}, a part of another subsystem")

    units = TopologicalSorter()
    for obj, headers in deps.items():
        found = re.search(r"CMakeFiles/([^/]+)\.dir/", obj)
        if found is None or found.group(1) not in parts:
            continue
        name = found.group(1)
        allowed = reachable(parts, name)
        unit = None
        for header in headers:
            if layer_of(source, header) < 0 or not header.startswith(source + os.sep):
                continue
            if header.endswith(".cpp"):
                unit = os.path.splitext(header)[0]
                continue
            owner = owner_of(parts, header)
            shown = os.path.relpath(header, source)
            if owner is None:
                faults.append(f"{shown}, included by {name}, belongs to no part")
            elif owner not in allowed:
                faults.append(f"{name} includes {shown} of {owner}, which it may not use")
            if unit is not None and os.path.splitext(header)[0] != unit:
                units.add(unit, os.path.splitext(header)[0])
    try:
        units.prepare()
    except CycleError as circle:
        files = " -> ".join(os.path.relpath(u, source) for u in circle.args[1])
        faults.append(f"include circle among these files: {files}")
    return sorted(set(faults))


def main():
    arguments = argparse.ArgumentParser()
    arguments.add_argument("source")
    arguments.add_argument("build")
    arguments.add_argument("--plant", action="append", default=[])
    given = arguments.parse_args()
    source = os.path.realpath(given.source)
    parts = read_parts(given.build)
    deps = read_deps(given.build)
    for plant in given.plant:
        target, header = plant.split("=", 1)
        obj = f"CMakeFiles/{target}.dir/planted.cpp.o"
        deps[obj] = [os.path.join(source, "planted.cpp"), os.path.join(source, header)]
    faults = check(source, parts, deps)
    for fault in faults:
        print(fault)
    if not faults:
        print(f"includes go one way: {len(parts)} parts, {len(deps)} objects")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
