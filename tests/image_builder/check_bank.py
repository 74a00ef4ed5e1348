#!/usr/bin/env python3
"""Reads the bank files of a converter type back, independently of the builder.

Usage: check_bank.py TYPE BIN_FOLDER

Checks the file set and sizes of the type, the checksum of every 2048-byte
parameter block, the table addresses in the block and that the counts in the
block match the filled records of the tables. Exit status 0 when sound.
"""
import os
import struct
import sys

OBJ = 67584


def fail(msg):
    print(msg)
    sys.exit(1)


def u32(b, o):
    return struct.unpack_from("<I", b, o)[0]


def u16(b, o):
    return struct.unpack_from("<H", b, o)[0]


def block(data, at, name):
    blk = data[at:at + 2048]
    if len(blk) != 2048:
        fail("%s: no parameter block at %d" % (name, at))
    if sum(blk[:2044]) & 0xFFFFFFFF != u32(blk, 2044):
        fail("%s: checksum of the parameter block at %d" % (name, at))
    return blk


def records(data, at, n, size):
    return [data[at + i * size:at + (i + 1) * size] for i in range(n)]


def filled(recs, free):
    """Records before the first free one; every later one must be free too."""
    n = 0
    while n < len(recs) and recs[n] != free:
        n += 1
    for r in recs[n:]:
        if r != free:
            fail("a filled record after a free one")
    return n


def expect(what, got, want):
    if got != want:
        fail("%s: %r, expected %r" % (what, got, want))


def sizes(folder, files):
    out = {}
    for name, size in files:
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            fail("%s missing" % name)
        data = open(path, "rb").read()
        expect(name + " size", len(data), size)
        out[name] = data
    return out


ZERO32 = bytes(32)


def check_modbus(t, folder):
    master = t in (0, 3)
    with_bdt = t in (0, 2)
    files = [("bank1.bin", 102520 if with_bdt else 102400)]
    if master:
        n2 = 100472 if t == 0 else 100352
        files += [("bank1_K64.bin", 2048), ("bank2_K64.bin", n2), ("bank1_ESP32.bin", 2048), ("bank2_ESP32.bin", n2)]
    f = sizes(folder, files)
    b = f["bank1.bin"]
    a = block(b, 0x18800, "block A")
    n = filled(records(b, 0x10800, 1024, 32), ZERO32)
    expect("request count", u32(a, 72), n if master else 0)
    expect("BDT address", u32(a, 608), 0x68800 if with_bdt else 0)
    if not master:
        return
    req2_at = {0: (0x10800, 0x10800), 3: (0, 0x10800)}[t]
    for blk_name, img, base, req_addr, bdt_addr, req_off in (
            ("bank1_K64.bin", "bank2_K64.bin", 0x80000 if t == 0 else 0x88000, 0x90800 if t == 0 else 0x80000,
             0x98800 if t == 0 else 0, req2_at[0]),
            ("bank1_ESP32.bin", "bank2_ESP32.bin", 0x310000, 0x320800, 0x328800 if t == 0 else 0, req2_at[1])):
        kb = block(f[blk_name], 0, blk_name)
        expect(blk_name + " request count", u32(kb, 72), n)
        expect(blk_name + " object base", u32(kb, 248), base)
        expect(blk_name + " request address", u32(kb, 196), req_addr)
        expect(blk_name + " BDT address", u32(kb, 1384), bdt_addr)
        reqs = records(f[img], req_off, 1024, 32)
        for i, (r1, r2) in enumerate(zip(records(b, 0x10800, 1024, 32), reqs)):
            if r1[:28] != r2[:28] or r1[28] != r2[29] or r1[29] != r2[28] or r1[30:] != r2[30:]:
                fail("%s request %d differs from bank1" % (img, i))
        expect(img + " filled requests", filled(reqs, ZERO32), n)


def check_a_plain(t, folder):
    with_bdt = t == 9
    f = sizes(folder, [("bank1.bin", 102520 if with_bdt else 102400)])
    b = f["bank1.bin"]
    block(b, 0x18800, "block A")
    if any(b[OBJ:OBJ + 32768]):
        fail("the protocol area is not zero")


def check_devicenet(folder):
    b = sizes(folder, [("bank1.bin", 102400)])["bank1.bin"]
    blk = block(b, 0x18800, "block B")
    if any(b[OBJ:OBJ + 32768]):
        fail("the protocol area is not zero")
    expect("object base", u32(blk, 248), 0x4F800)
    expect("model code", blk[96], 0xA4)


FREE_CAN = bytes(16) + b"\xff" * 16


def check_can(folder):
    b = sizes(folder, [("bank1.bin", 0x19078)])["bank1.bin"]
    a = block(b, 0x18800, "block A")
    n = filled(records(b, 0x10800, 1024, 32), FREE_CAN)
    expect("frame count", u32(a, 112), n)
    expect("frame table address", u32(a, 240), 0x60000)
    for r in records(b, 0x10800, n, 32):
        dim = r[14]
        for j in range(dim, 8):
            expect("slot above the data length", u16(r, 16 + 2 * j), 0xFFFF)


FREE_CO = bytes(12) + b"\xff" * 16 + bytes(4)


def check_canopen(folder):
    b = sizes(folder, [("bank1.bin", 127096)])["bank1.bin"]
    a = block(b, 0x18800, "block A")
    tables = [(0x10800, 512), (0x14800, 512), (0x19000, 256), (0x1B000, 256), (0x1D000, 128), (0x1E000, 128)]
    addrs = [0x60000, 0x64000, 0x68800, 0x6A800, 0x6C800, 0x6D800]
    for k, (at, n) in enumerate(tables):
        expect("table %d address" % k, u32(a, 264 + 4 * k), addrs[k])
        expect("table %d device address" % k, at + 0x4F800, addrs[k])
        expect("table %d count" % k, u32(a, 204 + 4 * k), filled(records(b, at, n, 32), FREE_CO))
    expect("BDT address", u32(a, 608), 0x6E800)


def check_j1939(folder):
    b = sizes(folder, [("bank1.bin", 102520)])["bank1.bin"]
    a = block(b, 0x18800, "block A")
    for k, (at, cnt, tot) in enumerate(((0x10800, 192, 116), (0x14800, 196, 120))):
        recs = records(b, at, 512, 32)
        n = filled(recs, ZERO32)
        expect("J1939 count %d" % k, u32(a, cnt), n)
        off = 0
        for r in recs[:n]:
            expect("exchange offset", u16(r, 12), off & 0xFFFF)
            off += u16(r, 16)
        expect("J1939 byte total %d" % k, u32(a, tot), off)
    expect("table addresses", (u32(a, 244), u32(a, 248)), (0x60000, 0x64000))


def check_knx(folder):
    b = sizes(folder, [("bank1.bin", 82040)])["bank1.bin"]
    blk = block(b, OBJ, "block B")
    n = filled(records(b, OBJ + 2048, 512, 24), bytes(24))
    expect("KNX entries", u32(blk, 456), n)
    expect("KNX table address", (u32(blk, 444), u32(blk, 448)), (0x68800, 0x68800))
    expect("BDT address", u32(blk, 1384), 0x6B800)
    expect("object base", u32(blk, 248), 0x57800)


def check_snmp_agent(folder):
    b = sizes(folder, [("bank1.bin", 94208)])["bank1.bin"]
    c = block(b, OBJ, "block C")
    for k, at in enumerate((OBJ + 2048, OBJ + 2048 + 12288)):
        n = filled(records(b, at, 256, 48), bytes(48))
        expect("trap count %d" % k, u32(c, 416 + 4 * k), n)
        expect("trap table address %d" % k, u32(c, 424 + 4 * k), at + 0x57800)
    expect("model code", c[96], 38)


def check_dmx(folder):
    b = sizes(folder, [("bank1.bin", 70144)])["bank1.bin"]
    blk = block(b, OBJ, "block B")
    expect("defaults address", u32(blk, 480), 0x68800)
    if u16(blk, 476) and u16(blk, 478):
        fail("both channel counts set")
    expect("OCTET STRING count", u32(blk, 1792), 0)


def main(t, folder):
    if t in (0, 2, 3, 4):
        check_modbus(t, folder)
    elif t in (6, 9, 12):
        check_a_plain(t, folder)
    elif t == 7:
        check_can(folder)
    elif t == 8:
        check_canopen(folder)
    elif t == 11:
        check_devicenet(folder)
    elif t == 15:
        check_j1939(folder)
    elif t in (16, 2016):
        check_knx(folder)
    elif t == 17:
        check_snmp_agent(folder)
    elif t == 18:
        check_dmx(folder)
    else:
        fail("type %d is not known here" % t)


if __name__ == "__main__":
    main(int(sys.argv[1]), sys.argv[2])
