#!/usr/bin/env python3
"""Drives the real velto binary in a pseudo-terminal and measures what a user feels.

For each size of command file it reports the time from start to the first
complete frame, and the latency and bytes written per Down key.

Usage: pty_bench.py [path/to/velto] [--keys N] [--sizes 10,10000,1000000] [--names ascii|wide]

--names wide gives the records names of wide (CJK) and combining characters in place
of plain ASCII ones.
"""
import argparse
import fcntl
import json
import os
import pty
import select
import shutil
import signal
import struct
import tempfile
import termios
import time

FRAME_END = b"\x1b[?2026l"


NAMES = {
    "ascii": lambda i: f"Command {i}",
    "wide": lambda i: f"\u547d\u4ee4 Cafe\u0301 \u30b3\u30de\u30f3\u30c9 {i}",
}


def write_command_file(home, count, names):
    path = os.path.join(home, ".commands.json")
    with open(path, "w", encoding="utf-8") as f:
        f.write("[")
        for i in range(count):
            if i:
                f.write(",")
            f.write(json.dumps({"name": NAMES[names](i), "command": f"echo {i}", "type": "Command"},
                               separators=(",", ":"), ensure_ascii=False))
        f.write("]")


def read_frame(fd, timeout=30.0):
    """Reads until a frame ends; returns (bytes read, seconds waited)."""
    start = time.perf_counter()
    data = b""
    while FRAME_END not in data:
        left = timeout - (time.perf_counter() - start)
        if left <= 0:
            raise TimeoutError("no complete frame")
        ready, _, _ = select.select([fd], [], [], left)
        if ready:
            chunk = os.read(fd, 1 << 16)
            if not chunk:
                raise EOFError("velto ended")
            data += chunk
    return data, time.perf_counter() - start


def spawn_baseline():
    """Time for the harness itself: a program that only writes a frame end."""
    best = None
    for _ in range(20):
        start = time.perf_counter()
        pid, fd = pty.fork()
        if pid == 0:
            os.execv("/usr/bin/printf", ["printf", "\\033[?2026l"])
        read_frame(fd)
        elapsed = time.perf_counter() - start
        os.waitpid(pid, 0)
        os.close(fd)
        best = elapsed if best is None else min(best, elapsed)
    return best


def measure(binary, count, keys, names):
    home = tempfile.mkdtemp()
    try:
        write_command_file(home, count, names)
        env = dict(os.environ, HOME=home, TERM="xterm-256color")
        start = time.perf_counter()
        pid, fd = pty.fork()
        if pid == 0:
            os.execve(binary, [binary], env)
        fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 80, 0, 0))
        _, _ = read_frame(fd)
        first_frame = time.perf_counter() - start
        latencies, sizes = [], []
        for _ in range(keys):
            sent = time.perf_counter()
            os.write(fd, b"\x1b[B")
            data, _ = read_frame(fd)
            latencies.append(time.perf_counter() - sent)
            sizes.append(len(data))
        os.write(fd, b"q")
        os.waitpid(pid, 0)
        os.close(fd)
        latencies.sort()
        return first_frame, latencies[len(latencies) // 2], max(latencies), sum(sizes) / len(sizes)
    finally:
        shutil.rmtree(home, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary", nargs="?", default="build/release/src/velto")
    parser.add_argument("--keys", type=int, default=200)
    parser.add_argument("--sizes", default="10,10000,1000000")
    parser.add_argument("--names", choices=sorted(NAMES), default="ascii")
    args = parser.parse_args()
    binary = os.path.abspath(args.binary)
    baseline = spawn_baseline()
    print(f"harness: fork+exec of printf to its output takes {baseline * 1e3:.2f} ms (best of 20);")
    print("'first frame' is velto's best of 5 starts with that subtracted")
    print(f"{'records':>10} {'first frame':>12} {'key median':>11} {'key max':>9} {'bytes/key':>10}")
    for count in (int(s) for s in args.sizes.split(",")):
        runs = [measure(binary, count, args.keys, args.names) for _ in range(5)]
        first = min(r[0] for r in runs) - baseline
        median = sorted(r[1] for r in runs)[len(runs) // 2]
        worst = max(r[2] for r in runs)
        size = sum(r[3] for r in runs) / len(runs)
        print(f"{count:>10} {first * 1e3:>10.2f}ms {median * 1e6:>9.0f}us {worst * 1e6:>7.0f}us {size:>10.0f}")


if __name__ == "__main__":
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    main()
