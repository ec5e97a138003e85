"""What reaches standard output, for every kind of standard output both targets have.

The same table runs against the host program and, under wine, against the Windows program.
"""

import os
import subprocess
import tempfile
import unittest

from program import EXPECTED_OUTPUT, close_standard_output, run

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

    def test_closed_standard_output_still_ends_with_status_zero(self):
        self.assert_clean_run(run(preexec_fn=close_standard_output))


if __name__ == "__main__":
    unittest.main()
