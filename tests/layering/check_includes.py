#!/usr/bin/env python3
"""Holds every #include under src/ to the layering table in docs/design.md.

The table is the section "Layering" of docs/design.md: one row per folder of src/ (and per
subfolder of platform/, which has a row each), with the folders it may include besides itself. A
folder written as `host/Name.h` allows that one header, and `host/ads/` or `platform/math` a whole
subfolder. Prints file:line for each include the table does not allow, and
exits 1 when there is any.
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
ROW = re.compile(r'^\|\s*`?([a-z0-9_]+(?:/[a-z0-9_]+)?)/?`?\s*\|(.*)\|\s*$')


def read_table(design: pathlib.Path) -> dict[str, list[str]]:
    """Folder -> what it may include, from the rows of the Layering section's table."""
    allowed: dict[str, list[str]] = {}
    in_section = False
    for line in design.read_text(encoding="utf-8").splitlines():
        if line.startswith("## "):
            in_section = line.strip() == "## Layering"
            continue
        if not in_section:
            continue
        match = ROW.match(line)
        if not match or match.group(1) in ("folder",):
            continue
        cell = match.group(2).split("|")[0]
        targets = re.findall(r"`([^`]+)`", cell)
        allowed[match.group(1)] = targets
    return allowed


def permits(targets: list[str], included: str) -> bool:
    for target in targets:
        if target.endswith(".h"):
            if included == target:
                return True
        elif included.startswith(target.rstrip("/") + "/"):
            return True
    return False


def folder_of(relative: pathlib.PurePath, allowed: dict[str, list[str]]) -> str:
    """The row a file answers to: its subfolder's when the table has one, else its folder's."""
    parts = relative.parts
    if len(parts) > 2 and f"{parts[0]}/{parts[1]}" in allowed:
        return f"{parts[0]}/{parts[1]}"
    return parts[0]


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parents[2])
    allowed = read_table(root / "docs" / "design.md")
    if not allowed:
        print("layering: docs/design.md has no Layering table", file=sys.stderr)
        return 1
    faults = []
    src = root / "src"
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        folder = folder_of(path.relative_to(src), allowed)
        if folder not in allowed:
            faults.append(f"{path.relative_to(root)}:1: folder '{folder}' is not in the Layering table")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
            match = INCLUDE.match(line)
            if not match:
                continue
            included = match.group(1)
            if "/" not in included:
                continue  # a header beside this one
            if permits([folder], included) or permits(allowed[folder], included):
                continue
            faults.append(f"{path.relative_to(root)}:{number}: {folder} may not include \"{included}\"")
    for fault in faults:
        print(fault)
    if faults:
        print(f"layering: {len(faults)} include(s) outside the table in docs/design.md", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
