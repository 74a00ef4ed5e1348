#!/usr/bin/env python3
"""A stand-in for the converter that the M-Bus scanner talks to over UDP.

It is written apart from the program: its own frame parsing, checksums and
meter behaviour. It listens on one UDP address, answers the analyzer-mode
dialogue (wired M-Bus behind it) or the radio-module dialogue (a Telit or a
RadioCrafts module), and writes every datagram it receives to a log file as
"<monotonic seconds> <hex>", one line each, flushed at once.

Every datagram it decides not to answer is reported to the control address
as "silent <n>", n being the number of datagrams received so far, so that a
test clock knows that no answer is coming. Datagrams from the control
address are commands:
    telegram <hex>   send the bytes to the scanner (a forwarded telegram)
    burst <n> <hex>  send them n times as fast as the socket takes them
    precede <hex>    send the bytes just before the next answer (a telegram
                     the radio module forwarded while it was being set)
    err              answer the next datagram with "ERR"
    quit             stop

Arguments:
    --bind IP:PORT          where to listen (port 0: any; the port is printed)
    --control IP:PORT       where the silent notices go
    --log PATH
    --mode wired|silent|chatter|telit|radiocrafts
                            (chatter: every datagram gets "\n\rBUSY\n\r")
    --meter ADDR:ID[:FRAMES[:bad]]  a wired meter at primary address ADDR with
                            the 8-digit identification ID answering FRAMES
                            frames; "bad": its last record runs past the frame
    --wrong N               answer the N-th datagram (from 1) with "ERR"
    --junk ADDR:N           REQ_UD2 to ADDR first gets N stray datagrams
                            (noise, acknowledgements, texts and RSP_UD
                            frames of other addresses), then its answer
    --stranger ADDR         REQ_UD2 to ADDR gets, from another port, an
                            RSP_UD frame of a meter at ADDR
    --late ADDR             the meter at ADDR answers REQ_UD2 only after
                            the next datagram came (past its time-out)
    --refuse-enable         answer the analyzer enable with a wrong text
    --memory-len N          length of the RadioCrafts memory dump (257)
"""
import argparse
import socket
import struct
import sys
import time

# Linux's socket option for nanosecond receive stamps (not named by Python).
SO_TIMESTAMPNS = 35

ENABLE_ANALYZER = b"Morvik_Enable_Analyzer_Mode"
DISABLE_ANALYZER = b"Morvik_Disable_Analyzer_Mode"
LINE_SETTINGS = b"Morvik_S_M:"
ENABLE_CONFIG = b"Morvik_Enable_Configuration_Mode"
DISABLE_CONFIG = b"Morvik_Disable_Configuration_Mode"
TYPE_RADIO = b"Morvik_Type_Radio_Module"
NO_SLAVE = b"NO_SLAVE\n\r"
PROMPT = b">"


def checksum(data):
    return sum(data) & 0xFF


def long_frame(c, a, ci, body):
    user = bytes([c, a, ci]) + body
    return bytes([0x68, len(user), len(user), 0x68]) + user + bytes([checksum(user), 0x16])


def parse_frame(data):
    """(kind, C, A, CI, data) of a link frame, or None when it is not one."""
    if len(data) == 1 and data[0] == 0xE5:
        return ("ack", None, None, None, b"")
    if len(data) == 5 and data[0] == 0x10 and data[4] == 0x16:
        if checksum(data[1:3]) != data[3]:
            return None
        return ("short", data[1], data[2], None, b"")
    if len(data) >= 9 and data[0] == 0x68 and data[3] == 0x68 and data[1] == data[2]:
        n = data[1]
        if len(data) != n + 6 or data[-1] != 0x16 or checksum(data[4:4 + n]) != data[4 + n]:
            return None
        return ("long", data[4], data[5], data[6], data[7:4 + n])
    return None


class Meter:
    """A wired meter: RSP_UD frames with a fixed header and two records."""

    def __init__(self, text):
        parts = text.split(":")
        self.address = int(parts[0])
        self.ident = parts[1]
        self.frames = int(parts[2]) if len(parts) > 2 else 1
        self.malformed = len(parts) > 3 and parts[3] == "bad"
        self.index = 0
        self.last_fcb = None
        self.selected = False

    def reset(self):
        self.index = 0
        self.last_fcb = None

    def header(self):
        ident = bytes.fromhex(self.ident)[::-1]         # BCD, least significant byte first
        return ident + bytes.fromhex("4304" "01" "07" "55" "00" "0000")  # "ABC", version 1, water

    def respond(self, c):
        fcb = (c >> 5) & 1
        if self.last_fcb is not None and fcb != self.last_fcb and self.index < self.frames - 1:
            self.index += 1
        self.last_fcb = fcb
        # A volume (32-bit integer) and a flow temperature (16-bit) in every
        # frame; every frame but the last announces more with DIF 1F.
        records = bytes.fromhex("0413") + (15271 + self.index).to_bytes(4, "little") + bytes.fromhex("025AE7FF")
        if self.index < self.frames - 1:
            records += b"\x1f"
        if self.malformed:
            records += bytes.fromhex("0713" "0102")   # an 8-byte value with 2 bytes left
        return long_frame(0x08, self.address, 0x72, self.header() + records)

    def matches(self, sel):
        """sel: the 4 identification bytes of a selection, nibble F a wildcard."""
        digits = sel[::-1].hex().upper()
        return all(d == "F" or d == m for d, m in zip(digits, self.ident))


class Fake:
    def __init__(self, args):
        self.args = args
        host, port = args.bind.rsplit(":", 1)
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.sock.bind((host, int(port)))
        # The kernel stamps each datagram as it arrives, so a fake scheduled
        # late on a loaded machine still logs the true gaps between requests.
        self.sock.setsockopt(socket.SOL_SOCKET, SO_TIMESTAMPNS, 1)
        chost, cport = args.control.rsplit(":", 1)
        self.control = (chost, int(cport))
        self.log = open(args.log, "w")
        self.count = 0
        self.peer = None
        self.meters = [Meter(m) for m in args.meter]
        self.radio_state = None
        self.expect_position = False
        self.selected = None
        self.junk = {}
        for j in args.junk:
            a, n = j.split(":")
            self.junk[int(a)] = int(n)
        self.late = set(args.late)
        self.stranger = set(args.stranger)
        self.pending_late = None
        self.precede = None
        self.precede_all = None
        self.other = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.other.bind((host, 0))

    def send(self, data):
        self.sock.sendto(data, self.peer)

    def silent(self):
        self.sock.sendto(b"silent %d" % self.count, self.control)

    def run(self):
        print("PORT %d" % self.sock.getsockname()[1], flush=True)
        while True:
            data, ancillary, _, peer = self.sock.recvmsg(65536, socket.CMSG_SPACE(16))
            arrived = time.time()
            for level, kind, stamp in ancillary:
                if level == socket.SOL_SOCKET and kind == SO_TIMESTAMPNS and len(stamp) >= 16:
                    seconds, nanoseconds = struct.unpack("qq", stamp[:16])
                    arrived = seconds + nanoseconds / 1e9
            if peer == self.control:
                if data == b"quit":
                    return
                if data.startswith(b"telegram ") and self.peer:
                    self.send(bytes.fromhex(data[9:].decode()))
                if data.startswith(b"precede "):
                    self.precede = bytes.fromhex(data[8:].decode())
                if data.startswith(b"precede-all "):
                    self.precede_all = bytes.fromhex(data[12:].decode())
                if data == b"err":
                    self.args.wrong = self.count + 1
                if data.startswith(b"burst ") and self.peer:
                    n, text = data[6:].split(b" ", 1)
                    telegram = bytes.fromhex(text.decode())
                    for _ in range(int(n)):
                        while True:
                            try:
                                self.send(telegram)
                                break
                            except BlockingIOError:
                                time.sleep(0.0005)
                continue
            self.peer = peer
            self.count += 1
            self.log.write("%.6f %s\n" % (arrived, data.hex().upper()))
            self.log.flush()
            if self.pending_late is not None:
                # The answer to the request before, long after its time.
                self.send(self.pending_late)
                self.pending_late = None
            if self.args.wrong == self.count:
                self.send(b"ERR")
                continue
            answer = self.answer(data)
            if answer is None:
                self.silent()
            else:
                if self.precede is not None:
                    self.send(self.precede)
                    self.precede = None
                if self.precede_all is not None:
                    self.send(self.precede_all)
                self.send(answer)

    # ---- the analyzer mode ----------------------------------------------------
    def answer(self, data):
        mode = self.args.mode
        if mode == "silent":
            return None
        if mode == "chatter":
            return b"\n\rBUSY\n\r"
        if mode == "wired":
            return self.wired(data)
        return self.radio(data)

    def wired(self, data):
        if data == ENABLE_ANALYZER:
            return b"\n\rNOT NOW\n\r" if self.args.refuse_enable else b"\n\rAnalyzer_Mode Enabled!\n\r"
        if data == DISABLE_ANALYZER:
            return b"\n\rAnalyzer_Mode Disabled!\n\r"
        if data.startswith(LINE_SETTINGS) and len(data) == 17 and data[15] == 0x2C:
            return b"\n\rDone!"
        frame = parse_frame(data)
        if frame is None:
            return None
        kind, c, a, ci, body = frame
        if kind == "short" and c == 0x40:               # SND_NKE
            if a == 0xFF:
                for m in self.meters:
                    m.reset()
                return None
            target = self.target(a)
            if target:
                target.reset()
                if a == 0xFD:
                    return b"\xe5"
                return b"\xe5"
            return None
        if kind == "short" and (c & 0xCF) == 0x4B:        # REQ_UD2, either FCB
            target = self.target(a)
            if a in self.stranger:
                stray = Meter("%d:99999999" % a).respond(0x7B)
                self.other.sendto(stray, self.peer)
            for i in range(self.junk.get(a, 0)):
                self.send(self.junk_datagram(a, i))
            answer = target.respond(c) if target else None
            if answer is not None and a in self.late:
                self.pending_late = answer
                return None
            return answer
        if kind == "long" and ci == 0x50:               # application reset
            target = self.target(a)
            return b"\xe5" if target or a == 0xFF and self.meters else None
        if kind == "long" and ci == 0x52 and a == 0xFD and len(body) == 8:
            found = [m for m in self.meters if m.matches(body[0:4])]
            if not found:
                return NO_SLAVE
            if len(found) > 1:
                return b"\xe5\xe5"                      # several answers on the line at once
            self.selected = found[0]
            self.selected.reset()
            return b"\xe5"
        return None

    def junk_datagram(self, a, i):
        kind = i % 5
        if kind == 0:
            return bytes((7 * i + k) & 0xFF for k in range(1 + i % 40))   # line noise
        if kind == 1:
            return b"\xe5"
        if kind == 2:
            return NO_SLAVE
        if kind == 3:                                   # a meter at another address
            return Meter("%d:%08d" % ((a + 1 + i) % 250, 11110000 + i)).respond(0x7B)
        frame = bytearray(Meter("%d:22220000" % a).respond(0x7B))
        frame[-2] ^= 0xFF                               # a broken checksum
        return bytes(frame)

    def target(self, a):
        if a == 0xFD:
            return self.selected
        for m in self.meters:
            if m.address == a:
                return m
        return None

    # ---- the radio module -----------------------------------------------------
    def radio(self, data):
        if data == ENABLE_CONFIG:
            return b"\n\rConfiguration_Mode Enabled!\n\r"
        if data == DISABLE_CONFIG:
            return b"\n\rConfiguration_Mode Disabled!\n\r"
        if data == TYPE_RADIO:
            return b"\n\rTELIT\n\r" if self.args.mode == "telit" else b"\n\rRADIOCRAFTS\n\r"
        if self.args.mode == "telit":
            if data == b"+++" or (data.startswith(b"AT") and data.endswith(b"\r")):
                return b"OK\r"
            return None
        # RadioCrafts: one-byte commands, a key-table position after B, K or A,
        # and the byte strings of the configuration, identities and keys.
        after_m, self.after_m = getattr(self, "after_m", False), False
        if self.expect_position and len(data) == 1:
            self.expect_position = False
            return None
        if len(data) == 16 and after_m:
            return None                                 # the mode configuration
        if len(data) == 1:
            b = data[0]
            if b == 0x4D:
                self.after_m = True
                return PROMPT
            if b == 0x00 or b == 0xFF:
                return PROMPT
            if b == 0x30:
                return bytes(range(256))[: self.args.memory_len - 1] + PROMPT
            if b in (0x42, 0x4B, 0x41):
                self.expect_position = True
                return PROMPT
            if b == 0x58:
                return None
            return None
        return PROMPT


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--bind", required=True)
    p.add_argument("--control", required=True)
    p.add_argument("--log", required=True)
    p.add_argument("--mode", default="wired")
    p.add_argument("--meter", action="append", default=[])
    p.add_argument("--wrong", type=int, default=0)
    p.add_argument("--refuse-enable", action="store_true")
    p.add_argument("--memory-len", type=int, default=257)
    p.add_argument("--junk", action="append", default=[])
    p.add_argument("--late", action="append", type=int, default=[])
    p.add_argument("--stranger", action="append", type=int, default=[])
    Fake(p.parse_args()).run()


if __name__ == "__main__":
    sys.exit(main())
