"""The run as both targets show it: what reaches every kind of standard output, whatever the
arguments, environment and input, and what Ctrl+C does.

The same cases run against the host program and, under wine, against the Windows program.
"""

import contextlib
import glob
import os
import signal
import subprocess
import tempfile
import time
import unittest

from program import (EXPECTED_OUTPUT, EXPECTED_WRITES, REFUSING_OUTPUTS, TIMEOUT_SECONDS, command,
                     refusing_output, run)

NOISY_ARGUMENTS = ["--help", "-v", "--version", "0", "-1", "", " ", "%s%n%x", "\u00fc\u00df\u20ac",
                   "x" * 4000]
NOISY_ENVIRONMENT = {"LC_ALL": "tr_TR.UTF-8", "LANG": "de_DE.UTF-8", "LC_NUMERIC": "fr_FR.UTF-8",
                     "TERM": "dumb", "COLUMNS": "3", "POSIXLY_CORRECT": "1",
                     "WRAPAROUND": "--help", "NOISE": "\x01\x7f%s" * 500}


def noisy_input_file():
    noise = tempfile.TemporaryFile()
    noise.write(bytes(range(256)) * 256)
    noise.seek(0)
    return noise


class StandardOutput(unittest.TestCase):

    def assert_clean_run(self, result):
        self.assertEqual(result.returncode, 0)
        self.assertEqual(result.stderr, b"")

    def test_to_a_file_and_to_a_pipe_under_any_arguments_environment_and_input(self):
        noisy_input = noisy_input_file()
        self.addCleanup(noisy_input.close)
        cases = {
            "no noise": {},
            "arguments": {"arguments": NOISY_ARGUMENTS},
            "environment": {"env": {**os.environ, **NOISY_ENVIRONMENT}},
            "standard input": {"stdin": noisy_input},
        }
        for noise, options in cases.items():
            for destination in ("file", "pipe"):
                with self.subTest(noise=noise, destination=destination):
                    noisy_input.seek(0)
                    self.assertEqual(self.output_to(destination, dict(options)), EXPECTED_OUTPUT)

    def output_to(self, destination, options):
        arguments = options.pop("arguments", [])
        if destination == "pipe":
            result = run(*arguments, stdout=subprocess.PIPE, **options)
            self.assert_clean_run(result)
            return result.stdout
        with tempfile.TemporaryFile() as output:
            self.assert_clean_run(run(*arguments, stdout=output, **options))
            output.seek(0)
            return output.read()

    def test_output_that_takes_nothing_still_ends_the_run_with_status_zero(self):
        for kind in REFUSING_OUTPUTS:
            with self.subTest(kind), refusing_output(kind) as options:
                self.assert_clean_run(run(**options))


class Interrupt(unittest.TestCase):

    def test_ctrl_c_while_blocked_on_a_full_pipe_exits_with_two_and_writes_nothing(self):
        reader, writer = os.pipe()
        self.addCleanup(os.close, reader)
        filler = fill(writer)
        process = subprocess.Popen(command(), stdin=subprocess.DEVNULL, stdout=writer,
                                   stderr=subprocess.PIPE)
        os.close(writer)
        wait_until_blocked_in_write(process.pid)
        process.send_signal(signal.SIGINT)
        self.assertEqual(process.wait(timeout=TIMEOUT_SECONDS), 2)
        self.assertEqual(process.stderr.read(), b"")
        process.stderr.close()
        self.assertEqual(drain(reader), filler)


def fill(writer):
    """Fills the pipe to the last byte; returns what it holds."""
    os.set_blocking(writer, False)
    held = b""
    for chunk in (b"x" * 4096, b"x"):
        while True:
            try:
                held += chunk[:os.write(writer, chunk)]
            except BlockingIOError:
                break
    os.set_blocking(writer, True)
    return held


# write(2) is system call 1 for an x86-64 process and 4 for an i386 one, such as wine's.
WRITE_SYSCALLS = ("1", "4")


def wait_until_blocked_in_write(pid):
    """Waits until a thread of the process sits in write(2) with the first line's length."""
    first_line_length = hex(len(EXPECTED_WRITES[0]))
    deadline = time.monotonic() + TIMEOUT_SECONDS
    while time.monotonic() < deadline:
        for task in glob.glob(f"/proc/{pid}/task/*/syscall"):
            with contextlib.suppress(OSError), open(task) as syscall:
                number, *arguments = syscall.read().split()
                if number in WRITE_SYSCALLS and arguments[2:3] == [first_line_length]:
                    return
        time.sleep(0.01)
    raise AssertionError("the program never blocked writing its first line")


def drain(reader):
    received = b""
    while chunk := os.read(reader, 65536):
        received += chunk
    return received


if __name__ == "__main__":
    unittest.main()
