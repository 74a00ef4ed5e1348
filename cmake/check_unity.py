#!/usr/bin/env python3
"""Names that would clash in a unity build, as a test.

The libraries and test programs compile their sources in batches: several
.cpp files of one target are included into one translation unit. A name that
two files of one target each declare for themselves at file scope (a static
function or variable, anything in an anonymous namespace, a class, an alias, a
macro) then clashes: at best the batch fails to compile, at worst an overload
from the other file is called. Which files share a batch shifts as files come
and go, so this test checks every pair of files of a target, batch or not, and
names both files.

A file that must compile on its own carries the line "// unity: off" (the
build leaves it out of the batches, and this test too).

Usage: check_unity.py <unity targets file>
         Each line of the file: <target>|<source>,<source>,...
       check_unity.py --stamp <file> <target> <source>...
         One target, as the build runs it before compiling the target; the
         stamp file is written when no name clashes.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OPT_OUT = re.compile(r"^//\s*unity:\s*off\b", re.M)
IDENT = r"[A-Za-z_]\w*"
KEYWORDS = {
    "static", "inline", "constexpr", "consteval", "constinit", "const", "volatile",
    "extern", "thread_local", "mutable", "virtual", "explicit", "friend", "typename",
    "unsigned", "signed", "long", "short", "int", "char", "bool", "float", "double",
    "void", "auto", "struct", "class", "enum", "union", "operator", "noexcept",
    "override", "final", "decltype", "sizeof", "alignas", "return", "template",
    "using", "typedef", "namespace", "if", "for", "while", "switch", "new", "delete",
}


def strip(text):
    """The text without comments, string and character literals (kept as "")."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            out.append(" ")
            i = n if j < 0 else j + 2
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            end = text.find(")" + m.group(1) + '"', i)
            out.append('""')
            i = n if end < 0 else end + len(m.group(1)) + 2
        elif c in "\"'":
            if c == "'":
                k = i
                while k > 0 and (text[k - 1].isalnum() or text[k - 1] in "_'."):
                    k -= 1
                if k < i and text[k].isdigit():
                    out.append(c)
                    i += 1  # a digit separator (1'000)
                    continue
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def declared_names(text):
    """(name, kind, key) of what one .cpp file declares for itself at namespace scope."""
    names = []
    lines = []
    for line in text.split("\n"):
        m = re.match(r"\s*#\s*define\s+(" + IDENT + ")", line)
        if m:
            names.append((m.group(1), "macro", None))
        m = re.match(r"\s*#\s*undef\s+(" + IDENT + ")", line)
        if m:
            names = [x for x in names if not (x[1] == "macro" and x[0] == m.group(1))]
        # Preprocessor lines hold no declarations; continued ones neither.
        lines.append("" if line.lstrip().startswith("#") or (lines and lines[-1] is None) else line)
        if line.rstrip().endswith("\\") and line.lstrip().startswith("#"):
            lines[-1] = None
    code = strip("\n".join(l or "" for l in lines))

    # Walk the braces: a scope is a namespace (named or anonymous) or anything
    # else (a class, function or initialiser body). Declarations count at
    # namespace scope only.
    scopes = []  # "anon", "named", "other"
    stmt = []
    i, n = 0, len(code)
    while i < n:
        c = code[i]
        if c == "{":
            head = "".join(stmt).strip()
            at_ns = all(s != "other" for s in scopes)
            m = re.search(r"(?:^|\s)(inline\s+)?namespace(\s+[\w:]+)?\s*$", head)
            if at_ns and m:
                scopes.append("named" if m.group(2) else "anon")
                stmt = []
            else:
                if at_ns:
                    names.extend(statement_names(head, "anon" in scopes, brace=True))
                scopes.append("other")
                stmt = [] if at_ns else stmt
            i += 1
            continue
        if c == "}":
            if scopes:
                scopes.pop()
            if all(s != "other" for s in scopes):
                stmt = []
            i += 1
            continue
        if c == ";" and all(s != "other" for s in scopes):
            names.extend(statement_names("".join(stmt).strip(), "anon" in scopes, brace=False))
            stmt = []
            i += 1
            continue
        if all(s != "other" for s in scopes):
            stmt.append(c)
        i += 1
    return names


def statement_names(head, in_anon, brace):
    """Names a statement at namespace scope declares with internal linkage or as a
    type: the part before its body (brace) or the whole declaration."""
    head = " ".join(head.split())
    if not head or head.startswith(("using namespace", "extern \"\"", "static_assert", "template class", "template struct")):
        return []
    # Everything up to a `template <...>` prefix is not the declaration.
    while head.startswith("template"):
        depth, j = 0, head.find("<")
        if j < 0:
            return []
        for k in range(j, len(head)):
            if head[k] == "<":
                depth += 1
            elif head[k] == ">":
                depth -= 1
                if depth == 0:
                    head = head[k + 1:].strip()
                    break
        else:
            return []
    m = re.match(r"using\s+(" + IDENT + r")\s*=\s*(.*)$", head)
    if m:
        return [(m.group(1), "alias", m.group(2))]
    if head.startswith("using "):
        return []  # a using-declaration may repeat
    if head.startswith("typedef "):
        m = re.search(r"(" + IDENT + r")\s*(\[[^\]]*\])?$", head)
        return [(m.group(1), "alias", head)] if m else []
    m = re.match(r"(?:(?:static|inline|constexpr)\s+)*(?:class|struct|union|enum(?:\s+class|\s+struct)?)\s+(?:\[\[[^\]]*\]\]\s*)?(" + IDENT + r")\b(.*)$", head)
    if m:
        rest = m.group(2).strip()
        if not brace and not rest:
            return []  # a forward declaration
        if not brace and not rest.startswith((":",)) and re.match(IDENT, rest):
            # `struct Foo bar;` declares a variable of an elaborated type.
            m2 = re.match(r"\*?\s*(" + IDENT + r")", rest)
            internal = in_anon or re.match(r"static\b", head)
            return [(m2.group(1), "variable", None)] if (m2 and internal) else []
        return [(m.group(1), "type", None)]
    is_static = re.match(r"(?:(?:inline|constexpr|const|\[\[\w+\]\])\s+)*static\b", head) is not None
    if not (in_anon or is_static):
        return []
    # A function: the name before the first parenthesis at template depth 0.
    depth = 0
    cut = None
    for k, ch in enumerate(head):
        if ch == "<":
            depth += 1
        elif ch == ">":
            depth = max(0, depth - 1)
        elif ch in "(=[{" and depth == 0:
            cut = k
            break
    before = head if cut is None else head[:cut]
    before = before.rstrip()
    if "operator" in before.split("::")[-1]:
        return []
    if "::" in before.split()[-1] if before.split() else False:
        return []  # a member defined out of its class
    m = re.search(r"(" + IDENT + r")\s*$", before)
    if not m or m.group(1) in KEYWORDS:
        return []
    kind = "function" if cut is not None and head[cut] == "(" else "variable"
    if kind == "function" and not before[:m.start()].strip():
        return []  # no return type: a macro's call (TEST_F(Suite, Name) {)
    names = [(m.group(1), kind, None)]
    # `static int a = 1, b = 2;`: the later declarators (rare; caught roughly).
    return names


def main():
    targets = []
    stamp = None
    if sys.argv[1] == "--stamp":
        stamp = sys.argv[2]
        targets.append((sys.argv[3], sys.argv[4:]))
    else:
        with open(sys.argv[1]) as f:
            for line in f:
                line = line.strip()
                if line:
                    target, _, srcs = line.partition("|")
                    targets.append((target, [s for s in srcs.split(",") if s]))
    problems = []
    for target, srcs in targets:
        seen = {}
        for src in srcs:
            if not src.endswith(".cpp"):
                continue
            with open(src, encoding="utf-8", errors="replace") as f:
                text = f.read()
            if OPT_OUT.search(text):
                continue
            for name, kind, key in declared_names(text):
                seen.setdefault(name, []).append((src, kind, key))
        for name, where in sorted(seen.items()):
            files = sorted({w[0] for w in where})
            if len(files) < 2:
                continue
            # The same alias for the same type may repeat.
            if all(w[1] == "alias" for w in where) and len({w[2] for w in where}) == 1:
                continue
            problems.append((target, name, where[0][1], files))
    for target, name, kind, files in problems:
        rel = [os.path.relpath(f, ROOT) for f in files]
        print(f"{target}: {kind} '{name}' is declared in {len(files)} files: {', '.join(rel)}")
    if problems:
        print(f"\n{len(problems)} names clash in unity batches. Files of one library or test "
              "program compile together, and anonymous namespaces do not keep them apart: "
              "fold a helper written twice into a header, or give one name a word of its "
              "file, or put the file's helpers in a named namespace of the file "
              "(docs/ARCHITECTURE.md, Unity builds).")
        return 1
    if stamp:
        os.makedirs(os.path.dirname(stamp), exist_ok=True)
        open(stamp, "w").close()
    else:
        print(f"no clashes in {len(targets)} targets")
    return 0


if __name__ == "__main__":
    sys.exit(main())
