#!/usr/bin/env python3
"""Builds the wireless M-Bus test telegrams of tests/data/mbus/wmbus_fixtures.txt.

The encryption is done here with python3-cryptography, independently of the
program's own AES code, so that the decoder is checked against an outside
implementation of security modes 5 and 7 (EN 13757-7 / OMS):

  mode 5: AES-128-CBC under the meter key, IV = link-layer M, A, V, T
          followed by eight copies of the transport header's access number;
  mode 7: the key is AES-CMAC(meter key, 00 | MCR | A | 07 x 7), the data
          are AES-128-CBC under it with a zero IV.

Each telegram is written as the converter forwards it: the link layer
without CRCs, then the radio module's trailing bytes (Telit: two, the last
the signal byte; RadioCrafts: one signal byte, and the first byte counts the
bytes after it plus one).

Run with no argument to print the file, or with a path to write it.
"""
import sys

from cryptography.hazmat.primitives import cmac
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes

KEY = bytes(range(16))
LINK = bytes.fromhex("44" "4304" "78563412" "01" "07")  # C, M "ABC", A 12345678, V 1, T 7 (water)
ACCESS = 0x2A
TELIT_TRAILER = bytes.fromhex("0050")     # signal byte 0x50: -82
RADIOCRAFTS_SIGNAL = bytes.fromhex("A0")  # signal byte 0xA0: -47

# Two idle fillers, a volume (32-bit, 10.005 m3), a flow temperature
# (16-bit, -2.5 degrees C), then fillers to the end of the block.
PLAIN_1 = bytes.fromhex("2F2F" "0413" "15270000" "025A" "E7FF" "2F2F2F2F")
# Two blocks: the same, then a BCD energy (8 digits, 12345678000 Wh).
PLAIN_2 = PLAIN_1 + bytes.fromhex("0C06" "78563412" "2F2F2F2F2F2F2F2F2F2F")


def cbc_encrypt(key, iv, plain):
    enc = Cipher(algorithms.AES(key), modes.CBC(iv)).encryptor()
    return enc.update(plain) + enc.finalize()


def aes_cmac(key, data):
    c = cmac.CMAC(algorithms.AES(key))
    c.update(data)
    return c.finalize()


def config(mode, blocks, extra_high=0):
    """Configuration field, low byte first: N blocks in bits 4-7, mode in bits 8-12."""
    return bytes([blocks << 4, mode | extra_high])


def mode5_ell(plain):
    iv = LINK[1:9] + bytes([ACCESS]) * 8
    return (bytes.fromhex("8C" "20" "55" "7A") + bytes([ACCESS, 0x00]) + config(5, len(plain) // 16)
            + cbc_encrypt(KEY, iv, plain))


def mode7_afl(plain, mcr=bytes.fromhex("01000000"), extension_words=None):
    derived = aes_cmac(KEY, b"\x00" + mcr + LINK[3:7] + b"\x07" * 7)
    mac = bytes(8)  # authentication type 5: an 8-byte MAC, which the program does not check
    afl = bytes.fromhex("002C") + b"\x05" + mcr + mac  # FCL 0x2C00: MCL, MCR and MAC present
    high_extra = 0x20 if extension_words else 0
    tpl = bytes([0x7A, ACCESS, 0x00]) + config(7, len(plain) // 16, high_extra) + b"\x10"
    if extension_words:
        tpl += extension_words
    return (bytes.fromhex("8C" "20" "55" "90") + bytes([len(afl)]) + afl + tpl
            + cbc_encrypt(derived, bytes(16), plain))


def plain_short_tpl(area):
    return bytes([0x7A, ACCESS, 0x00]) + config(0, 0) + area


def plain_long_tpl(area):
    # Application layer of another meter behind the radio adapter: "ABD", 87654321, V 2, T 4 (heat).
    return (bytes([0x72]) + bytes.fromhex("21436587" "4404" "02" "04") + bytes([ACCESS, 0x00])
            + config(0, 0) + area)


def ell_78(area):
    return bytes.fromhex("8C" "20" "55" "78") + area


def ell_long_7a(area):
    return bytes.fromhex("8D" "20" "55" "01020304" "0000" "7A") + bytes([ACCESS, 0x00]) + config(0, 0) + area


def no_tpl_78(area):
    return bytes([0x78]) + area


def compact_79(values):
    # A compact frame: format signature and data CRC, then the values alone.
    return bytes.fromhex("79" "1234" "5678") + values


def adapter_8e(area):
    # Extended link layer III of a radio adapter: CC, access number, the
    # receiver's M and A fields, then a short transport header.
    return (bytes.fromhex("8E" "20" "55" "4304" "998877665544") + bytes([0x7A, ACCESS, 0x00]) + config(0, 0)
            + area)


AREA = bytes.fromhex("0413" "15270000" "025A" "E7FF")

TELEGRAMS = [
    ("mode5_ell", mode5_ell(PLAIN_1)),
    ("mode5_ell_two_blocks", mode5_ell(PLAIN_2)),
    ("mode7_afl", mode7_afl(PLAIN_1)),
    ("mode7_afl_extended_config", mode7_afl(PLAIN_1, extension_words=bytes.fromhex("A1A2A3A4"))),
    ("plain_short_tpl", plain_short_tpl(AREA)),
    ("plain_long_tpl", plain_long_tpl(AREA)),
    ("plain_ell_78", ell_78(AREA)),
    ("plain_ell_long_7a", ell_long_7a(AREA)),
    ("plain_78", no_tpl_78(AREA)),
    ("compact_79", compact_79(bytes.fromhex("15270000" "E7FF"))),
    ("adapter_8e", adapter_8e(AREA)),
]


def datagrams():
    for name, rest in TELEGRAMS:
        telegram = LINK + rest
        yield name, "telit", bytes([len(telegram)]) + telegram + TELIT_TRAILER
        yield name, "radiocrafts", bytes([len(telegram) + 1]) + telegram + RADIOCRAFTS_SIGNAL


def main():
    lines = ["# Made by tests/mbus/make_wmbus_fixtures.py: name, radio module, datagram (hex).",
             "# Meter key " + KEY.hex().upper() + "."]
    for name, module, data in datagrams():
        lines.append(f"{name} {module} {data.hex().upper()}")
    text = "\n".join(lines) + "\n"
    if len(sys.argv) > 1:
        with open(sys.argv[1], "w", encoding="ascii", newline="\n") as f:
            f.write(text)
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main()
