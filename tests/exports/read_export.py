#!/usr/bin/env python3
"""Reads an export file back, independently of the program that wrote it.

  read_export.py csv FILE   the rows of a ";"-separated Windows-1252 file as
                            Python's csv module reads them, as JSON (one list
                            of fields per row); fails on a line not ended by
                            CR LF, on a row that csv's default dialect (which
                            takes quotes) reads otherwise than QUOTE_NONE, and
                            on a row whose field count is not the first's
  read_export.py gsd FILE   checks the GSD text: every comment frame line
                            (";* ... *") is 85 characters, "Max_Module" equals
                            the number of Module blocks and of slot lines;
                            prints "frames=<n> modules=<n> slots=<n>"
"""
import csv
import io
import json
import re
import sys


def lines_of(path):
    data = open(path, 'rb').read()
    if not data.endswith(b'\r\n') or b'\n' in data.replace(b'\r\n', b''):
        sys.exit('a line does not end in CR LF')
    return data.decode('cp1252')


def read_csv(path):
    text = lines_of(path)
    # Read as the exports mean it (nothing quoted) and as a spreadsheet or
    # csv's default dialect reads it (a double quote opens a quoted field):
    # both must give the same rows, every row as many fields as the first.
    plain = list(csv.reader(io.StringIO(text, newline=''), delimiter=';', quoting=csv.QUOTE_NONE))
    quoted = list(csv.reader(io.StringIO(text, newline=''), delimiter=';'))
    if plain != quoted:
        first = next(i for i in range(min(len(plain), len(quoted)) + 1)
                     if i >= len(plain) or i >= len(quoted) or plain[i] != quoted[i])
        sys.exit('row %d reads differently with quoting: %r / %r' % (
            first + 1, plain[first] if first < len(plain) else None, quoted[first] if first < len(quoted) else None))
    for i, row in enumerate(plain):
        if len(row) != len(plain[0]):
            sys.exit('row %d has %d fields, the first %d: %r' % (i + 1, len(row), len(plain[0]), row))
    print(json.dumps(plain))


def read_gsd(path):
    lines = lines_of(path).split('\r\n')[:-1]
    frames = [l for l in lines if l.startswith(';* ')]
    bad = [l for l in frames if len(l) != 85 or not l.endswith('*')]
    if bad:
        sys.exit('frame line of %d characters: %r' % (len(bad[0]), bad[0]))
    modules = [l for l in lines if l.startswith('Module=')]
    ends = [l for l in lines if l == 'EndModule']
    slots = [l for l in lines if re.fullmatch(r'Slot\((\d+)\) = "Slot \1" \1 \1', l)]
    max_module = [int(l.split('=')[1]) for l in lines if l.startswith('Max_Module=')]
    if max_module != [len(modules)] or len(ends) != len(modules) or len(slots) != len(modules):
        sys.exit('Max_Module %r, %d modules, %d ends, %d slots' % (max_module, len(modules), len(ends), len(slots)))
    print('frames=%d modules=%d slots=%d' % (len(frames), len(modules), len(slots)))


if __name__ == '__main__':
    {'csv': read_csv, 'gsd': read_gsd}[sys.argv[1]](sys.argv[2])
