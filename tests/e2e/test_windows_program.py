"""The Windows program under wine: its console output, its own write calls, and its file."""

import os
import re
import subprocess
import tempfile
import unittest

from program import (EXPECTED_OUTPUT, EXPECTED_WRITES, LAUNCHER, PROGRAM, REFUSING_OUTPUTS,
                     TIMEOUT_SECONDS, command, read_until_hang_up, refusing_output, run)

OBJDUMP = "i686-w64-mingw32-objdump"
SYSTEM_DLLS = {"kernel32.dll", "msvcrt.dll"}

# Terminal control sequences that wine's console host wraps around what it shows.
CONTROL_SEQUENCE = re.compile(
    rb"\x1b\[[0-?]*[ -/]*[@-~]"  # CSI: cursor, colours, modes
    rb"|\x1b\][^\x07\x1b]*(?:\x07|\x1b\\)"  # OSC: window title
    rb"|\x1b[=>]")  # keypad modes


def headers():
    return subprocess.run([OBJDUMP, "-p", PROGRAM], capture_output=True, text=True,
                          check=True).stdout


def image_range():
    """Addresses of the program's own image, where its own calls return to."""
    fields = dict(re.findall(r"^(ImageBase|SizeOfImage)\s+([0-9a-fA-F]+)$", headers(), re.M))
    base = int(fields["ImageBase"], 16)
    return range(base, base + int(fields["SizeOfImage"], 16))


def on_console(**popen_options):
    """Runs the program with a pseudo-terminal as its standard output, which wine turns into a
    console; returns the run and all that reached the terminal."""
    controller, terminal = os.openpty()
    try:
        process = subprocess.Popen(command(), stdin=subprocess.DEVNULL, stdout=terminal,
                                   **{"stderr": subprocess.PIPE, **popen_options})
    finally:
        os.close(terminal)
    try:
        shown = read_until_hang_up(controller)
    finally:
        os.close(controller)
    _, errors = process.communicate(timeout=TIMEOUT_SECONDS)
    return process.returncode, errors, shown


# One traced call: the function, its arguments as numbers.
CALL = re.compile(r"^(?P<process>[0-9a-f]{4}):[0-9a-f]{4}:Call KERNEL32\.(?P<function>\w+)"
                  r"\((?P<arguments>[0-9a-f,]*)\) ret=(?P<return_address>[0-9a-f]{8})$")


def own_write_calls(trace):
    """(function, length asked for) of each WriteFile and WriteConsoleW call that the program
    made itself: from its own process, returning into its own image. Wine's helper processes
    write too, and load at the same address."""
    name = os.path.basename(PROGRAM).lower()
    loaded = re.compile(r'^([0-9a-f]{4}):[0-9a-f]{4}:trace:loaddll:\w+ Loaded L"[^"]*\\' +
                        re.escape(name) + '" at ', re.I)
    image = image_range()
    own_processes = set()
    calls = []
    for line in trace.splitlines():
        if loaded_here := loaded.match(line):
            own_processes.add(loaded_here[1])
        elif (call := CALL.match(line)) and call["process"] in own_processes:
            if (call["function"] in ("WriteFile", "WriteConsoleW")
                    and int(call["return_address"], 16) in image):
                calls.append((call["function"], int(call["arguments"].split(",")[2], 16)))
    return calls


RELAY = {**os.environ, "WINEDEBUG": "+pid,+relay,+loaddll"}
FILE_WRITES = [("WriteFile", len(line)) for line in EXPECTED_WRITES]


class Console(unittest.TestCase):

    def test_the_console_shows_the_two_lines_as_19_characters(self):
        status, errors, shown = on_console()
        self.assertEqual(status, 0)
        self.assertEqual(errors, b"")
        text = CONTROL_SEQUENCE.sub(b"", shown).replace(b"\r", b"")
        self.assertEqual(text, EXPECTED_OUTPUT)
        self.assertEqual(len(text.decode("ascii")), 19)


class OwnWriteCalls(unittest.TestCase):

    def test_a_file_gets_one_write_file_call_per_line(self):
        with tempfile.TemporaryFile() as output:
            result = run(stdout=output, env=RELAY)
            output.seek(0)
            self.assertEqual(output.read(), EXPECTED_OUTPUT)
        self.assertEqual(result.returncode, 0)
        self.assertEqual(own_write_calls(result.stderr.decode(errors="replace")), FILE_WRITES)

    def test_a_console_gets_one_write_console_call_per_line(self):
        with tempfile.TemporaryFile() as trace:
            status, _, _ = on_console(stderr=trace, env=RELAY)
            trace.seek(0)
            calls = own_write_calls(trace.read().decode(errors="replace"))
        self.assertEqual(status, 0)
        self.assertEqual(calls, [("WriteConsoleW", len(line)) for line in EXPECTED_WRITES])

    def test_output_that_takes_nothing_still_gets_both_lines_tried(self):
        for kind in REFUSING_OUTPUTS:
            with self.subTest(kind), refusing_output(kind) as options:
                result = run(env=RELAY, **options)
                self.assertEqual(result.returncode, 0)
                self.assertEqual(own_write_calls(result.stderr.decode(errors="replace")),
                                 FILE_WRITES)


class NoStandardOutputHandle(unittest.TestCase):
    """A program started with no standard output handle at all, which only another Windows
    program can arrange."""

    def test_nothing_is_written_and_the_run_ends_with_status_zero(self):
        launcher = os.environ["RUN_WITHOUT_STANDARD_OUTPUT"]
        windows_path = "Z:" + os.path.abspath(PROGRAM).replace("/", "\\")
        for handle in ("null", "invalid"):
            with self.subTest(handle):
                result = subprocess.run([*LAUNCHER, launcher, windows_path, handle], env=RELAY,
                                        stdin=subprocess.DEVNULL, capture_output=True,
                                        timeout=TIMEOUT_SECONDS, check=False)
                self.assertEqual(result.returncode, 0)
                self.assertEqual(result.stdout, b"")
                trace = result.stderr.decode(errors="replace")
                self.assertIn("wraparound", trace.lower(), "the program ran")
                self.assertEqual(own_write_calls(trace), [])


class ProgramFile(unittest.TestCase):

    def test_a_32_bit_console_program_that_needs_only_system_dlls(self):
        text = headers()
        self.assertIn("file format pei-i386", text)
        self.assertRegex(text, r"(?m)^Magic\s+010b\s+\(PE32\)$")
        self.assertRegex(text, r"(?m)^Subsystem\s+00000003\s+\(Windows CUI\)$")
        imports = {name.lower() for name in re.findall(r"DLL Name: (\S+)", text)}
        self.assertTrue(imports, "has an import table")
        self.assertLessEqual(imports, SYSTEM_DLLS)


if __name__ == "__main__":
    unittest.main()
