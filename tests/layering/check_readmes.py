#!/usr/bin/env python3
"""Checks the file tables of the folder READMEs under src/: every file a
README's table names exists, and every file of the folder is named.

    check_readmes.py SRC_DIR

A README covers the files of its folder and of its subfolders that have no
README of their own. A table names a file by its path in backticks, relative
to the README's folder; `name.*` names every file of that stem."""

import re
import sys
from pathlib import Path

NAME = re.compile(r"`([\w./-]+\.(?:h|cpp|inc|py|txt|md|\*))`")


def covered(folder, readme_dirs):
    for path in sorted(folder.rglob("*")):
        if not path.is_file() or path.name == "README.md":
            continue
        owner = path.parent
        while owner != folder and owner not in readme_dirs:
            owner = owner.parent
        if owner == folder:
            yield path.relative_to(folder).as_posix()


def named(readme):
    names = set()
    for line in readme.read_text().splitlines():
        if not line.startswith("|") or re.match(r"^\|[\s|:-]*$", line):
            continue
        names.update(NAME.findall(line))
    return names


def check(src):
    errors = []
    readmes = sorted(Path(src).rglob("README.md"))
    dirs = {r.parent for r in readmes}
    for readme in readmes:
        folder = readme.parent
        rel = readme.relative_to(src).as_posix()
        names = named(readme)
        # "stem.*" names every file of that stem.
        for n in sorted(n for n in names if n.endswith(".*")):
            names.discard(n)
            found = {p.relative_to(folder).as_posix() for p in folder.glob(n) if p.is_file()}
            if not found:
                errors.append(f"{rel}: names {n}, which matches no file")
            names |= found
        for n in sorted(names):
            # A path with a folder may also name a file elsewhere under src/.
            if not (folder / n).is_file() and not ("/" in n and (Path(src) / n).is_file()):
                errors.append(f"{rel}: names {n}, which does not exist")
        for f in covered(folder, dirs):
            if f not in names:
                errors.append(f"{rel}: does not name {f} in its file tables")
    return errors


def main():
    errors = check(sys.argv[1])
    for e in errors:
        print(e)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
