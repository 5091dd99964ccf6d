#!/usr/bin/env python3
"""Drives the real velto binary in a pseudo-terminal and measures what a user feels.

For each size of command file it reports the time from start to the first
complete frame, beside that of a peer (fzf, on the same records as lines) in the
same run, and the latency and bytes written per Down key.

Usage: pty_bench.py [path/to/velto] [--keys N] [--sizes 10,10000,100000,1000000]
                    [--runs N] [--peer path/to/fzf] [--names ascii|wide]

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
ROWS, COLUMNS = 40, 120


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


def write_peer_input(home, count, names):
    """The same records as lines for the peer: the name, a tab, the command line."""
    path = os.path.join(home, "lines.txt")
    with open(path, "w", encoding="utf-8") as f:
        for i in range(count):
            f.write(f"{NAMES[names](i)}\techo {i}\n")
    return path


def wait_for(fd, marker, timeout=120.0):
    """Reads until `marker` has been written; returns the bytes read."""
    start = time.perf_counter()
    data = b""
    while marker not in data:
        left = timeout - (time.perf_counter() - start)
        if left <= 0:
            raise TimeoutError(f"no {marker!r}")
        ready, _, _ = select.select([fd], [], [], left)
        if ready:
            try:
                chunk = os.read(fd, 1 << 16)
            except OSError:
                chunk = b""
            if not chunk:
                raise EOFError(f"ended before {marker!r}")
            data += chunk
    return data


def start(argv, env, marker, stdin_path=None):
    """Starts `argv` in a pty of ROWS x COLUMNS; returns (pid, fd, seconds to `marker`)."""
    began = time.perf_counter()
    pid, fd = pty.fork()
    if pid == 0:
        if stdin_path:
            os.dup2(os.open(stdin_path, os.O_RDONLY), 0)
        os.execvpe(argv[0], argv, env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
    wait_for(fd, marker)
    return pid, fd, time.perf_counter() - began


def stop(pid, fd, keys):
    os.write(fd, keys)
    try:
        os.waitpid(pid, 0)
    finally:
        os.close(fd)


def floor_time():
    """The harness's own cost: a shell printing one word, measured the same way."""
    pid, fd, took = start(["/bin/sh", "-c", "echo ready"], dict(os.environ), b"ready")
    os.waitpid(pid, 0)
    os.close(fd)
    return took


def velto_run(binary, home, keys):
    env = dict(os.environ, HOME=home, TERM="xterm-256color")
    pid, fd, first_frame = start([binary], env, FRAME_END)
    latencies, sizes = [], []
    for _ in range(keys):
        sent = time.perf_counter()
        os.write(fd, b"\x1b[B")
        data, _ = read_frame(fd)
        latencies.append(time.perf_counter() - sent)
        sizes.append(len(data))
    stop(pid, fd, b"q")
    latencies.sort()
    return first_frame, latencies[len(latencies) // 2], max(latencies), sum(sizes) / len(sizes)


def peer_run(peer, lines, count):
    """The peer's first complete frame: when its counter shows every record read."""
    env = dict(os.environ, TERM="xterm-256color")
    pid, fd, first_frame = start([peer], env, f"{count}/{count}".encode(), stdin_path=lines)
    stop(pid, fd, b"\x1b")
    return first_frame


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary", nargs="?", default="build/release/src/velto")
    parser.add_argument("--keys", type=int, default=200)
    parser.add_argument("--sizes", default="10,10000,100000,1000000")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--peer", default=shutil.which("fzf"),
                        help="the peer to compare with (fzf: apt-get install fzf)")
    parser.add_argument("--names", choices=sorted(NAMES), default="ascii")
    args = parser.parse_args()
    binary = os.path.abspath(args.binary)
    print(f"window {ROWS}x{COLUMNS}; first frame: best of {args.runs} starts, "
          "the floor (a shell printing one word, best of the same runs) subtracted")
    header = f"{'records':>10} {'floor':>8} {'velto':>10}"
    if args.peer:
        header += f" {'fzf':>10} {'ratio':>6}"
    print(header + f" {'key median':>11} {'key max':>9} {'bytes/key':>10}")
    for count in (int(s) for s in args.sizes.split(",")):
        home = tempfile.mkdtemp()
        try:
            write_command_file(home, count, args.names)
            lines = write_peer_input(home, count, args.names)
            floors, runs, peers = [], [], []
            # Side by side: each round runs the floor, velto and the peer once.
            for _ in range(args.runs):
                floors.append(floor_time())
                runs.append(velto_run(binary, home, args.keys))
                if args.peer:
                    peers.append(peer_run(args.peer, lines, count))
        finally:
            shutil.rmtree(home, ignore_errors=True)
        floor = min(floors)
        first = min(r[0] for r in runs) - floor
        median = sorted(r[1] for r in runs)[len(runs) // 2]
        worst = max(r[2] for r in runs)
        size = sum(r[3] for r in runs) / len(runs)
        line = f"{count:>10} {floor * 1e3:>6.2f}ms {first * 1e3:>8.2f}ms"
        if args.peer:
            peer = min(peers) - floor
            line += f" {peer * 1e3:>8.2f}ms {first / peer:>6.2f}"
        print(line + f" {median * 1e6:>9.0f}us {worst * 1e6:>7.0f}us {size:>10.0f}")


if __name__ == "__main__":
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    main()
