#!/usr/bin/env python3
"""Reports the member functions that a file of src/ declares and the free
functions that a header of src/ declares at namespace scope, when no library
defines them: a call would fail only when it links, and a reader takes the
declaration for a working operation.

    check_declared.py SRC_DIR LIBRARY...

A member counts as defined when a library defines a symbol Class::name with as
many parameters (the parameters' spelling may differ: only their number
counts), a nested class's member as Outer::Inner::name; a free function when a
library defines namespace::name with as many parameters. Left out: virtual and
pure members, members defined in the class body, = default and = delete,
friends, templates and their members, and operators; constructors and
destructors count like other members."""

import re
import subprocess
import sys
from pathlib import Path

DECL = re.compile(r"""^\s*(?:static\s+|inline\s+|explicit\s+|constexpr\s+|\[\[nodiscard\]\]\s+)*
                      [\w:<>,\s\*&]+?[\s\*&]            # return type
                      (?P<name>[A-Za-z_]\w*)\s*\(          # the member's name
                      (?P<params>[^;{}]*)\)\s*(?:const\s*)?(?:noexcept\s*)?(?:override\s*)?;\s*$""", re.X)


CTOR = re.compile(r"""^\s*(?:explicit\s+|constexpr\s+|inline\s+)*(?P<name>~?[A-Za-z_]\w*)\s*\(
                      (?P<params>[^;{}]*)\)\s*(?:noexcept\s*)?;\s*$""", re.X)


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def class_bodies(text):
    """(class name, body text) of every non-template class or struct, nested too."""
    # A nested class defined outside its class (struct Outer::Inner) goes by its own name.
    for m in re.finditer(r"\b(class|struct)\s+(?:\[\[\w+\]\]\s+)?(\w+(?:::\w+)*)\s*(?:final\s*)?(?::[^;{()]*)?\{", text):
        before = text[max(0, m.start() - 200):m.start()]
        if re.search(r"template\s*<[^;{}]*>\s*$", before):
            continue
        depth, i = 1, m.end()
        while i < len(text) and depth:
            depth += {"{": 1, "}": -1}.get(text[i], 0)
            i += 1
        yield m.group(2).split("::")[-1], text[m.end():i - 1]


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
        # A macro on a line of its own (LW_CLASSNAME(T)) ends no statement:
        # left in, it would hide the declaration after it.
        text = re.sub(r"^[ \t]*[A-Z][A-Z0-9_]*\([^;{}\n]*\)[ \t]*$", "", text, flags=re.M)
        # A default argument in braces (= {}) is no body.
        text = re.sub(r"=\s*\{[^{};]*\}", "= 0x0", text)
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
                m = DECL.match(one) or CTOR.match(one)
                if not m or (m.re is CTOR and m.group("name").lstrip("~") != cls):
                    continue
                yield header.relative_to(src), cls, m.group("name"), arity(m.group("params"))


NAMESPACE_OPEN = re.compile(r"(?:\bnamespace(?:\s+([\w:]+))?|\bextern\s*\"C(?:\+\+)?\")\s*$")


def namespace_statements(text):
    """(namespace path, statement) of every statement at namespace scope: the
    bodies of classes, functions, enums and initialisers blanked."""
    stack = []  # per open brace: the namespace path it opens, or None
    current, i = [], 0
    path = lambda: "::".join(p for p in (s for s in stack if s is not None) if p)
    out = []
    while i < len(text):
        ch = text[i]
        if ch == "{":
            before = "".join(current) if all(s is not None for s in stack) else ""
            m = NAMESPACE_OPEN.search(before)
            if m and all(s is not None for s in stack):
                stack.append(m.group(1) or "")
                current = []
            else:
                stack.append(None)
        elif ch == "}":
            if stack:
                opened = stack.pop()
                if opened is not None:
                    current = []
                elif all(s is not None for s in stack):
                    # A body at namespace scope ends: a function's ends its
                    # statement, a class's or enum's goes on to its ";".
                    if not re.search(r"\b(class|struct|union|enum)\b", "".join(current)):
                        current = []
        elif ch == ";" and all(s is not None for s in stack):
            out.append((path(), " ".join("".join(current).split())))
            current = []
        elif all(s is not None for s in stack):
            current.append(ch)
        i += 1
    return out


def free_declared(src):
    """(header, namespace, name, arity) of every free function a header of src
    declares at namespace scope."""
    for header in sorted(Path(src).rglob("*.h")):
        text = strip_comments(header.read_text(errors="replace"))
        text = re.sub(r"^\s*#[^\n]*(?:\\\n[^\n]*)*", "", text, flags=re.M)
        for ns, stmt in namespace_statements(text):
            if re.search(r"\b(template|friend|typedef|using|operator|class|struct|enum|union|extern)\b", stmt):
                continue
            if re.search(r"=\s*(default|delete|0)$", stmt) or "(" not in stmt:
                continue
            m = DECL.match(stmt + ";")
            if m and not re.match(r"^\s*(?:static|inline|constexpr)\b", stmt):
                yield header.relative_to(src), ns, m.group("name"), arity(m.group("params"))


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
    """(qualifier, name, arity) of the functions the libraries define, with the
    class (or namespace) that holds each as its qualifier, and the whole
    qualifying path too."""
    names = set()
    for lib in libraries:
        out = subprocess.run(["nm", "-C", "--defined-only", lib], capture_output=True, text=True).stdout
        for line in out.splitlines():
            parts = line.split(" ", 2)
            if len(parts) < 3 or parts[1] not in "TtWw":
                continue
            m = re.match(r"^((?:[\w]+::)*)(~?\w+)\((.*)\)(?: const)?(?: &&?)?$", parts[2])
            if m:
                qual = m.group(1)[:-2]
                n = arity(m.group(3))
                names.add((qual, m.group(2), n))
                names.add((qual.split("::")[-1], m.group(2), n))
    return names


def findings(src, libraries):
    """The lines reporting what a file of src declares and no library defines."""
    have = defined(libraries)
    # A class of one file (an anonymous namespace) has its members inlined
    # away, and so has an inline member defined after its class: their
    # definitions are found in the text, with their number of parameters.
    text = "\n".join(strip_comments(f.read_text(errors="replace"))
                     for f in sorted([*Path(src).rglob("*.cpp"), *Path(src).rglob("*.h")]))
    outside = {(c, n, arity(p)) for c, n, p in re.findall(
        r"\b(\w+)::(~?\w+)\s*\(([^;{}]*)\)\s*(?:const\s*)?(?:noexcept\s*)?(?:->[^;{]*)?\{", text)}
    lines = []
    for h, c, n, a in sorted({(str(h), c, n, a) for h, c, n, a in declared(src)
                              if (c, n, a) not in have and (c, n, a) not in outside}):
        lines.append(f"{h}: {c}::{n} with {a} parameters is declared and never defined: "
                     "define it or delete the declaration")
    for h, ns, n, a in sorted({(str(h), ns, n, a) for h, ns, n, a in free_declared(src) if (ns, n, a) not in have}):
        name = f"{ns}::{n}" if ns else n
        lines.append(f"{h}: the function {name} with {a} parameters is declared and never defined: "
                     "define it or delete the declaration")
    return lines


def main():
    lines = findings(sys.argv[1], sys.argv[2:])
    for line in lines:
        print(line)
    return 1 if lines else 0


if __name__ == "__main__":
    sys.exit(main())
