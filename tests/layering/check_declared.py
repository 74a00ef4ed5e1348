#!/usr/bin/env python3
"""Reports the member functions that a header of src/ declares and no library
defines: a call would fail only when it links, and a reader takes the
declaration for a working operation.

    check_declared.py SRC_DIR LIBRARY...

A member counts as defined when a library defines a symbol Class::name
with as many parameters. Left out: virtual and pure members, members defined in the
class body, = default and = delete, friends, templates and their members,
constructors and destructors, and operators."""

import re
import subprocess
import sys
from pathlib import Path

DECL = re.compile(r"""^\s*(?:static\s+|inline\s+|explicit\s+|constexpr\s+|\[\[nodiscard\]\]\s+)*
                      [\w:<>,\s\*&]+?[\s\*&]            # return type
                      (?P<name>[A-Za-z_]\w*)\s*\(          # the member's name
                      (?P<params>[^;{}]*)\)\s*(?:const\s*)?(?:noexcept\s*)?(?:override\s*)?;\s*$""", re.X)


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def class_bodies(text):
    """(class name, body text) of every non-template class or struct, nested too."""
    for m in re.finditer(r"\b(class|struct)\s+(?:\[\[\w+\]\]\s+)?(\w+)\s*(?:final\s*)?(?::[^;{()]*)?\{", text):
        before = text[max(0, m.start() - 200):m.start()]
        if re.search(r"template\s*<[^;{}]*>\s*$", before):
            continue
        depth, i = 1, m.end()
        while i < len(text) and depth:
            depth += {"{": 1, "}": -1}.get(text[i], 0)
            i += 1
        yield m.group(2), text[m.end():i - 1]


def top_level_statements(body):
    """The body's statements at its own depth: nested bodies blanked."""
    out, depth = [], 0
    for ch in body:
        if ch == "{":
            depth += 1
            out.append("{" if depth == 1 else "")
        elif ch == "}":
            depth -= 1
            out.append("}" if depth == 0 else "")
        elif depth == 0:
            out.append(ch)
    flat = "".join(out)
    # Each statement on one line, split at ; { } and access labels.
    flat = re.sub(r"\b(public|protected|private)\s*:", ";", flat)
    return [s.strip() + ";" for s in re.split(r";", flat) if s.strip()]


def declared(src):
    for header in sorted([*Path(src).rglob("*.h"), *Path(src).rglob("*.cpp")]):
        text = strip_comments(header.read_text(errors="replace"))
        for cls, body in class_bodies(text):
            for stmt in top_level_statements(body):
                if "{" in stmt or "}" in stmt:
                    # A member with its body in the class: the part before
                    # the last brace is code, not a declaration.
                    stmt = stmt.rsplit("}", 1)[-1].strip()
                    if not stmt or stmt == ";":
                        continue
                one = " ".join(stmt.split())
                if re.search(r"\b(virtual|friend|template|operator|typedef|using)\b", one):
                    continue
                if re.search(r"=\s*(default|delete|0)\s*;$", one) or "(" not in one:
                    continue
                m = DECL.match(one)
                if not m or m.group("name") == cls:
                    continue
                yield header.relative_to(src), cls, m.group("name"), arity(m.group("params"))


def arity(params):
    """The number of parameters of a parameter list, by its top-level commas."""
    depth, count, seen = 0, 0, False
    for ch in params:
        if ch in "<([":
            depth += 1
        elif ch in ">)]":
            depth -= 1
        elif ch == "," and depth == 0:
            count += 1
        if not ch.isspace():
            seen = True
    return 0 if not seen or params.strip() == "void" else count + 1


def defined(libraries):
    names = set()
    for lib in libraries:
        out = subprocess.run(["nm", "-C", "--defined-only", lib], capture_output=True, text=True).stdout
        for line in out.splitlines():
            m = re.search(r"(\w+)::(~?\w+)\((.*)\)", line)
            if m:
                names.add((m.group(1), m.group(2), arity(m.group(3))))
    return names


def main():
    src, libs = sys.argv[1], sys.argv[2:]
    have = defined(libs)
    # A class of one file (an anonymous namespace) has its members inlined
    # away: its definitions are found in the text.
    text = "\n".join(strip_comments(f.read_text(errors="replace")) for f in Path(src).rglob("*.cpp"))
    outside = set(re.findall(r"\b(\w+)::(~?\w+)\s*\(", text))
    missing = sorted({(str(h), c, n, a) for h, c, n, a in declared(src)
                      if (c, n, a) not in have and (c, n) not in outside})
    for h, c, n, a in missing:
        print(f"{h}: {c}::{n} with {a} parameters is declared and never defined: define it or delete the declaration")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
