#!/usr/bin/env python3
"""Turns what bench/run measured into its table, in Markdown, on stdout.

    report.py RAW_DIRECTORY REPOSITORY_ROOT
"""
import glob
import json
import os
import re
import statistics
import subprocess
import sys

raw, root = sys.argv[1], sys.argv[2]
programs = json.load(open(os.path.join(raw, "programs.json")))

# The worked example's job: the clear, then two displays of a heading, 25
# elements and 5 row ends each, and the empty line between them.
WRITE_OUTS = 1 + 2 * (1 + 25 + 5) + 1
ERASE = len("\x1b[H\x1b[2J")  # CUP home, ED 2
CURSOR_ROW = 13  # the cursor ends at the start of line 14
LINEAR_TOLERANCE = 0.15
FLAT_TOLERANCE = 0.05

# The budgets, against the C baseline where a ratio.
WALL_BUDGET = 1.03
INSTRUCTIONS_BUDGET = 70_000
INSTRUCTIONS_RATIO_BUDGET = 2.5
DRAWING_PER_WRITE_BUDGET = 350
SYSTEM_CALLS_BUDGET = 148
PAGE_FAULTS_OVER_BASELINE = 4
RSS_OVER_BASELINE_KIB = 32
READ_TIME_BUDGET = 1.05
READ_INSTRUCTIONS_BUDGET = 1.3

# The system calls stepcount.c names by number (x86-64 Linux).
SYS_WRITE, SYS_OPEN, SYS_CLOSE, SYS_FCNTL, SYS_OPENAT = 1, 2, 3, 72, 257

# The long inputs bench/run makes, each at 1, 8 and 64 MiB.
INPUTS = (("blanks", "of blanks first"), ("line", "of row 1's line after its numbers"))
SIZES = (1, 8, 64)

# What the job needs beyond the C runtime's own start-up (the empty main's
# calls), and why; ioctl by request.
NEEDED = {
    "poll": (0, "are the standard descriptors open, asked only when /dev/tty opens among them "
             "or not at all: a closed one is reopened on /dev/null, so that no file of the "
             "program takes a standard number"),
    "openat": (2, "/dev/tty, the display; null1.dat"),
    "ioctl TIOCGWINSZ": (1, "the screen's size"),
    "ioctl TIOCGPGRP": (1, "only a foreground run changes the terminal's settings"),
    "getpgrp": (1, "with TIOCGPGRP: is the run in the terminal's foreground"),
    "ioctl TCGETS": (1, "the settings as found (they are set with the plain TCSETS ioctl, "
                     "which does not read them back as glibc's tcsetattr does)"),
    "ioctl TCSETS": (2, "echo and the output flags off for the run, the settings put back"),
    "rt_sigaction": (57, "the handlers: INT (the interrupt and break key), TSTP and TTIN, CONT, "
                     "WINCH, PIPE (ignored) and every signal whose default action ends the process, "
                     "SIGIO and the 31 real-time ones among them, so that the terminal is put back "
                     "first; none is put back at the end, where each handler acts as the "
                     "disposition it replaced"),
    "rt_sigprocmask": (2, "SIGTTOU held from the start, the mask as found recorded by the same "
                       "call (no signal is held off while the handlers go in); at the end the mask "
                       "as found with the interrupt key and SIGTTOU held to the exit"),
    "newfstatat": (1, "is null1.dat a directory (refused at the open); standard output's kind "
                   "is asked at its first write-out, which a run never has"),
    "read": (1, "null1.dat in 128-byte pieces: its 61 bytes"),
    "close": (1, "null1.dat"),
    "write": (WRITE_OUTS, "one per write-out"),
}
# Why a call comes more often than the job needs, where that is known.
SURPLUS = {}


def read(name):
    with open(os.path.join(raw, name), encoding="utf-8", errors="replace") as f:
        return f.read()


def verdict(ok):
    return "yes" if ok else "**no**"


def hyperfine_times(pattern):
    """All runs of every round, and each round's medians, by program."""
    times, rounds = {}, []
    for path in sorted(glob.glob(os.path.join(raw, pattern))):
        round_times = {}
        for result in json.load(open(path))["results"]:
            round_times.setdefault(result["command"], []).extend(result["times"])
        for name, values in round_times.items():
            times.setdefault(name, []).extend(values)
        rounds.append({name: statistics.median(values) for name, values in round_times.items()})
    return times, rounds


def strace_calls(name):
    calls = []
    for line in read(name).splitlines():
        match = re.match(r"([a-z_0-9]+)\((.*)\)\s+=\s+(-?\d+|\?)", line)
        if match:
            calls.append(match.groups())
    return calls


def call_key(call):
    """The call's name; for ioctl, with its request (strace may name two)."""
    if call[0] != "ioctl":
        return call[0]
    request = re.match(r"\d+, ([A-Z_0-9]+(?: or [A-Z_0-9]+)*)", call[1])
    return "ioctl " + (request.group(1).split(" or ")[-1] if request else "?")


def terminal_writes(calls):
    """Writes to /dev/tty, and the bytes they sent."""
    tty, writes, sent = set(), 0, 0
    for call, arguments, result in calls:
        if call == "openat" and '"/dev/tty"' in arguments and result != "?" and int(result) >= 0:
            tty.add(int(result))
        elif call == "fcntl" and "F_DUPFD" in arguments and int(arguments.split(",")[0]) in tty:
            tty.add(int(result))
        elif call == "write" and int(arguments.split(",")[0]) in tty:
            writes += 1
            sent += max(int(result), 0)
    return writes, sent


ALLOCATORS = {"malloc", "calloc", "realloc", "reallocarray", "memalign", "aligned_alloc",
              "posix_memalign", "valloc", "pvalloc", "__libc_malloc", "__libc_calloc",
              "__libc_realloc", "__libc_memalign", "_mid_memalign"}


def is_allocator(function):
    return function in ALLOCATORS or function.startswith("operator new")


def callgrind(name):
    """Instructions, and calls into the allocator from outside it.

    Counted from the call graph rather than by memcheck, whose replacement
    allocator never sees the calls of a statically linked program."""
    names, function, callee, instructions, allocations = {}, None, None, 0, 0

    def resolve(reference):
        match = re.match(r"\((\d+)\)(?: (.*))?", reference)
        if match.group(2) is not None:
            names[match.group(1)] = match.group(2)
        return re.sub(r"'\d+$", "", names[match.group(1)])

    for line in read(name).splitlines():
        if line.startswith("summary:"):
            instructions = int(line.split()[1])
        elif line.startswith("fn="):
            function = resolve(line[3:])
        elif line.startswith("cfn="):
            callee = resolve(line[4:])
        elif line.startswith("calls=") and callee is not None:
            if is_allocator(callee) and not is_allocator(function):
                allocations += int(line[6:].split()[0])
            callee = None
    return instructions, allocations


def peak_rss(name):
    return statistics.median(int(line) for line in read(name).split())


def page_faults(name):
    counts = [int(line.split(",")[0]) for line in read(name).splitlines()
              if line.count(",") > 2 and line.split(",")[2] == "page-faults"]
    return statistics.median(counts)


PHASES = (("start-up before main", "the C library's start, to main"),
          ("settings and handlers", "main to the last call before the first write: the machine, "
           "the terminal, the signal handlers, the settings"),
          ("the clear", "to the first write, the resetting erase"),
          ("the load", "to the last call before the next write: null1.dat's 25 numbers"),
          ("the drawing", "to the last write: the statements of both displays"),
          ("the exit", "the settings given back, the end"))


def phases(name):
    """Instructions by phase on the real processor, cut at main and at the
    system calls that end each phase, and the drawing's writes (stepcount.c)."""
    main, events, tty, last = 0, [], set(), 0
    for line in read(f"{name}.steps").splitlines():
        fields = line.split()
        count = int(fields[0])
        last = max(last, count)
        if fields[1] == "main":
            main = count
        elif fields[1] == "call":
            number, arguments = int(fields[2]), [int(field) for field in fields[3:7]]
            path = fields[7] if len(fields) > 7 else ""
            if number in (SYS_OPEN, SYS_OPENAT) and path == "/dev/tty" and arguments[3] >= 0:
                tty.add(arguments[3])
            elif number == SYS_FCNTL and arguments[0] in tty and arguments[3] >= 0:
                tty.add(arguments[3])
            elif number == SYS_CLOSE and arguments[0] in tty:
                tty.discard(arguments[0])
            events.append((count, number == SYS_WRITE and arguments[0] in tty))
    writes = [count for count, is_write in events if is_write]
    if len(writes) < 2:
        return None
    before_first = [count for count, is_write in events if count < writes[0] and count > main]
    between = [count for count, is_write in events if writes[0] < count < writes[1]]
    settings_end = before_first[-1] if before_first else main
    load_end = between[-1] if between else writes[0]
    cuts = [0, main, settings_end, writes[0], load_end, writes[-1], last]
    drawing_writes = sum(1 for count in writes if count > load_end)
    return {"phases": [b - a for a, b in zip(cuts, cuts[1:])], "total": last,
            "writes": drawing_writes}


def binary(path):
    size = os.path.getsize(path)
    sections = subprocess.run(["size", path], capture_output=True, text=True).stdout.split("\n")[1]
    text, data, bss = (int(field) for field in sections.split()[:3])
    dynamic = subprocess.run(["readelf", "-d", path], capture_output=True, text=True).stdout
    needed = re.findall(r"\(NEEDED\).*\[(.*)\]", dynamic)
    return size, text, data, bss, ", ".join(needed) or "none (static)"


def least_stream():
    """Erase, the text of each line up to the cursor's, and their line ends."""
    path = os.path.join(root, "tests", "e2e", "expected", "worked_example_80x25.txt")
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")[:CURSOR_ROW]
    return ERASE + sum(len(line.rstrip(" ").encode()) + 2 for line in lines)


def expected_screen():
    path = os.path.join(root, "tests", "e2e", "expected", "worked_example_80x25.txt")
    with open(path, encoding="utf-8") as f:
        return [line.rstrip(" ") for line in f.read().rstrip("\n").split("\n")]


def screen_of(stem):
    lines = read(f"{stem}.screen").rstrip("\n").split("\n")
    cursor = lines.pop()
    while lines and not lines[-1]:
        lines.pop()
    return lines, cursor


def us(seconds):
    return f"{seconds * 1e6:,.0f} µs"


def ms(seconds):
    return f"{seconds * 1e3:,.1f} ms"


rows = []


def row(measure, zerodiag, baseline, figure="", budget="", met=""):
    rows.append((measure, zerodiag, baseline, figure, budget, met))


# The screen: the baseline must do the same job for the comparison to mean anything.
want = (expected_screen(), f"cursor 0 {CURSOR_ROW}")
has_before = bool(programs.get("before"))
measured = ("zerodiag", "baseline", "empty", "musl") + (("before",) if has_before else ())


def screens_row(measure, stem):
    same = {name: screen_of(stem.format(name=name)) == want for name in ("zerodiag", "baseline")}
    row(measure, "as expected" if same["zerodiag"] else "**differs**",
        "as expected" if same["baseline"] else "**differs**", "",
        "the worked example, cursor on line 14", verdict(all(same.values())))


screens_row("Screen after the run (80 x 25)", "{name}")

# Start-up: whole-process wall time.
times, rounds = hyperfine_times("wall-*.json")
median = {name: statistics.median(values) for name, values in times.items()}
runs = len(times["zerodiag"])


def ratio_with_spread(name, against="baseline"):
    per_round = sorted(r[name] / r[against] for r in rounds)
    return (median[name] / median[against], per_round,
            f"{median[name] / median[against]:.3f} (rounds {per_round[0]:.2f}–{per_round[-1]:.2f})")


wall_ratio, wall_rounds, wall_figure = ratio_with_spread("zerodiag")
row(f"Wall time, median of {runs:,} runs", us(median["zerodiag"]), us(median["baseline"]),
    wall_figure, f"≤ {WALL_BUDGET:.2f} × baseline", verdict(wall_ratio <= WALL_BUDGET))
for name, label in (("dynamic", "the same, linked dynamically (toolchain default)"),
                    ("static_runtime", "the same, only libstdc++ and libgcc static")):
    row(f"  {label}", us(median[name]), "", ratio_with_spread(name)[2])
row("  an empty main(), linked as zerodiag", us(median["empty"]), "",
    f"{median['empty'] / median['baseline']:.3f}", "the floor: exec and exit")

# Instructions and allocations.
counted = {name: callgrind(f"{name}.callgrind") for name in measured}
instructions_ratio = counted["zerodiag"][0] / counted["baseline"][0]
row("Instructions per run (callgrind, empty environment)", f"{counted['zerodiag'][0]:,}",
    f"{counted['baseline'][0]:,}",
    f"{instructions_ratio:.2f} × baseline; empty main {counted['empty'][0]:,}",
    f"≤ {INSTRUCTIONS_BUDGET:,} and ≤ {INSTRUCTIONS_RATIO_BUDGET} × baseline",
    verdict(counted["zerodiag"][0] <= INSTRUCTIONS_BUDGET
            and instructions_ratio <= INSTRUCTIONS_RATIO_BUDGET))
row("  built against musl (callgrind)", f"{counted['musl'][0]:,}", "",
    f"{counted['musl'][0] / counted['zerodiag'][0]:.2f} × the glibc build", "≤ the glibc build",
    verdict(counted["musl"][0] <= counted["zerodiag"][0]))

# The phases, on the real processor.
phased = {name: phases(name) for name in measured}
if phased["zerodiag"] and phased["baseline"]:
    row("Instructions per run on the processor (single steps)",
        f"{phased['zerodiag']['total']:,}", f"{phased['baseline']['total']:,}",
        f"{phased['zerodiag']['total'] / phased['baseline']['total']:.2f} × baseline")
    for index, (phase, what) in enumerate(PHASES):
        row(f"  {phase}", f"{phased['zerodiag']['phases'][index]:,}",
            f"{phased['baseline']['phases'][index]:,}", what)
    per_write = {name: phased[name]["phases"][4] / phased[name]["writes"]
                 for name in ("zerodiag", "baseline")}
    row("  the drawing per statement write", f"{per_write['zerodiag']:,.0f}",
        f"{per_write['baseline']:,.0f}", f"{phased['zerodiag']['writes']} statement writes",
        f"≤ {DRAWING_PER_WRITE_BUDGET}", verdict(per_write["zerodiag"] <= DRAWING_PER_WRITE_BUDGET))

# System calls and the terminal.
calls = {name: strace_calls(f"{name}.strace") for name in measured}
by_key = {name: {} for name in calls}
for name, made in calls.items():
    for call in made:
        by_key[name][call_key(call)] = by_key[name].get(call_key(call), 0) + 1
surplus = {}
for key in set().union(*by_key.values()):
    extra = by_key["zerodiag"].get(key, 0) - by_key["empty"].get(key, 0) - NEEDED.get(key, (0,))[0]
    if extra > 0:
        surplus[key] = extra
row("System calls per run (strace)", f"{len(calls['zerodiag'])}", f"{len(calls['baseline'])}",
    f"runtime {len(calls['empty'])} + job {len(calls['zerodiag']) - len(calls['empty'])}; "
    + (f"{sum(surplus.values())} without a reason" if surplus else "each with its reason"),
    f"≤ {SYSTEM_CALLS_BUDGET}, each kind with its reason (list below)",
    verdict(not surplus and len(calls["zerodiag"]) <= SYSTEM_CALLS_BUDGET))
faults = {name: page_faults(f"{name}.faults") for name in measured}
row("Page faults per run (perf stat, median of 5)", f"{faults['zerodiag']:.0f}",
    f"{faults['baseline']:.0f}", f"empty main {faults['empty']:.0f}",
    f"≤ baseline + {PAGE_FAULTS_OVER_BASELINE}",
    verdict(faults["zerodiag"] <= faults["baseline"] + PAGE_FAULTS_OVER_BASELINE))
writes = {name: terminal_writes(calls[name]) for name in measured if name != "empty"}
row("Writes to the terminal", f"{writes['zerodiag'][0]}", f"{writes['baseline'][0]}",
    f"{WRITE_OUTS} write-outs", f"{WRITE_OUTS}, one per write-out",
    verdict(writes["zerodiag"][0] == WRITE_OUTS))
sent = {name: open(os.path.join(raw, f"{name}.transcript"), "rb").read()
        for name in measured if name != "empty"}
least = least_stream()
row("Bytes sent to the terminal", f"{writes['zerodiag'][1]}", f"{writes['baseline'][1]}",
    ("the same bytes" if sent["zerodiag"] == sent["baseline"] else "**other bytes**")
    + f"; least stream {least}", "the baseline's",
    verdict(sent["zerodiag"] == sent["baseline"]))

row("Heap allocations (allocator calls, callgrind)", f"{counted['zerodiag'][1]}",
    f"{counted['baseline'][1]}", f"empty main: {counted['empty'][1]}",
    "= empty main built the same way", verdict(counted["zerodiag"][1] == counted["empty"][1]))
peak = {name: peak_rss(f"{name}.rss") for name in measured}
row("Peak RSS (VmHWM as it exits)", f"{peak['zerodiag']:,.0f} KiB", f"{peak['baseline']:,.0f} KiB",
    f"empty main {peak['empty']:,.0f} KiB", f"≤ baseline + {RSS_OVER_BASELINE_KIB} KiB",
    verdict(peak["zerodiag"] <= peak["baseline"] + RSS_OVER_BASELINE_KIB))

binaries = {name: binary(programs[name]) for name in ("zerodiag", "baseline")}
for index, label in ((0, "Binary size, file"), (1, "  text"), (2, "  data"), (3, "  bss")):
    row(label, f"{binaries['zerodiag'][index]:,} B", f"{binaries['baseline'][index]:,} B")
row("Shared libraries", binaries["zerodiag"][4], binaries["baseline"][4])

row("Peak memory on a 1 GiB input", "", "", "tools/soak measures it, not this run", "flat", "")

# Reading a long null1.dat, in 128-byte pieces: the growing cost alone is what
# 64 MiB takes beyond 1 MiB, and what 1 MiB of callgrind's count takes beyond
# the worked example's run.
example_size = os.path.getsize(os.path.join(root, "examples", "null1.dat"))


def marginal(scaled, name, small, large):
    return (scaled[large][name] - scaled[small][name]) / ((large - small) << 20)


def triple(values, unit):
    return " / ".join(f"{value:,.1f}" if unit == "ms" else f"{value:,.0f}" for value in values) \
        + f" {unit}"


for input, label in INPUTS:
    scaled, scaled_rounds = {}, {}
    for mib in SIZES:
        scaling_times, scaled_rounds[mib] = hyperfine_times(f"scaling-{input}-{mib}-*.json")
        scaled[mib] = {name: statistics.median(values) for name, values in scaling_times.items()}
    names = ("zerodiag", "baseline")
    row(f"1 / 8 / 64 MiB {label}: wall time",
        *(triple([scaled[mib][name] * 1e3 for mib in SIZES], "ms") for name in names))
    per_mib = {name: marginal(scaled, name, SIZES[0], SIZES[-1]) * (1 << 20) for name in names}
    ratio = per_mib["zerodiag"] / per_mib["baseline"]
    # Each round's own ratio, from that round's medians: how far the noise reaches.
    per_round = sorted(
        (large["zerodiag"] - small["zerodiag"]) / (large["baseline"] - small["baseline"])
        for small, large in zip(scaled_rounds[SIZES[0]], scaled_rounds[SIZES[-1]]))
    row(f"  time per MiB read, {SIZES[0]}→{SIZES[-1]} MiB (the growing cost alone)",
        *(f"{per_mib[name] * 1e3:.2f} ms ({(1 << 20) / per_mib[name] / 1e6:,.0f} MB/s)"
          for name in names),
        f"{ratio:.3f} × baseline (rounds {per_round[0]:.2f}–{per_round[-1]:.2f})",
        f"≤ {READ_TIME_BUDGET:.2f} × baseline", verdict(ratio <= READ_TIME_BUDGET))
    added = int(read(f"scaling-{input}-1.size")) - example_size
    instructions = {name: (callgrind(f"scaling-{input}-1-{name}.callgrind")[0] - counted[name][0])
                    * (1 << 20) / added for name in names}
    ratio = instructions["zerodiag"] / instructions["baseline"]
    row("  instructions per MiB read (callgrind: 1 MiB against the worked example)",
        *(f"{instructions[name] / 1e6:,.2f} M" for name in names), f"{ratio:.2f} × baseline",
        f"≤ {READ_INSTRUCTIONS_BUDGET:.1f} × baseline", verdict(ratio <= READ_INSTRUCTIONS_BUDGET))
    linear = {}
    for name in names:
        early, late = marginal(scaled, name, 1, 8), marginal(scaled, name, 8, 64)
        linear[name] = (early, late, abs(late - early) / early <= LINEAR_TOLERANCE)
    row("  time per added byte, 1→8 MiB and 8→64 MiB",
        *(f"{linear[name][0] * 1e9:.2f} / {linear[name][1] * 1e9:.2f} ns" for name in names),
        f"within {LINEAR_TOLERANCE:.0%}", "linear", verdict(linear["zerodiag"][2]))
    rss = {name: [peak_rss(f"scaling-{input}-{mib}-{name}.rss") for mib in SIZES] for name in names}
    flat = max(rss["zerodiag"]) <= (1 + FLAT_TOLERANCE) * min(rss["zerodiag"])
    row("  peak RSS at 1 / 8 / 64 MiB", *(triple(rss[name], "KiB") for name in names),
        f"within {FLAT_TOLERANCE:.0%}", "flat", verdict(flat))
    reads = {}
    for name in names:
        pieces = [call for call in strace_calls(f"scaling-{input}-1-{name}.reads") if call[0] == "read"]
        reads[name] = (len(pieces), sum(1 for call in pieces if call[1].endswith(", 128")))
    file_size = added + example_size
    row("  reads at 1 MiB (of them asking 128 bytes)",
        *(f"{reads[name][0]:,} ({reads[name][1]:,})" for name in names),
        f"⌈{file_size:,} / 128⌉ = {-(-file_size // 128):,}", "128-byte pieces",
        verdict(reads["zerodiag"] == (-(-file_size // 128),) * 2))
    screens_row("  screen after the run at 1 MiB", f"scaling-{input}-1-{{name}}")

print("# zerodiag against the C baseline\n")
print("\n".join(f"- {line}" for line in read("env.txt").strip().split("\n")))
print(f"- wall time: {programs['rounds']} rounds of {programs['blocks']} blocks of "
      f"{programs['runs']} runs of each program in turn, a pseudo-terminal as the controlling "
      "terminal\n")
print("| Measure | zerodiag | C baseline | Figure | Budget | Met |")
print("|---|---|---|---|---|---|")
for cells in rows:
    print("| " + " | ".join(cells) + " |")

if has_before:
    # The same measures of another revision's program, taken in this run.
    print(f"\n## Before and after: {programs['before']} against this tree\n")
    print("| Measure | before | after | after / before | C baseline |")
    print("|---|---|---|---|---|")

    def compare(measure, values, digits=0):
        before, after, baseline = (values[name] for name in ("before", "zerodiag", "baseline"))
        ratio = f"{after / before:.3f}" if before else ""
        print(f"| {measure} | {before:,.{digits}f} | {after:,.{digits}f} | {ratio} | "
              f"{baseline:,.{digits}f} |")

    per_round = sorted(r["zerodiag"] / r["before"] for r in rounds)
    print(f"| Wall time, median (µs) | {median['before'] * 1e6:,.0f} | "
          f"{median['zerodiag'] * 1e6:,.0f} | {median['zerodiag'] / median['before']:.3f} "
          f"(rounds {per_round[0]:.2f}–{per_round[-1]:.2f}) | {median['baseline'] * 1e6:,.0f} |")
    print(f"| Wall time against the baseline | {median['before'] / median['baseline']:.3f} | "
          f"{median['zerodiag'] / median['baseline']:.3f} | | 1 |")
    compare("Instructions per run (callgrind)", {name: counted[name][0] for name in counted})
    if all(phased[name] for name in ("before", "zerodiag", "baseline")):
        compare("Instructions per run on the processor",
                {name: phased[name]["total"] for name in phased if phased[name]})
        for index, (phase, _) in enumerate(PHASES):
            compare(f"  {phase}", {name: phased[name]["phases"][index]
                                   for name in phased if phased[name]})
        compare("  the drawing per statement write",
                {name: phased[name]["phases"][4] / phased[name]["writes"]
                 for name in phased if phased[name]})
    compare("System calls per run", {name: len(calls[name]) for name in calls})
    compare("Page faults per run", faults)
    compare("Peak RSS (KiB)", peak)
    compare("Bytes sent to the terminal", {name: writes.get(name, (0, 0))[1] for name in measured})
    compare("Writes to the terminal", {name: writes.get(name, (0, 0))[0] for name in measured})
    print(f"\nThe bytes of the worked example's run: "
          + ("the same before and after" if sent["before"] == sent["zerodiag"] else "**differ**")
          + ".")

print("\n## System calls by name\n")
print("| Call | zerodiag | C baseline | empty main | the job needs | why |")
print("|---|---|---|---|---|---|")
for key in sorted(set().union(*by_key.values())):
    counts = " | ".join(str(by_key[name].get(key, 0)) for name in ("zerodiag", "baseline", "empty"))
    needed, why = NEEDED.get(key, (0, ""))
    if by_key["empty"].get(key, 0):
        needed, why = by_key["empty"][key] + needed, "the C runtime's start-up and exit" + (
            "; " + why if why else "")
    if key in surplus:
        why += f"; **{surplus[key]} more**: " + SURPLUS.get(key, "not known why")
    print(f"| {key} | {counts} | {needed} | {why} |")

print("\n## Micro-benchmarks (CPU only, no system calls)\n")
print("| Benchmark | Time | Counters |")
print("|---|---|---|")
for benchmark in json.load(open(os.path.join(raw, "micro.json")))["benchmarks"]:
    extra = []
    for key in ("bytes_per_second", "items_per_second"):
        if key in benchmark:
            extra.append(f"{key.replace('_', ' ')} {benchmark[key] / 1e6:,.0f} M")
    for key in ("terminal_bytes", "terminal_writes"):
        if key in benchmark:
            extra.append(f"{key.replace('_', ' ')} {benchmark[key]:,.0f}")
    print(f"| {benchmark['name']} | {benchmark['real_time']:,.0f} {benchmark['time_unit']} | "
          + ", ".join(extra) + " |")
