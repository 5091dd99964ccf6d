#!/usr/bin/env python3
"""Peak memory of the real velto binary on huge command files.

Runs velto in a pseudo-terminal on each file, waits for the first frame, scrolls
(End, PgUp, Right, Right; each changes the frame) and quits, then reads the child's peak resident set size
from the kernel (ru_maxrss). Prints it next to the file's size.

Usage: huge_input_memory.py [path/to/velto]
"""
import argparse
import fcntl
import json
import os
import pty
import resource
import shutil
import struct
import sys
import tempfile
import termios

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pty_bench import read_frame, write_command_file  # noqa: E402


def write_long_name_file(home, name_bytes):
    with open(os.path.join(home, ".commands.json"), "w") as f:
        json.dump([{"name": "x" * name_bytes, "command": "echo", "type": "Command"}], f,
                  separators=(",", ":"))


def peak_memory(binary, fill):
    """Returns (file size in bytes, peak RSS in bytes) of one run on the file `fill` writes."""
    home = tempfile.mkdtemp()
    try:
        fill(home)
        size = os.path.getsize(os.path.join(home, ".commands.json"))
        env = dict(os.environ, HOME=home, TERM="xterm-256color")
        pid, fd = pty.fork()
        if pid == 0:
            os.execve(binary, [binary], env)
        fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 80, 0, 0))
        read_frame(fd, timeout=120)
        for key in (b"\x1b[F", b"\x1b[5~", b"\x1b[C", b"\x1b[C"):
            os.write(fd, key)
            read_frame(fd, timeout=120)
        os.write(fd, b"\x03")
        _, status, usage = os.wait4(pid, 0)
        os.close(fd)
        if status != 0:
            raise RuntimeError(f"velto ended with status {status}")
        # Linux reports ru_maxrss in kilobytes.
        return size, usage.ru_maxrss * 1024
    finally:
        shutil.rmtree(home, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary", nargs="?", default="build/release/src/velto")
    args = parser.parse_args()
    binary = os.path.abspath(args.binary)
    cases = [
        ("3 records", lambda home: write_command_file(home, 3)),
        ("1,000,000 records", lambda home: write_command_file(home, 1_000_000)),
        ("one 10 MB name", lambda home: write_long_name_file(home, 10 << 20)),
    ]
    print(f"{'file':>20} {'file size':>12} {'peak RSS':>12} {'RSS / size':>11}")
    for label, fill in cases:
        size, rss = peak_memory(binary, fill)
        print(f"{label:>20} {size / 1e6:>10.2f}MB {rss / 1e6:>10.2f}MB {rss / size:>10.2f}x")


if __name__ == "__main__":
    main()
