#!/usr/bin/env python3
"""Checks that the checked-in models were exported from the model scripts as they are now, without
running Blender: assets/models/sources.sha256 (written by scripts/regenerate after exporting)
must name every script in tools/modelgen and every model in assets/models, each with the hash it
has now. A script changed without the models exported again fails here, naming the file.

    python3 tests/modelgen/check_model_sources.py SOURCE_TREE
"""

import hashlib
import sys
from pathlib import Path

LIST = Path("assets/models/sources.sha256")


def recorded_hashes(tree):
    hashes = {}
    for number, line in enumerate((tree / LIST).read_text().splitlines(), start=1):
        digest, separator, name = line.partition("  ")
        if not separator or len(digest) != 64:
            raise SystemExit(f"{LIST}:{number}: not a 'sha256  path' line: {line!r}")
        hashes[name] = digest
    return hashes


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    tree = Path(sys.argv[1])
    recorded = recorded_hashes(tree)
    present = sorted(str(p.relative_to(tree)) for pattern in ("tools/modelgen/*.py", "assets/models/*.glb")
                     for p in tree.glob(pattern))
    problems = []
    for name in present:
        digest = hashlib.sha256((tree / name).read_bytes()).hexdigest()
        if name not in recorded:
            problems.append(f"{name} is not in {LIST}")
        elif recorded[name] != digest:
            problems.append(f"{name} has changed since the models were exported")
    for name in sorted(set(recorded) - set(present)):
        problems.append(f"{name} is in {LIST} but not in the tree")
    for problem in problems:
        print(f"model sources: {problem}; run scripts/regenerate", file=sys.stderr)
    if problems:
        sys.exit(1)
    print(f"model sources: {len(present)} files match {LIST}")


main()
