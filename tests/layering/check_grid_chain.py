#!/usr/bin/env python3
"""Keeps docs/grid_chain.md true: its tables of the grid chain's virtual
functions (which level declares each, which levels answer it) are made again
from the four headers and compared with the page.

    check_grid_chain.py SRC_DIR PAGE [--write]

--write puts the tables made into the page (between its table markers)."""

import re
import sys
from pathlib import Path

HEADERS = ["platform/ui/grids.h", "controls/basegrid.h", "grid/stringgrid.h", "grid/columngrid.h"]
CHAIN = ["TCustomGrid", "TDrawGrid", "TStringGrid", "TBaseGrid", "TLoomStringGrid", "ZAzoRadoroDero"]
TITLES = ["`TCustomGrid`", "`TDrawGrid`", "`TStringGrid`", "base grid", "string grid", "column grid"]
CLASS = re.compile(r"^class (\w+)\s*(?:final\s*)?:\s*public (\w+)", re.M)
OVERRIDE = re.compile(r"(\w+)\s*\([^()]*(?:\([^()]*\)[^()]*)*\)\s*(?:const)?\s*(?:noexcept)?\s*(?:override|final)")
VIRTUAL = re.compile(r"\bvirtual\b.*?(~?\w+)\s*\(")
BEGIN, END = "<!-- tables made by tests/layering/check_grid_chain.py -->", "<!-- end of the made tables -->"


def classes(src):
    found = {}
    for header in HEADERS:
        text = (Path(src) / header).read_text()
        starts = [(m.start(), m.group(1)) for m in CLASS.finditer(text)]
        for i, (pos, name) in enumerate(starts):
            body = text[pos:starts[i + 1][0] if i + 1 < len(starts) else len(text)]
            declared, answered = set(), set()
            for statement in re.split(r";|\{", body):
                statement = " ".join(statement.split())
                m = OVERRIDE.search(statement)
                if m:
                    answered.add(m.group(1))
                    continue
                m = VIRTUAL.search(statement)
                if m:
                    declared.add(m.group(1))
            found[name] = (declared, answered)
    return found


def table(found, names, level):
    rows = ["| Virtual | " + " | ".join(TITLES) + " |", "|---|" + "---|" * len(CHAIN)]
    for n in sorted(names):
        cells = []
        for c in CHAIN:
            declared, answered = found[c]
            cells.append("declares" if c == level and n in declared else "answers" if n in answered else "")
        rows.append(f"| `{n}` | " + " | ".join(cells) + " |")
    return "\n".join(rows)


def made(src):
    found = classes(src)
    missing = [c for c in CHAIN if c not in found]
    if missing:
        raise SystemExit(f"check_grid_chain.py: no class {', '.join(missing)} in the grid headers")
    declared = set().union(*(found[c][0] for c in CHAIN))
    control = set().union(*(found[c][1] for c in CHAIN)) - declared - set(CHAIN) - {"Assign", "Notification"}
    own = found["TLoomStringGrid"][0]
    column = found["ZAzoRadoroDero"][1] & own
    parts = [
        "### What the control gives every level (answered by the grids)\n\n" + table(found, control, None),
        "### Declared by the platform grid\n\n" + table(found, found["TCustomGrid"][0], "TCustomGrid"),
        "### Declared by the base grid\n\n" + table(found, found["TBaseGrid"][0], "TBaseGrid"),
        f"### Declared by the string grid\n\nThe string grid declares {len(own)} virtual functions of its own "
        "(its hooks for derived grids). The column grid answers these of them:\n\n"
        + ", ".join(f"`{n}`" for n in sorted(column)) + ".",
    ]
    return BEGIN + "\n\n" + "\n\n".join(parts) + "\n\n" + END


def main():
    src, page = sys.argv[1], Path(sys.argv[2])
    text = page.read_text()
    if BEGIN not in text or END not in text:
        print(f"{page}: the table markers are missing")
        return 1
    start, end = text.index(BEGIN), text.index(END) + len(END)
    tables = made(src)
    if "--write" in sys.argv[3:]:
        page.write_text(text[:start] + tables + text[end:])
        return 0
    if text[start:end] != tables:
        print(f"{page}: its tables no longer match the grid headers; run "
              f"tests/layering/check_grid_chain.py src {page} --write and read what changed")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
