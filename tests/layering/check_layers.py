#!/usr/bin/env python3
"""The layering of src/ as a test.

Reads every #include under src/, quoted or in angle brackets, and fails when
- a library includes a header of a library it does not use: the libraries, their
  folders and what each uses come from cmake/Loomwright.cmake (written by CMake
  to lw_layers.txt at configure time), and a library may use what the libraries
  it names use in turn;
- a library declares a use that none of its includes needs: every library it
  names must have a header included by one of its files (a library without
  files yet names none it could need, and no other library may name it);
- a private header (*_p.h) is included from outside its library;
- a file outside src/platform/qt/ includes a Qt GUI header (QtGui, QtWidgets and
  the events, by class name or by their lower-case file names such as
  <qpainter.h>), unless it is on the allow-list below, which may only shrink: a
  listed file that no longer needs the header must leave the list;
- a listed file's lines that name the Qt GUI differ from its budget there:
  budgets may only fall, so a file over its budget fails, and one under it
  fails until the budget is lowered;
- a header of the class library (platform/ui) names a Qt GUI class (QImage,
  QRegion, QColor, QFont, QCursor, QPainter, QWidget, an event ...), even in an
  include, a forward declaration or a value type, unless it is on the short
  exemption list below; the exempt ones still name no window-system class.

Usage: check_layers.py <src folder> <lw_layers.txt> [<Qt include folder>]
"""
import os
import re
import sys

# Files that include Qt GUI headers today, outside platform/qt, each with its
# budget: the lines that name the Qt GUI (an include of one of its headers, one
# of its classes, qApp or qGuiApp), comments and strings left out. New Qt calls
# go to platform/qt; these move there when their file is next worked on. A
# budget may only fall: a file over its budget fails, and so does one under
# it until its budget is lowered to what it uses; a file that needs no Qt GUI
# header any more leaves the list.
ALLOWED_QT_GUI = {
    # painting on a QImage through QPainter
    "platform/ui/canvas.cpp": 70,
    "platform/ui/canvas_p.h": 8,
    "platform/ui/canvas_text.cpp": 10,
    "platform/ui/gdi.cpp": 12,
    "platform/ui/graphics.cpp": 6,
    "controls/drawing.cpp": 5,
    # the modal menu loop of menus.cpp and the hint of edits.cpp
    "platform/ui/menus.cpp": 15,
    "platform/ui/edits.cpp": 2,
}

# Qt GUI value types program code may hold, like the QtCore ones.
QT_GUI_VALUE_TYPES = {"QColor", "QFont", "QImage", "QImageReader", "QImageWriter",
                      "QPolygon", "QPolygonF", "QRegion", "QTransform"}
QT_GUI_MODULES = ("QtGui", "QtWidgets", "QtOpenGL", "QtOpenGLWidgets", "QtPrintSupport")
# Used when the Qt include folder is not known.
QT_GUI_FALLBACK = {"QWidget", "QApplication", "QGuiApplication", "QClipboard", "QToolTip",
                   "QPainter", "QPainterPath", "QCursor", "QScreen", "QWindow", "QFontMetrics",
                   "QFontDatabase", "QRawFont", "QIcon", "QPixmap", "QBitmap", "QKeyEvent",
                   "QMouseEvent", "QWheelEvent", "QCloseEvent", "QResizeEvent", "QPaintEvent",
                   "QFileDialog", "QMessageBox", "QPushButton", "QFileIconProvider", "QMimeData"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.M)
IDENT = re.compile(r'\b(Q[A-Z][A-Za-z0-9]*|qApp|qGuiApp)\b')
COMMENT_OR_STRING = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)


def read_layers(path):
    libs = {}  # name -> (folders, uses)
    order = []
    with open(path) as f:
        for line in f:
            line = line.strip()
            if not line:
                continue
            name, dirs, uses = line.split("|")
            libs[name] = (dirs.split(), uses.split())
            order.append(name)
    return libs, order


def closure(libs, name):
    seen = set()
    todo = list(libs[name][1])
    while todo:
        d = todo.pop()
        if d not in seen:
            seen.add(d)
            todo.extend(libs[d][1])
    return seen


def is_qt_gui(header, qt_root):
    base = header.split("/")[-1]
    module = header.split("/")[0] if "/" in header else None
    if module in QT_GUI_MODULES:
        return True
    if re.fullmatch(r"q[a-z0-9_]+\.h", base):
        # Qt's own file names: the header of a class is its name in lower case.
        if base[:-2] in {t.lower() for t in QT_GUI_VALUE_TYPES}:
            return False
        found = in_qt_gui_modules(base, qt_root)
        if found is not None:
            return found
        return base[:-2] in {t.lower() for t in QT_GUI_FALLBACK} or base.endswith("event.h")
    if not re.fullmatch(r"Q[A-Za-z0-9]+", base) or base in QT_GUI_VALUE_TYPES:
        return False
    if base == "QEvent" or (base.endswith("Event") and base != "QEventLoop"):
        return True
    found = in_qt_gui_modules(base, qt_root)
    return base in QT_GUI_FALLBACK if found is None else found


def in_qt_gui_modules(name, qt_root):
    """Whether Qt's include folder has the header in a GUI module and not in
    QtCore; None when the folder is not known."""
    if not (qt_root and os.path.isdir(os.path.join(qt_root, "QtCore"))):
        return None
    if os.path.exists(os.path.join(qt_root, "QtCore", name)):
        return False
    return any(os.path.exists(os.path.join(qt_root, m, name)) for m in QT_GUI_MODULES)


# The class library's headers that may name Qt GUI classes, each with its
# reason. Every other platform/ui header declares the controls without the
# toolkit: what a control keeps of the toolkit (its widget, its backing image,
# its region, the cursors) lives in platform/qt. The list may only shrink.
UI_HEADERS_NAMING_QT_GUI = {
    # The drawing surface: a canvas paints on a QImage or through a caller's
    # QPainter, clips with QRegion and maps with QTransform.
    "platform/ui/canvas.h": "the canvas paints on QImage through QPainter",
    "platform/ui/canvas_p.h": "the canvas's own painter",
    # The image types hold their pixels in a QImage.
    "platform/ui/images.h": "bitmaps and icons keep their pixels in QImage",
    # A font resolves to the toolkit's font once and keeps it.
    "platform/ui/graphics.h": "TFont keeps the QFont it resolves to",
}

QT_WINDOW_SYSTEM = {"QWidget", "QWindow", "QApplication", "QGuiApplication", "QScreen", "QClipboard",
                    "QMimeData", "QDrag", "qApp", "qGuiApp"}


def is_window_system(name, qt_root):
    """A class of the window system: a widget or window, an event, the
    application, the screen, the clipboard, drag and drop."""
    if name in QT_WINDOW_SYSTEM or (name.startswith("Q") and name.endswith("Event") and name != "QEventLoop"):
        return True
    return bool(qt_root) and os.path.exists(os.path.join(qt_root, "QtWidgets", name))


def is_qt_gui_class(name, qt_root):
    """Any class of the Qt GUI modules, value types included."""
    if name in ("qApp", "qGuiApp") or name in QT_GUI_VALUE_TYPES or is_window_system(name, qt_root):
        return True
    found = in_qt_gui_modules(name, qt_root)
    return name in QT_GUI_FALLBACK if found is None else found


def is_any_qt_gui_header(header, qt_root):
    """A header of the Qt GUI modules, those of the value types included."""
    base = header.split("/")[-1]
    lower_values = {t.lower() for t in QT_GUI_VALUE_TYPES}
    return (base in QT_GUI_VALUE_TYPES or (base.endswith(".h") and base[:-2] in lower_values) or
            is_qt_gui(header, qt_root))


def qt_gui_lines(text, qt_root):
    """The lines of a file that name the Qt GUI: its includes and its classes."""
    code = COMMENT_OR_STRING.sub(lambda m: "\n" * m.group(0).count("\n"), text)
    count = 0
    for line in code.split("\n"):
        m = INCLUDE.match(line)
        if m:
            count += m.group(1) == "<" and is_qt_gui(m.group(2), qt_root)
            continue
        count += any(w in ("qApp", "qGuiApp") or is_qt_gui(w, qt_root) for w in IDENT.findall(line))
    return count


def check(src, layers, qt_root=None, allowed_gui=None, ui_exempt=None):
    """The violations of the tree under src against the layers file, as lines;
    allowed_gui is the Qt GUI allow-list with its budgets and ui_exempt the
    class library's headers that may name Qt GUI classes (the program's by
    default)."""
    allowed_gui = ALLOWED_QT_GUI if allowed_gui is None else allowed_gui
    ui_exempt = UI_HEADERS_NAMING_QT_GUI if ui_exempt is None else ui_exempt
    libs, order = read_layers(layers)
    folder_lib = {d: name for name, (dirs, _) in libs.items() for d in dirs}
    allowed = {name: closure(libs, name) | {name} for name in libs}
    errors = []
    used = {name: set() for name in libs}  # the libraries each one includes directly
    has_files = set()

    def lib_of(rel):
        return folder_lib.get(os.path.dirname(rel))

    gui_users = set()
    for dirpath, _, names in os.walk(src):
        for fn in sorted(names):
            if not fn.endswith((".h", ".cpp")):
                continue
            rel = os.path.relpath(os.path.join(dirpath, fn), src).replace(os.sep, "/")
            top = rel.split("/")[0]
            own = lib_of(rel)
            if own is None and top != "app":
                errors.append(f"{rel}: its folder belongs to no library in cmake/Loomwright.cmake")
                continue
            if own is not None:
                has_files.add(own)
            with open(os.path.join(dirpath, fn), encoding="utf-8", errors="replace") as f:
                text = f.read()
            for m in INCLUDE.finditer(text):
                kind, header = m.group(1), m.group(2)
                line = text.count("\n", 0, m.start()) + 1
                where = f"{rel}:{line}"
                target = header if os.path.isfile(os.path.join(src, header)) else None
                if kind == "<" and target is None:
                    if is_qt_gui(header, qt_root):
                        gui_users.add(rel)
                        if not rel.startswith("platform/qt/") and rel not in allowed_gui:
                            errors.append(f"{where}: includes the Qt GUI header <{header}>; "
                                          "Qt GUI calls belong in src/platform/qt")
                    continue
                if target is None:
                    local = os.path.normpath(os.path.join(os.path.dirname(rel), header))
                    if os.path.exists(os.path.join(src, local)):
                        target = local.replace(os.sep, "/")
                if target is None:
                    continue
                theirs = lib_of(target)
                if theirs is None:
                    continue
                if top == "app":
                    continue
                used[own].add(theirs)
                if theirs not in allowed[own]:
                    errors.append(f"{where}: lw_{own} includes \"{header}\" of lw_{theirs}, "
                                  f"which it does not use (lw_{own} uses: "
                                  f"{', '.join('lw_' + u for u in sorted(allowed[own] - {own})) or 'nothing'})")
                elif target.endswith("_p.h") and theirs != own:
                    errors.append(f"{where}: \"{header}\" is private to lw_{theirs}")

    for name in order:
        for dep in libs[name][1]:
            if dep not in has_files:
                errors.append(f"lw_{name} uses lw_{dep}, which holds no file yet: "
                              "name it in cmake/Loomwright.cmake when its code lands")
            elif name in has_files and dep not in used[name]:
                errors.append(f"lw_{name} uses lw_{dep}, but no file of lw_{name} includes a header of it: "
                              "take it off the library's uses in cmake/Loomwright.cmake")

    # The class library's headers declare the controls without the toolkit:
    # no Qt GUI class is named in one, not even included or declared ahead;
    # the few exempt headers (the drawing surface, the images) still name no
    # widget, window, event, application or other window-system class.
    ui = os.path.join(src, "platform", "ui")
    names_gui = set()
    for fn in sorted(os.listdir(ui)) if os.path.isdir(ui) else []:
        rel = f"platform/ui/{fn}"
        if not fn.endswith(".h"):
            continue
        exempt = rel in ui_exempt
        with open(os.path.join(ui, fn), encoding="utf-8", errors="replace") as f:
            code = COMMENT_OR_STRING.sub(lambda m: "\n" * m.group(0).count("\n"), f.read())
        for n, line in enumerate(code.split("\n"), 1):
            m = INCLUDE.match(line)
            if m:
                header = m.group(2)
                if m.group(1) == "<" and is_any_qt_gui_header(header, qt_root):
                    names_gui.add(rel)
                # (Headers of the Qt GUI beyond its value types fail above already.)
                reported = is_qt_gui(header, qt_root) and rel not in allowed_gui
                if not exempt and m.group(1) == "<" and is_any_qt_gui_header(header, qt_root) and not reported:
                    errors.append(f"{rel}:{n}: includes the Qt GUI header <{header}>; the class library's "
                                  "headers carry no Qt GUI type: the Qt glue goes behind platform/qt")
                continue
            for w in IDENT.findall(line):
                if is_qt_gui_class(w, qt_root):
                    names_gui.add(rel)
                if is_window_system(w, qt_root) or (not exempt and is_qt_gui_class(w, qt_root)):
                    errors.append(f"{rel}:{n}: names the Qt class {w}; the class library's headers carry "
                                  "no Qt GUI type: the Qt glue goes behind platform/qt")

    for rel in sorted(set(allowed_gui) & gui_users):
        with open(os.path.join(src, rel), encoding="utf-8", errors="replace") as f:
            gui_lines = qt_gui_lines(f.read(), qt_root)
        budget = allowed_gui[rel]
        if gui_lines > budget:
            errors.append(f"{rel}: {gui_lines} lines name the Qt GUI, over its budget of {budget} in "
                          "tests/layering/check_layers.py: Qt GUI calls belong in src/platform/qt")
        elif gui_lines < budget:
            errors.append(f"{rel}: {gui_lines} lines name the Qt GUI, under its budget of {budget}: lower the "
                          f"budget to {gui_lines} in tests/layering/check_layers.py (budgets only fall)")

    for rel in sorted(set(ui_exempt) - names_gui):
        errors.append(f"{rel}: on the exemption list of the class library's headers in "
                      "tests/layering/check_layers.py but names no Qt GUI class (or is gone): take it off the list")

    for rel in sorted(set(allowed_gui) - gui_users):
        errors.append(f"{rel}: on the Qt GUI allow-list of tests/layering/check_layers.py but "
                      "includes no Qt GUI header (or is gone): take it off the list")
    return errors, len(order)


def main(argv):
    src, layers = argv[1], argv[2]
    qt_root = argv[3] if len(argv) > 3 else None
    errors, count = check(src, layers, qt_root)
    for e in errors:
        print(e)
    if errors:
        print(f"layering: {len(errors)} violation(s)")
        return 1
    print(f"layering: {count} libraries, includes follow cmake/Loomwright.cmake")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
