#!/usr/bin/env python3
"""Runs the start-up probe under wine and prints the wall time it saw, the processor time of the
program it started and that of wine's helpers started along with it, in milliseconds to the
microsecond:

    process_tree_cpu.py WINE PROBE.exe PROGRAM.exe [ARGUMENTS...]

Wine counts a process's time in steps of 10 ms; the kernel counts it to the nanosecond. Wine
starts a program in a process that leaves its parent at once, so this script makes itself the
one to inherit it (a child subreaper): every process of the tree comes back to it when it ends,
with the processor time the kernel counted for it (wait4), and is named by its process name. The
probe ends the program as soon as its window waits for input, so the program's time is its time
to that moment. The probe's own time is not counted; the helpers' (each process wine starts a
desktop program for, explorer.exe, checking the desktop is there) is printed apart.
"""
import ctypes
import os
import subprocess
import sys
import time

PR_SET_CHILD_SUBREAPER = 36


def reap(probe_pid, program_name):
    """Every process of the tree as it ends: the program's and the helpers' times in seconds."""
    program = helpers = 0.0
    probe_ended = False
    deadline = time.monotonic() + 60
    while True:
        try:
            ended = os.waitid(os.P_ALL, 0, os.WEXITED | os.WNOHANG | os.WNOWAIT)
        except ChildProcessError:
            return probe_ended, program, helpers
        if ended is None:
            if time.monotonic() > deadline:
                sys.exit("the program's processes did not end within a minute")
            time.sleep(0.01)
            continue
        # Named while it is still there to be named (the kernel keeps 15 characters).
        with open(f"/proc/{ended.si_pid}/comm") as comm:
            name = comm.read().strip()
        pid, _, usage = os.wait4(ended.si_pid, 0)
        seconds = usage.ru_utime + usage.ru_stime
        if pid == probe_pid:
            probe_ended = True
        elif name == program_name[:15]:
            program += seconds
        else:
            helpers += seconds


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        sys.exit("cannot inherit the processes wine starts")
    probe = subprocess.Popen(sys.argv[1:], stdout=subprocess.PIPE, stdin=subprocess.DEVNULL)
    line = probe.stdout.readline().decode(errors="replace").strip()
    probe_ended, program, helpers = reap(probe.pid, os.path.basename(sys.argv[3]))
    probe.returncode = 0  # taken by reap
    if not probe_ended or line in ("", "timeout") or program == 0:
        print("timeout")
        return 1
    print(f"{line.split()[0]} {program * 1000:.3f} {helpers * 1000:.3f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
