#!/usr/bin/env python3
"""The layering test on small trees of its own: each breaks one rule and must
fail with the message naming the break; the clean tree passes.

Usage: test_check_layers.py
"""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402


class Tree:
    """A src/ tree, its layers file and a Qt include folder in a temporary folder."""

    LAYERS = ("rtl|platform/rtl|\n"
              "ui|platform/ui|rtl\n"
              "grid|grid|ui\n"
              "tables|tables|grid\n")

    def __init__(self, files, layers=LAYERS):
        self.tmp = tempfile.TemporaryDirectory()
        root = self.tmp.name
        self.src = os.path.join(root, "src")
        base = {
            "platform/rtl/strings.h": "#include <QString>\n",
            "platform/ui/controls.h": '#include "platform/rtl/strings.h"\n',
            "grid/stringgrid.h": '#include "platform/ui/controls.h"\n',
            "tables/access_form.h": '#include "grid/stringgrid.h"\n#include <qcolor.h>\n',
        }
        base.update(files)
        for rel, text in base.items():
            path = os.path.join(self.src, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
        self.layers = os.path.join(root, "lw_layers.txt")
        with open(self.layers, "w") as f:
            f.write(layers)
        self.qt = os.path.join(root, "qt")
        for module, names in {"QtCore": ["QString", "qstring.h"],
                              "QtGui": ["QPainter", "qpainter.h", "QColor", "qcolor.h", "QImage", "qimage.h",
                                        "QRegion", "QCursor"],
                              "QtWidgets": ["QWidget", "qwidget.h"]}.items():
            os.makedirs(os.path.join(self.qt, module))
            for n in names:
                open(os.path.join(self.qt, module, n), "w").close()

    def errors(self, ui_exempt=None):
        """The violations of the tree; the tree is gone afterwards."""
        try:
            errors, _ = check_layers.check(self.src, self.layers, self.qt, allowed_gui={}, ui_exempt=ui_exempt or {})
        finally:
            self.tmp.cleanup()
        return errors


class LayeringRules(unittest.TestCase):
    def test_a_class_library_header_naming_a_toolkit_class_fails(self):
        errors = Tree({"platform/ui/controls.h": '#include "platform/rtl/strings.h"\nclass QWidget;\n'
                                                 "// a QWidget or a QImage in a comment is no use of it\n"
                                                 "class TControl { QString s; };\n"}).errors()
        self.assertEqual(len(errors), 1, errors)
        self.assertIn("platform/ui/controls.h:2: names the Qt class QWidget", errors[0])

    def test_a_class_library_header_holding_a_qt_gui_value_type_fails(self):
        cases = [("#include <QImage>\n", "controls.h:2: includes the Qt GUI header <QImage>"),
                 ("#include <qimage.h>\n", "controls.h:2: includes the Qt GUI header <qimage.h>"),
                 ("class TWinControl { QRegion m_dirty; };\n", "controls.h:2: names the Qt class QRegion"),
                 ("class QPainter;\n", "controls.h:2: names the Qt class QPainter"),
                 ("QColor ColorOf(int c);\n", "controls.h:2: names the Qt class QColor")]
        for planted, message in cases:
            with self.subTest(planted=planted):
                errors = Tree({"platform/ui/controls.h": '#include "platform/rtl/strings.h"\n' + planted}).errors()
                self.assertEqual(len(errors), 1, errors)
                self.assertIn(message, errors[0])

    def test_an_exempt_class_library_header_holds_painting_types_but_no_window(self):
        canvas = {"platform/ui/canvas.h": "#include <QImage>\nclass TCanvas { QImage *m_image; };\n"}
        exempt = {"platform/ui/canvas.h": "paints on a QImage"}
        self.assertEqual(Tree(canvas).errors(exempt), [])
        # Without its exemption the same header fails ...
        self.assertEqual(len(Tree(canvas).errors()), 2)
        # ... and an exempt header still names no window-system class.
        errors = Tree({"platform/ui/canvas.h": "#include <QImage>\nclass QWidget;\n"}).errors(exempt)
        self.assertEqual(len(errors), 1, errors)
        self.assertIn("platform/ui/canvas.h:2: names the Qt class QWidget", errors[0])
        # An exemption that is no longer needed leaves the list.
        errors = Tree({"platform/ui/canvas.h": "class TCanvas;\n"}).errors(exempt)
        self.assertEqual(len(errors), 1, errors)
        self.assertIn("platform/ui/canvas.h: on the exemption list", errors[0])

    def test_the_clean_tree_passes(self):
        self.assertEqual(Tree({}).errors(), [])

    def test_a_header_above_in_angle_brackets_fails_like_a_quoted_one(self):
        for spelling in ("<tables/access_form.h>", '"tables/access_form.h"'):
            with self.subTest(spelling=spelling):
                errors = Tree({"grid/stringgrid.cpp": f"#include {spelling}\n"}).errors()
                self.assertEqual(len(errors), 1, errors)
                self.assertIn("grid/stringgrid.cpp:1: lw_grid includes", errors[0])
                self.assertIn("of lw_tables, which it does not use", errors[0])

    def test_lower_case_qt_gui_headers_count_as_qt_gui(self):
        for spelling in ("<qpainter.h>", "<QtGui/qpainter.h>", "<QPainter>"):
            with self.subTest(spelling=spelling):
                errors = Tree({"tables/bdt_form.cpp": f"#include {spelling}\n"}).errors()
                self.assertEqual(len(errors), 1, errors)
                self.assertIn("tables/bdt_form.cpp:1: includes the Qt GUI header", errors[0])
        # Qt Core, and the value types of Qt Gui, stay allowed.
        self.assertEqual(Tree({"tables/bdt_form.cpp": "#include <qstring.h>\n#include <qcolor.h>\n"}).errors(), [])

    def test_a_declared_use_that_no_include_needs_fails(self):
        layers = Tree.LAYERS.replace("tables|tables|grid", "tables|tables|grid rtl")
        errors = Tree({}, layers).errors()
        self.assertEqual(errors, ["lw_tables uses lw_rtl, but no file of lw_tables includes a header of it: "
                                  "take it off the library's uses in cmake/Loomwright.cmake"])
        # An include of the library itself makes the use true.
        self.assertEqual(Tree({"tables/rows.cpp": "#include <platform/rtl/strings.h>\n"}, layers).errors(), [])

    def test_a_library_without_files_is_named_by_none(self):
        layers = Tree.LAYERS + "grid_io|grid_io|grid\nshell|shell|tables grid_io\n"
        errors = Tree({"shell/main.cpp": '#include "tables/access_form.h"\n'}, layers).errors()
        self.assertEqual(errors, ["lw_shell uses lw_grid_io, which holds no file yet: "
                                  "name it in cmake/Loomwright.cmake when its code lands"])


if __name__ == "__main__":
    unittest.main()
