#!/usr/bin/env python3
"""Drives the real velto binary in a pseudo-terminal and measures what a user feels.

For each shape and size of command file it reports, beside fzf and fzy on the same
records as lines in the same run: the time from start to the first complete frame
(and the processor time spent by then), the peak resident memory at that frame and
after a filter session, the latency and bytes written per Down key, and the time from
a filter key written to the final complete frame for the first character, each
further character and Backspace.

Usage: pty_bench.py [path/to/velto] [--keys N] [--sizes 10,10000,100000,1000000]
                    [--runs N] [--shapes written,hand,nonascii] [--query TEXT]
                    [--peer path/to/fzf] [--fzy path/to/fzy] [--names ascii|wide]
                    [--before path/to/other/velto] [--write-files DIR]

Shapes, all of the same records: "written" as velto writes the file (compact, with the
escapes real command lines need: `&&`, pipes, redirections, quotes, Windows paths);
"hand" as written by hand (pretty-printed with spaces or tabs, CRLF line ends, a third
of the records with their members in another order, a fifth with keys in other letter
case); "nonascii" as velto writes it, with names of accented, Cyrillic and CJK letters.
--names wide gives the "written" records names of wide and combining characters.

Every program is ended with Ctrl+C.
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
CTRL_C, CTRL_F, BACKSPACE, DOWN = b"\x03", b"\x06", b"\x7f", b"\x1b[B"
TICK = os.sysconf("SC_CLK_TCK")

ASCII_NAMES = ["Deploy prod", "Build web", "Backup db", "Logs of api", "Connect bastion",
               "Test suite", "Restart proxy", "Sync photos"]
NON_ASCII_NAMES = ["D\u00e9ployer prod", "\u0421\u0431\u043e\u0440\u043a\u0430 web",
                   "\u30d0\u30c3\u30af\u30a2\u30c3\u30d7 db", "\u65e5\u5fd7 api",
                   "Verbindung zur Bastion", "T\u00ebst s\u00fcite", "Neustart Proxy",
                   "Synchronis\u00e9 photos"]
WIDE_NAME = "\u547d\u4ee4 Cafe\u0301 \u30b3\u30de\u30f3\u30c9"

# Command lines as people keep them; about a third hold &&, |, > or <.
COMMANDS = [
    "cd ~/src/app{i} && make -j8 && sudo make install",
    "git log --oneline | head -n {n}",
    "ssh deploy@host{i}.example.com",
    'echo "build {i} done" > /tmp/build{i}.log',
    "notepad C:\\Users\\dev\\proj{i}\\notes.txt",
    "sort < input{i}.txt | uniq -c",
    "echo {i}",
    "make test",
    "docker compose -f stack{n}.yml up -d",
    "ls -la /var/log/app{i}",
    "python3 manage.py runserver 0.0.0.0:{port}",
    "robocopy D:\\photos\\{i} \\\\nas\\backup\\photos /MIR",
]


def record(i, names):
    if names == "wide":
        name = f"{WIDE_NAME} {i}"
    else:
        name = f"{(NON_ASCII_NAMES if names == 'nonascii' else ASCII_NAMES)[i % 8]} {i}"
    template = COMMANDS[i % len(COMMANDS)]
    command = template.format(i=i, n=i % 50, port=8000 + i % 1000)
    return name, command, "SSH" if template.startswith("ssh") else "Command"


def as_written(text):
    """A JSON string as velto's writer puts it: <, > and & escaped too."""
    quoted = json.dumps(text, ensure_ascii=False)
    return quoted.replace("<", "\\u003c").replace(">", "\\u003e").replace("&", "\\u0026")


def written_record(fields):
    name, command, kind = (as_written(f) for f in fields)
    return f'{{"name":{name},"command":{command},"type":{kind}}}'


def hand_record(i, fields):
    """A record as an editor leaves it: indented by spaces or tabs, CRLF line ends."""
    indent = "\t" if i % 2 else "  "
    keys = ("Name", "Command", "TYPE") if i % 5 == 0 else ("name", "command", "type")
    members = [f'{indent * 2}"{key}": {json.dumps(value, ensure_ascii=False)}'
               for key, value in zip(keys, fields)]
    if i % 3 == 0:
        members = members[2:] + members[:2]
    return f"{indent}{{\r\n" + ",\r\n".join(members) + f"\r\n{indent}}}"


def command_file_text(count, shape, names):
    names = "nonascii" if shape == "nonascii" else names
    if shape == "hand":
        return "[\r\n" + ",\r\n".join(hand_record(i, record(i, names))
                                      for i in range(count)) + "\r\n]\r\n"
    return "[" + ",".join(written_record(record(i, names)) for i in range(count)) + "]"


def write_command_file(home, count, names="ascii", shape="written"):
    path = os.path.join(home, ".commands.json")
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write(command_file_text(count, shape, names))
    return path


def write_peer_input(home, count, names, shape):
    """The same records as lines for the peers: the name, a tab, the command line."""
    names = "nonascii" if shape == "nonascii" else names
    path = os.path.join(home, "lines.txt")
    with open(path, "w", encoding="utf-8") as f:
        for i in range(count):
            name, command, _ = record(i, names)
            f.write(f"{name}\t{command}\n")
    return path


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


def settle(fd, sent, quiet, must_see=b""):
    """Reads until nothing came for `quiet` seconds (and `must_see` came); returns the
    seconds from `sent` to the last byte, the time of the final frame."""
    data, last = b"", None
    while True:
        ready, _, _ = select.select([fd], [], [], quiet)
        if not ready:
            if last is not None and must_see in data:
                return last - sent
            if time.perf_counter() - sent > 60:
                raise TimeoutError("no answer to a key")
            continue
        chunk = os.read(fd, 1 << 16)
        if not chunk:
            raise EOFError("ended while answering a key")
        data += chunk
        last = time.perf_counter()


def cpu_seconds(pid):
    """Processor time of `pid` so far, user and system, its ended threads included."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def peak_rss(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) * 1024
    return 0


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


def stop(pid, fd):
    os.write(fd, CTRL_C)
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


def filter_keys(fd, pid, query, quiet, must_see=b""):
    """Types `query` and deletes it again; returns {kind: [(seconds, cpu seconds)]}."""
    keys = [("first", query[:1].encode())]
    keys += [("further", c.encode()) for c in query[1:]]
    keys += [("backspace", BACKSPACE)] * len(query)
    times = {"first": [], "further": [], "backspace": []}
    for kind, key in keys:
        cpu = cpu_seconds(pid)
        sent = time.perf_counter()
        os.write(fd, key)
        took = settle(fd, sent, quiet, must_see)
        times[kind].append((took, cpu_seconds(pid) - cpu))
    return times


def velto_run(binary, home, keys, query, quiet):
    env = dict(os.environ, HOME=home, TERM="xterm-256color")
    pid, fd, first_frame = start([binary], env, FRAME_END)
    result = {"first": first_frame, "cpu": cpu_seconds(pid), "rss": peak_rss(pid)}
    latencies, sizes = [], []
    for _ in range(keys):
        sent = time.perf_counter()
        os.write(fd, DOWN)
        data, _ = read_frame(fd)
        latencies.append(time.perf_counter() - sent)
        sizes.append(len(data))
    latencies.sort()
    result.update(key=latencies[len(latencies) // 2], key_max=latencies[-1],
                  bytes=sum(sizes) / len(sizes))
    os.write(fd, CTRL_F)
    settle(fd, time.perf_counter(), quiet, FRAME_END)
    result["filter"] = filter_keys(fd, pid, query, quiet, FRAME_END)
    result["filter_rss"] = peak_rss(pid)
    stop(pid, fd)
    return result


def peer_run(peer, lines, marker, query, quiet):
    """A peer's first complete frame (when `marker` is shown) and its filter keys."""
    env = dict(os.environ, TERM="xterm-256color")
    pid, fd, first_frame = start([peer], env, marker, stdin_path=lines)
    result = {"first": first_frame, "cpu": cpu_seconds(pid), "rss": peak_rss(pid)}
    if query:
        settle(fd, time.perf_counter(), quiet)
        result["filter"] = filter_keys(fd, pid, query, quiet)
    stop(pid, fd)
    return result


def span(values, scale=1e3, digits=1):
    low, high = min(values) * scale, max(values) * scale
    return f"{low:.{digits}f}" if round(low, digits) == round(high, digits) \
        else f"{low:.{digits}f}-{high:.{digits}f}"


def key_times(runs, kind):
    """Each run's median time and mean processor time for one kind of filter key."""
    medians, cpus = [], []
    for r in runs:
        pairs = sorted(r["filter"][kind])
        medians.append(pairs[len(pairs) // 2][0])
        cpus.append(sum(c for _, c in pairs) / len(pairs))
    return medians, cpus


def measure(args, binary, shape, count):
    home = tempfile.mkdtemp()
    try:
        size = os.path.getsize(write_command_file(home, count, args.names, shape))
        lines = write_peer_input(home, count, args.names, shape)
        # The output must stay quiet this long after a key's last byte; velto's frame ends
        # with a mark, a peer's only by its pause, which must outlast its search.
        quiet = 0.25 if count >= 1000000 else 0.12
        peer_quiet = 0.6 if count >= 1000000 else 0.3
        fzy_marker = record(min(count, 10) - 1, "nonascii" if shape == "nonascii"
                            else args.names)[0].encode()
        floors, runs, befores, fzfs, fzys = [], [], [], [], []
        # Side by side: each round runs the floor, velto, the build before and the peers once.
        for _ in range(args.runs):
            floors.append(floor_time())
            runs.append(velto_run(binary, home, args.keys, args.query, quiet))
            if args.before:
                befores.append(velto_run(os.path.abspath(args.before), home, args.keys,
                                         args.query, quiet))
            if args.peer:
                fzfs.append(peer_run(args.peer, lines, f"{count}/{count}".encode(),
                                     args.query, peer_quiet))
            if args.fzy:
                fzys.append(peer_run(args.fzy, lines, fzy_marker, "", peer_quiet))
    finally:
        shutil.rmtree(home, ignore_errors=True)
    floor = min(floors)
    print_runs(shape, count, size, floor, runs, fzfs, fzys)
    if befores:
        print_runs("before", count, size, floor, befores, fzfs, fzys)


def print_runs(label, count, size, floor, runs, fzfs, fzys):
    net = [r["first"] - floor for r in runs]
    line = (f"{label:>8} {count:>8} {size / 1e6:>7.1f}MB {floor * 1e3:>5.2f} "
            f"{span(net):>11} {span([r['cpu'] for r in runs], 1e3, 0):>7}")
    if fzfs:
        fzf = [r["first"] - floor for r in fzfs]
        line += f" {span(fzf):>11} {min(net) / min(fzf):>5.2f}"
    if fzys:
        fzy = [r["first"] - floor for r in fzys]
        line += f" {span(fzy):>11} {min(net) / min(fzy):>5.2f}"
    rss, filter_rss = (max(r[k] for r in runs) for k in ("rss", "filter_rss"))
    line += (f" {rss / 1e6:>5.0f}/{rss / size:<5.2f}"
             f" {filter_rss / 1e6:>5.0f}/{filter_rss / size:<5.2f}"
             f" {span([r['key'] for r in runs], 1e6, 0):>9}"
             f" {sum(r['bytes'] for r in runs) / len(runs):>6.0f}")
    print(line, flush=True)
    for kind in ("first", "further", "backspace"):
        medians, cpus = key_times(runs, kind)
        line = f"{'':>8} {count:>8} {kind:>10}: velto {span(medians, 1e3, 2)} ms " \
               f"(cpu {span(cpus, 1e3, 0)} ms)"
        if fzfs:
            peer_medians, peer_cpus = key_times(fzfs, kind)
            line += (f", fzf {span(peer_medians, 1e3, 2)} ms (cpu {span(peer_cpus, 1e3, 0)}"
                     f" ms), ratio {min(medians) / min(peer_medians):.2f}")
        print(line, flush=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary", nargs="?", default="build/release/src/velto")
    parser.add_argument("--keys", type=int, default=50)
    parser.add_argument("--sizes", default="10,10000,100000,1000000")
    parser.add_argument("--shapes", default="written,hand,nonascii")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--query", default="prod1",
                        help="typed into the filter and deleted again")
    parser.add_argument("--peer", default=shutil.which("fzf"),
                        help="fzf, compared at every step (apt-get install fzf)")
    parser.add_argument("--fzy", default=shutil.which("fzy"),
                        help="fzy, compared at the first frame (apt-get install fzy)")
    parser.add_argument("--names", choices=("ascii", "wide"), default="ascii")
    parser.add_argument("--before", metavar="VELTO",
                        help="another build of velto, run in the same rounds and shown as "
                             "'before' under each line")
    parser.add_argument("--write-files", metavar="DIR",
                        help="only write each shape's command file at each size into DIR, "
                             "as SHAPE-RECORDS.json")
    args = parser.parse_args()
    if args.write_files:
        for shape in args.shapes.split(","):
            for count in (int(s) for s in args.sizes.split(",")):
                path = os.path.join(args.write_files, f"{shape}-{count}.json")
                with open(path, "w", encoding="utf-8", newline="") as f:
                    f.write(command_file_text(count, shape, args.names))
        return
    binary = os.path.abspath(args.binary)
    print(f"window {ROWS}x{COLUMNS}; first frame: best of {args.runs} starts "
          "(ranges over the runs), the floor (a shell printing one word, best of the same "
          "runs) subtracted; cpu: processor time to the first frame; ratios of the best "
          "runs; rss: peak resident memory / file size at the first frame and after "
          f"typing {args.query!r} into the filter and deleting it")
    header = (f"{'shape':>8} {'records':>8} {'file':>9} {'floor':>5} {'velto ms':>11} "
              f"{'cpu':>7}")
    if args.peer:
        header += f" {'fzf ms':>11} {'ratio':>5}"
    if args.fzy:
        header += f" {'fzy ms':>11} {'ratio':>5}"
    print(header + f" {'rss MB/x':>11} {'filter rss':>11} {'Down us':>9} {'B/key':>6}")
    for shape in args.shapes.split(","):
        for count in (int(s) for s in args.sizes.split(",")):
            measure(args, binary, shape, count)


if __name__ == "__main__":
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    main()
