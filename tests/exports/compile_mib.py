#!/usr/bin/env python3
"""Compiles a MIB module with pysmi (Debian python3-pysmi) the way SNMP
managers built on pysnmp load it: the SMIv2 parser, the JSON back-end, the
base modules read from a folder of the tests (no network), nothing written.

Usage: compile_mib.py BASE_DIR MIB_FILE
Prints the module's symbols with their OIDs and kinds as JSON, or the
failure on stderr with exit status 1. Exit 2: pysmi is not installed.
"""
import json
import os
import sys

try:
    from pysmi.codegen import JsonCodeGen
    from pysmi.compiler import MibCompiler
    from pysmi.parser import SmiV2Parser
    from pysmi.reader import FileReader
    from pysmi.searcher import StubSearcher
    from pysmi.writer import CallbackWriter
except ImportError as e:
    print('pysmi is not installed: %s' % e, file=sys.stderr)
    sys.exit(2)


def main(base, path):
    name = os.path.basename(path).split('.')[0]
    out = {}

    def keep(mib, text, *args):
        out[mib] = text

    compiler = MibCompiler(SmiV2Parser(), JsonCodeGen(), CallbackWriter(keep))
    compiler.addSources(FileReader(base), FileReader(os.path.dirname(os.path.abspath(path))))
    compiler.addSearchers(StubSearcher(*JsonCodeGen.baseMibs))
    status = compiler.compile(name, noDeps=True, rebuild=True, genTexts=True)
    if status.get(name) != 'compiled' or name not in out:
        err = getattr(status.get(name), 'error', status.get(name))
        print('%s: %s' % (name, err), file=sys.stderr)
        return 1
    module = json.loads(out[name])
    symbols = {k: {'oid': v.get('oid'), 'class': v.get('class')}
               for k, v in module.items() if isinstance(v, dict) and 'oid' in v}
    print(json.dumps(symbols, sort_keys=True))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1], sys.argv[2]))
