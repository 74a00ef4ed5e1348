#!/usr/bin/env python3
"""Reads an Electronic Data Sheet (CiA 306) the way a CANopen tool would and
checks that it describes a consistent object dictionary.

Usage: check_eds.py FILE.eds

- configparser in strict mode: no section and no key twice;
- every line ends in CR LF, the text is Windows-1252;
- [MandatoryObjects], [OptionalObjects], [ManufacturerObjects]: SupportedObjects
  is the number of entries 1..n, and each listed object has its section;
- every section of an object is listed in one of the three lists;
- a record or array has SubNumber sub-objects "<index>subN" (N from 0, no gap
  for the entries counted), and a plain object none;
- every mapping entry of a PDO mapping object (0x1600-0x17FF, 0x1A00-0x1BFF)
  names an object that exists, a sub-index that exists there and a length in
  bits that matches the sub-object's data type, and the mapped sub-object may
  be mapped (PDOMapping=1); sub0 of the mapping object counts its entries;
- NrOfRXPDO / NrOfTXPDO count the PDO communication objects.
Prints one line per fault and exits 1 when there is any.
"""

import configparser
import re
import sys

BITS = {0x0001: 1, 0x0002: 8, 0x0003: 16, 0x0004: 32, 0x0005: 8, 0x0006: 16, 0x0007: 32}


def number(text):
    text = text.strip()
    if text.lower().startswith("0x"):
        return int(text, 16)
    return int(text, 10)


def main(path):
    faults = []
    raw = open(path, "rb").read()
    text = raw.decode("cp1252")
    if not raw.endswith(b"\r\n") or raw.replace(b"\r\n", b"").count(b"\n") or raw.replace(b"\r\n", b"").count(b"\r"):
        faults.append("a line does not end in CR LF")

    eds = configparser.ConfigParser(strict=True, interpolation=None)
    eds.optionxform = str
    try:
        eds.read_string(text)
    except configparser.Error as e:
        print("configparser: %s" % e)
        return 1

    objects = {}  # index -> section name
    subs = {}  # index -> set of sub-indices with a section
    for name in eds.sections():
        m = re.fullmatch(r"([0-9A-F]{4})(?:sub([0-9A-F]+))?", name)
        if not m:
            continue
        index = int(m.group(1), 16)
        if m.group(2) is None:
            objects[index] = name
        else:
            subs.setdefault(index, set()).add(int(m.group(2), 16))

    listed = set()
    for group in ("MandatoryObjects", "OptionalObjects", "ManufacturerObjects"):
        if not eds.has_section(group):
            faults.append("no [%s]" % group)
            continue
        sec = eds[group]
        count = int(sec.get("SupportedObjects", "-1"))
        keys = [k for k in sec if k != "SupportedObjects"]
        if sorted(keys, key=int) != [str(i) for i in range(1, count + 1)]:
            faults.append("[%s]: SupportedObjects=%d but entries %s" % (group, count, ",".join(keys)))
        for k in keys:
            index = number(sec[k])
            if index in listed:
                faults.append("[%s]: 0x%04X listed twice" % (group, index))
            listed.add(index)
            if index not in objects:
                faults.append("[%s]: 0x%04X has no section" % (group, index))
    for index in objects:
        if index not in listed:
            faults.append("[%04X] is not listed in any object list" % index)
    for index in subs:
        if index not in objects:
            faults.append("sub-objects of 0x%04X without their object" % index)

    for index, name in objects.items():
        sec = eds[name]
        kind = number(sec.get("ObjectType", "0x7"))
        if kind in (0x8, 0x9):
            n = int(sec["SubNumber"])
            have = subs.get(index, set())
            if len(have) != n:
                faults.append("[%s]: SubNumber=%d but %d sub-objects" % (name, n, len(have)))
            if 0 not in have:
                faults.append("[%s]: no sub0" % name)
            for s in have:
                sub = eds["%ssub%X" % (name, s)]
                for key in ("ParameterName", "ObjectType", "DataType", "AccessType"):
                    if key not in sub:
                        faults.append("[%ssub%X]: no %s" % (name, s, key))
        elif index in subs:
            faults.append("[%s]: a plain object with sub-objects" % name)
        elif "DataType" not in sec:
            faults.append("[%s]: no DataType" % name)

    for index, name in objects.items():
        if not (0x1600 <= index <= 0x17FF or 0x1A00 <= index <= 0x1BFF):
            continue
        entries = number(eds["%ssub0" % name]["DefaultValue"])
        for j in range(1, entries + 1):
            sec = "%ssub%X" % (name, j)
            if not eds.has_section(sec):
                faults.append("[%s]: mapping entry %d missing" % (name, j))
                continue
            word = number(eds[sec]["DefaultValue"])
            target, target_sub, bits = word >> 16, (word >> 8) & 0xFF, word & 0xFF
            if target not in objects:
                faults.append("[%s]: maps object 0x%04X, which does not exist" % (sec, target))
                continue
            target_sec = "%04Xsub%X" % (target, target_sub)
            if not eds.has_section(target_sec):
                faults.append("[%s]: maps 0x%04X sub-index %d, which does not exist" % (sec, target, target_sub))
                continue
            t = eds[target_sec]
            if BITS.get(number(t["DataType"])) != bits:
                faults.append("[%s]: maps %d bits onto [%s] of type %s" % (sec, bits, target_sec, t["DataType"]))
            if t.get("PDOMapping") != "1":
                faults.append("[%s]: maps [%s], which may not be mapped" % (sec, target_sec))

    info = eds["DeviceInfo"] if eds.has_section("DeviceInfo") else {}
    rx = sum(1 for i in objects if 0x1400 <= i <= 0x15FF)
    tx = sum(1 for i in objects if 0x1800 <= i <= 0x19FF)
    if info.get("NrOfRXPDO") != str(rx) or info.get("NrOfTXPDO") != str(tx):
        faults.append("NrOfRXPDO/NrOfTXPDO do not count the PDO objects (%d, %d)" % (rx, tx))

    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
