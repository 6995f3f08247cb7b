#!/usr/bin/env python3
"""Many Quake II servers on loopback for the server browser benchmark.

Binds COUNT UDP sockets on 127.0.0.1 from port BASE up and answers every
status query ("status", also qstat's "status 23\\n") with a status reply of
about 250 bytes, dropping a share of the queries at random. Prints "ready"
once every socket is bound; ends after --seconds or on SIGTERM, printing
"received N" (the status queries that came).
"""
import argparse
import random
import selectors
import signal
import socket
import sys
import time

parser = argparse.ArgumentParser()
parser.add_argument("--base", type=int, default=40000)
parser.add_argument("--count", type=int, default=1000)
parser.add_argument("--drop", type=float, default=0.0, help="share of queries left unanswered")
parser.add_argument("--seed", type=int, default=1)
parser.add_argument("--seconds", type=float, default=300)
args = parser.parse_args()

rng = random.Random(args.seed)
selector = selectors.DefaultSelector()
for i in range(args.count):
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 1 << 16)
    s.bind(("127.0.0.1", args.base + i))
    s.setblocking(False)
    reply = (b"\xff\xff\xff\xffprint\n\\cheats\\0\\deathmatch\\1\\dmflags\\16\\fraglimit\\20\\game\\yir"
             b"\\gamedir\\yir\\hostname\\YIR bench server %d\\mapname\\q2dm%d\\maxclients\\16\\needpass\\0"
             b"\\protocol\\34\\timelimit\\15\\version\\8.71pre x86_64 Linux\n"
             b"12 45 \"Ranger\"\n7 31 \"Vixen\"\n" % (i, i % 8 + 1))
    selector.register(s, selectors.EVENT_READ, reply)

received = 0


def finish(*_):
    print("received %d" % received, flush=True)
    sys.exit(0)


signal.signal(signal.SIGTERM, finish)
print("ready", flush=True)
deadline = time.monotonic() + args.seconds
while time.monotonic() < deadline:
    for key, _ in selector.select(timeout=0.5):
        sock = key.fileobj
        while True:
            try:
                data, sender = sock.recvfrom(2048)
            except BlockingIOError:
                break
            if not data.startswith(b"\xff\xff\xff\xffstatus"):
                continue
            received += 1
            if rng.random() >= args.drop:
                sock.sendto(key.data, sender)
finish()
