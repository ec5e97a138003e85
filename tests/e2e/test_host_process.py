"""The host program as a process: its system calls, failing writes and a terminal."""

import os
import re
import subprocess
import tempfile
import tty
import unittest

from program import (EXPECTED_OUTPUT, EXPECTED_WRITES, REFUSING_OUTPUTS, TIMEOUT_SECONDS, command,
                     read_until_hang_up, refusing_output, run)

# Set for the lean release build only: sanitizers and the dynamic loader add system calls.
SYSCALL_CEILING = os.environ.get("WRAPAROUND_SYSCALL_CEILING")

TRACE_LINE = re.compile(
    r"^(?P<name>\w+)\((?P<arguments>.*)\)\s+= (?P<result>-?\d+|\?)(?: (?P<error>E\w+))?")
WRITE_ARGUMENTS = re.compile(r'^(?P<descriptor>\d+), "(?P<data>(?:\\x[0-9a-f]{2})*)", \d+$')


def traced(**popen_options):
    """Runs the program under strace; returns the run and its system calls, in order."""
    # LeakSanitizer, in the sanitizer build, cannot run under ptrace.
    environment = {**os.environ, "ASAN_OPTIONS": "detect_leaks=0"}
    with tempfile.NamedTemporaryFile(mode="r") as trace:
        result = run(wrapper=("strace", "-qq", "-xx", "-s", "4096", "-o", trace.name),
                     env=environment, **popen_options)
        calls = [TRACE_LINE.match(line) for line in trace if not line.startswith(("+++", "---"))]
    return result, calls


def writes(calls):
    """(descriptor, bytes asked to write, result, error name) for each write call."""
    found = []
    for call in calls:
        if call["name"] == "write":
            arguments = WRITE_ARGUMENTS.match(call["arguments"])
            data = bytes.fromhex(arguments["data"].replace("\\x", ""))
            found.append((int(arguments["descriptor"]), data, int(call["result"]), call["error"]))
    return found


def standard_stream_writes(calls):
    """The writes to standard output and error; sanitizers write to pipes of their own."""
    return [write for write in writes(calls) if write[0] in (1, 2)]


class SystemCalls(unittest.TestCase):

    def test_each_line_is_one_write_of_the_whole_line(self):
        with open(os.devnull, "wb") as sink:
            result, calls = traced(stdout=sink)
        self.assertEqual(result.returncode, 0)
        self.assertEqual(standard_stream_writes(calls),
                         [(1, line, len(line), None) for line in EXPECTED_WRITES])
        self.assertNotIn(None, calls, "every trace line parsed")
        if SYSCALL_CEILING:
            self.assertEqual(len(writes(calls)), 2, "no write of anything else")
            self.assertLessEqual(len(calls), int(SYSCALL_CEILING), [call[0] for call in calls])

    def test_failed_writes_change_neither_the_second_line_nor_the_exit_status(self):
        errors = {"closed": "EBADF", "full device": "ENOSPC", "pipe without reader": "EPIPE"}
        for kind in REFUSING_OUTPUTS:
            with self.subTest(kind), refusing_output(kind) as options:
                result, calls = traced(**options)
                self.assertEqual(result.returncode, 0)
                self.assertEqual(standard_stream_writes(calls),
                                 [(1, line, -1, errors[kind]) for line in EXPECTED_WRITES])


class Terminal(unittest.TestCase):

    def test_a_terminal_gets_the_bytes_unchanged(self):
        controller, terminal = os.openpty()
        self.addCleanup(os.close, controller)
        tty.setraw(terminal)  # so that the terminal adds no carriage return of its own
        process = subprocess.Popen(command(), stdin=terminal, stdout=terminal,
                                   stderr=subprocess.PIPE)
        os.close(terminal)
        screen = read_until_hang_up(controller)
        self.assertEqual(process.wait(timeout=TIMEOUT_SECONDS), 0)
        self.assertEqual(process.stderr.read(), b"")
        process.stderr.close()
        self.assertEqual(screen, EXPECTED_OUTPUT)


if __name__ == "__main__":
    unittest.main()
