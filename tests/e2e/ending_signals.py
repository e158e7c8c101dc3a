#!/usr/bin/env python3
"""Ends qvmouse from outside while its editor holds an unsaved shape, the ways the world does.

close-terminal FOLDER RUNS: a user's interactive bash on a pseudo terminal runs qvmouse in
FOLDER; F10, Space, and the terminal is closed (its master side shut), RUNS times. Each run
must leave one new recovery file there, CURSOR~N.M, holding what a save of the same edit
writes (FOLDER/../REF.M).

signal-pairs FOLDER: two ending signals in quick succession, without a terminal and on one;
the status of the first one the program sees, one recovery file, and standard error naming it,
every time.

Both wait on what the program shows (its trace of display-manager commands), never on time;
the gaps between two signals are the input itself.
"""

import ctypes
import fcntl
import os
import pty
import select
import signal
import struct
import sys
import termios
import time

QVMOUSE = os.environ["QVMOUSE"]
BOUND_S = 20.0  # generous: a loaded machine
F10 = b"\x1b[21~"


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def wait_until(what, check):
    deadline = time.monotonic() + BOUND_S
    while time.monotonic() < deadline:
        if check():
            return
        time.sleep(0.01)
    fail("never: " + what)


def trace_has(trace, text, after=""):
    try:
        with open(trace, "rb") as handle:
            content = handle.read().decode("latin-1")
    except FileNotFoundError:
        return False
    start = content.find(after) if after else 0
    return start >= 0 and content.find(text, start) >= 0


def drain(master):
    """Reads what the terminal shows, so the program never blocks on a full terminal."""
    try:
        while select.select([master], [], [], 0)[0]:
            if not os.read(master, 65536):
                return
    except OSError:
        return


def wait_on_trace(master, trace, text, after=""):
    deadline = time.monotonic() + BOUND_S
    while time.monotonic() < deadline:
        drain(master)
        if trace_has(trace, text, after):
            return
        time.sleep(0.01)
    fail("the trace never showed " + repr(text))


def open_terminal(argv, folder, env):
    """A child on a new pseudo terminal of 80 x 25, as its session leader."""
    pid, master = pty.fork()
    if pid == 0:
        os.chdir(folder)
        os.execvpe(argv[0], argv, env)
    fcntl.ioctl(master, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    return pid, master


def program_env(work):
    env = dict(os.environ)
    env.update(TERM="xterm-256color", PS1="e2e> ", HOME=work,
               XDG_STATE_HOME=os.path.join(work, "state"), TMPDIR=work)
    return env


def child_of(parent):
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as handle:
                fields = handle.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[1]) == parent:
            return int(entry)
    return None


def wait_gone(pids):
    """Waits until every pid in pids has ended and been reaped: by this process, their
    subreaper, or by their own parent (the shell reaps the program when it ends first)."""
    reaped = set()

    def gone(pid):
        if pid in reaped:
            return True
        try:
            os.kill(pid, 0)
        except ProcessLookupError:
            return True
        return False

    deadline = time.monotonic() + BOUND_S
    while not all(gone(pid) for pid in pids) and time.monotonic() < deadline:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            pid = 0
        if pid == 0:
            time.sleep(0.01)
        else:
            reaped.add(pid)
    left = [pid for pid in pids if not gone(pid)]
    if left:
        fail("processes did not end: %s" % left)


def kept_files(folder):
    return sorted(name for name in os.listdir(folder) if "~" in name)


def kept_name(number):
    """CURSOR~1.M ... CURSO~10.M: the name cut to leave room for the number."""
    suffix = "~%d" % number
    return "CURSOR"[:8 - len(suffix)] + suffix + ".M"


def same_as_reference(folder, name):
    with open(os.path.join(folder, name), "rb") as kept, \
            open(os.path.join(folder, "..", "REF.M"), "rb") as reference:
        return kept.read() == reference.read()


def edit_one_cell(master, trace):
    """From the main form: F10 (a new shape), then Space sets its first cell, unsaved."""
    wait_on_trace(master, trace, "EXIT,", "USE,QVOURIS0")
    os.write(master, F10)
    wait_on_trace(master, trace, "EXIT,", "USE,QVOURIS1")
    os.write(master, b" ")
    wait_on_trace(master, trace, "RECO,L1, 1", "USE,QVOURIS1")


def close_terminal(folder, runs):
    work = os.path.dirname(folder)
    env = program_env(work)
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(36, 1, 0, 0, 0)  # PR_SET_CHILD_SUBREAPER: the orphaned qvmouse is ours to reap
    for run in range(1, runs + 1):
        trace = os.path.join(work, "trace")
        if os.path.exists(trace):
            os.unlink(trace)
        shell, master = open_terminal(["bash", "--norc", "--noprofile", "-i"], folder, env)
        deadline = time.monotonic() + BOUND_S
        shown = b""
        while b"e2e> " not in shown and time.monotonic() < deadline:
            if select.select([master], [], [], 0.1)[0]:
                shown += os.read(master, 65536)
        os.write(master, b"'%s' --graphics blocks --trace '%s'\r"
                 % (QVMOUSE.encode(), trace.encode()))
        wait_until("qvmouse started", lambda: child_of(shell) is not None)
        program = child_of(shell)
        edit_one_cell(master, trace)
        os.close(master)
        wait_gone([shell, program])
        kept = kept_files(folder)
        if len(kept) != run:
            fail("run %d: the shape was lost; kept files: %s" % (run, kept))
        name = kept_name(run)
        if name not in kept or not same_as_reference(folder, name):
            fail("run %d: %s is not what a save writes; kept files: %s" % (run, name, kept))


def pair_statuses_and_errors(folder, first, second, gap_ms, on_terminal):
    work = os.path.dirname(folder)
    trace = os.path.join(work, "trace")
    errors = os.path.join(work, "stderr")
    for stale in (trace, errors):
        if os.path.exists(stale):
            os.unlink(stale)
    argv = [QVMOUSE, "--trace", trace]
    env = program_env(work)
    if on_terminal:
        shell = ["bash", "--norc", "--noprofile", "-c",
                 'exec "$@" --graphics blocks 2>"%s"' % errors, "qvmouse"] + argv
        pid, master = open_terminal(shell, folder, env)
        edit_one_cell(master, trace)
    else:
        keys = 'F10 WAIT "Cursor shape" SPACE PAUSE 30000'
        with open(errors, "wb") as err, open(os.devnull, "rb") as nothing:
            pid = os.fork()
            if pid == 0:
                os.chdir(folder)
                os.dup2(nothing.fileno(), 0)
                os.dup2(err.fileno(), 2)
                os.execvpe(QVMOUSE, argv + ["--headless", "--keys", keys], env)
        master = None
        wait_until("the cell set", lambda: trace_has(trace, "RECO,L1, 1", "USE,QVOURIS1"))
    os.kill(pid, first)
    start = time.perf_counter()
    while time.perf_counter() - start < gap_ms / 1000.0:
        pass
    os.kill(pid, second)
    deadline = time.monotonic() + BOUND_S
    status = None
    while status is None and time.monotonic() < deadline:
        if master is not None:
            drain(master)
        done, raw = os.waitpid(pid, os.WNOHANG)
        if done == pid:
            status = raw
        else:
            time.sleep(0.01)
    if master is not None:
        os.close(master)
    if status is None:
        os.kill(pid, signal.SIGKILL)
        fail("qvmouse did not end")
    with open(errors, "rb") as handle:
        said = handle.read().decode("utf-8", "replace")
    return status, said


def signal_pairs(folder):
    pairs = [(signal.SIGHUP, signal.SIGHUP), (signal.SIGTERM, signal.SIGHUP),
             (signal.SIGINT, signal.SIGINT)]
    count = 0
    for on_terminal in (False, True):
        for first, second in pairs:
            for gap_ms in (0, 0.5, 2, 20):
                count += 1
                case = "%s then %s %s ms apart%s" % (
                    first.name, second.name, gap_ms, " on a terminal" if on_terminal else "")
                status, said = pair_statuses_and_errors(folder, first, second, gap_ms,
                                                        on_terminal)
                # Two signals pending at once are taken lowest number first: either may be
                # the first the program sees, and its status is the one it ends with.
                expected = {128 + first, 128 + second}
                if not os.WIFEXITED(status) or os.WEXITSTATUS(status) not in expected:
                    fail("%s: ended %s, expected a status of %s; standard error: %s" % (
                        case, describe(status), sorted(expected), said))
                kept = kept_files(folder)
                name = kept_name(count)
                if len(kept) != count or not same_as_reference(folder, name):
                    fail("%s: the shape was not kept as %s; kept files: %s" % (case, name, kept))
                if "the unsaved shape is kept in C:\\%s (" % name not in said:
                    fail("%s: standard error does not name %s: %s" % (case, name, said))


def describe(status):
    if os.WIFSIGNALED(status):
        return "by signal %d" % os.WTERMSIG(status)
    return "with status %d" % os.WEXITSTATUS(status)


def main():
    command, folder = sys.argv[1], os.path.abspath(sys.argv[2])
    if command == "close-terminal":
        close_terminal(folder, int(sys.argv[3]))
    elif command == "signal-pairs":
        signal_pairs(folder)
    else:
        fail("unknown command " + command)
    print("PASS")


if __name__ == "__main__":
    main()
