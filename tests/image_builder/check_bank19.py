#!/usr/bin/env python3
"""Reads a bank1.bin of converter type 19 back, independently of the builder.

Checks the layout-C checksum, that every text pointer (object mnemonics and the
four texts of each request) points at a NUL-terminated text inside its pool,
and that the counts in the block match the records. Exit status 0 when sound.
With --requests it then lists the requests, one line each:
"request <i>: <ip> v<version> <mode> oid=<OID> name=<community or user> pos=<position> bytes=<count>".
"""
import struct
import sys

OBJ_BASE = 0x57800
BLOCK_C = 0x10800
TABLE = 0x11000
REQS, REQ_SIZE = 496, 36
EMPTY = TABLE + REQS * REQ_SIZE          # file offset of the empty text
POOL = EMPTY + 1
ADDR = lambda off: OBJ_BASE + off        # device address of a file offset


def fail(msg):
    print("bank1.bin: " + msg)
    sys.exit(1)


def text_at(data, addr, lo, hi):
    off = addr - OBJ_BASE
    if not lo <= off < hi:
        fail("pointer 0x%X outside its pool" % addr)
    end = data.find(b"\0", off, hi)
    if end < 0:
        fail("text at 0x%X has no NUL before the pool ends" % addr)
    return data[off:end]


def main(path, list_requests=False):
    data = open(path, "rb").read()
    if len(data) < POOL:
        fail("only %d bytes" % len(data))
    block = data[BLOCK_C:BLOCK_C + 2048]
    if sum(block[:2044]) & 0xFFFFFFFF != struct.unpack_from("<I", block, 2044)[0]:
        fail("checksum of the parameter block")
    if struct.unpack_from("<I", block, 248)[0] != OBJ_BASE or struct.unpack_from("<I", block, 368)[0] != 0x68800:
        fail("object area or request table address")

    # Object records: 2047 (16-character mnemonics) or 1023 (32 characters).
    used = []
    for n, pool_off, cut in ((2047, 0x7FF0, 16), (1023, 0x3FF0, 32)):
        ok = True
        recs = []
        for i in range(n):
            pos, unit, length, flags, mn, inst, bit, pad = struct.unpack_from("<IHBBIHBB", data, i * 16)
            if mn == 0:
                if (pos, unit, length, flags, inst, bit) != (0, 0, 0, 0, 0, 0):
                    ok = False
                continue
            lo, hi = pool_off, pool_off + 0x8800
            if not lo <= mn - OBJ_BASE < hi or pad != 0 or flags & 0xFC:
                ok = False
                break
            recs.append((mn, cut, lo, hi))
        if ok and (n == 2047 or not used):
            used = recs if recs or n == 2047 else used
            if recs:
                break
    for mn, cut, lo, hi in used:
        if len(text_at(data, mn, lo, hi)) > cut:
            fail("mnemonic at 0x%X longer than %d" % (mn, cut))
    counts = [struct.unpack_from("<I", block, o)[0] for o in list(range(268, 300, 4)) + list(range(372, 412, 4)) + [576]]
    if sum(counts) > len(used):
        fail("object counters %d exceed the %d records" % (sum(counts), len(used)))

    # Requests.
    n = struct.unpack_from("<I", block, 364)[0]
    if n > REQS:
        fail("request count %d" % n)
    for i in range(REQS):
        f = struct.unpack_from("<IIIIIIHHBBBBI", data, TABLE + i * REQ_SIZE)
        texts = (f[3], f[4], f[5], f[12])
        if i >= n:
            if any(f[k] for k in (0, 1, 2, 6, 7, 8, 9, 10, 11)) or any(t != ADDR(EMPTY) for t in texts):
                fail("request %d past the count is not empty" % i)
            continue
        if f[7] or f[11]:
            fail("request %d has non-zero filler" % i)
        if f[9] > 2 or f[8] > 10:
            fail("request %d mode or conversion" % i)
        v = f[2] & 0x70
        if v not in (0x10, 0x20, 0x40):
            fail("request %d has no single version flag" % i)
        for t in texts:
            if t != ADDR(EMPTY):
                text_at(data, t, POOL, len(data))
        if v != 0x40 and (f[4] != ADDR(EMPTY) or f[5] != ADDR(EMPTY)):
            fail("request %d of version 1 or 2 points to pass phrases" % i)
    if data[EMPTY] != 0 or (len(data) > POOL and data[-1] != 0):
        fail("pool does not end in a NUL")
    print("bank1.bin: %d bytes, %d requests, %d objects: sound" % (len(data), n, len(used)))
    if list_requests:
        for i in range(n):
            f = struct.unpack_from("<IIIIIIHHBBBBI", data, TABLE + i * REQ_SIZE)
            ip = ".".join(str(f[1] >> s & 0xFF) for s in (24, 16, 8, 0))
            version = {0x10: 1, 0x20: 2, 0x40: 3}[f[2] & 0x70]
            mode = ("Get", "Set", "Trap")[f[9]]
            text = lambda a: "" if a == ADDR(EMPTY) else text_at(data, a, POOL, len(data)).decode("latin-1")
            print("request %d: %s v%d %s oid=%s name=%s pos=%d bytes=%d"
                  % (i, ip, version, mode, text(f[12]), text(f[3]), f[6], f[10]))


if __name__ == "__main__":
    main(sys.argv[1], "--requests" in sys.argv[2:])
