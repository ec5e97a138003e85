"""Runs the program under test as a real process.

WRAPAROUND_PROGRAM names the built program; WRAPAROUND_LAUNCHER, when set, is the command that
runs it (wine for the Windows build).
"""

import contextlib
import errno
import os
import shlex
import subprocess

# 255 0 1, then 127 -128 1, each line ended by a lone line feed.
EXPECTED_OUTPUT = bytes.fromhex("32 35 35 20 30 20 31 0A 31 32 37 20 2D 31 32 38 20 31 0A")
EXPECTED_WRITES = [b"255 0 1\n", b"127 -128 1\n"]

PROGRAM = os.environ["WRAPAROUND_PROGRAM"]
LAUNCHER = shlex.split(os.environ.get("WRAPAROUND_LAUNCHER", ""))

# Long enough for a process that hangs to fail the test instead of the run.
TIMEOUT_SECONDS = 60


def command(*arguments, wrapper=()):
    return [*wrapper, *LAUNCHER, PROGRAM, *arguments]


def run(*arguments, wrapper=(), **popen_options):
    """Runs the program to its end, capturing standard error; stdin is empty unless given."""
    popen_options.setdefault("stdin", subprocess.DEVNULL)
    return subprocess.run(command(*arguments, wrapper=wrapper), stderr=subprocess.PIPE,
                          timeout=TIMEOUT_SECONDS, check=False, **popen_options)


def close_standard_output():
    """For preexec_fn: the child starts with no descriptor 1 at all."""
    os.close(1)


# Kinds of standard output that take no bytes at all.
REFUSING_OUTPUTS = ("closed", "full device", "pipe without reader")


@contextlib.contextmanager
def refusing_output(kind):
    """Popen options that give the program a standard output of that kind."""
    if kind == "closed":
        yield {"preexec_fn": close_standard_output}
        return
    if kind == "full device":
        descriptor = os.open("/dev/full", os.O_WRONLY)
    else:
        reader, descriptor = os.pipe()
        os.close(reader)
    try:
        yield {"stdout": descriptor}
    finally:
        os.close(descriptor)


def read_until_hang_up(controller):
    """All that reaches a pseudo-terminal until its last writer has gone."""
    received = b""
    while True:
        try:
            chunk = os.read(controller, 4096)
        except OSError as error:  # EIO once the last writer has gone
            if error.errno != errno.EIO:
                raise
            return received
        if not chunk:
            return received
        received += chunk
