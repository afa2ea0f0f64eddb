#!/usr/bin/env python3
"""Build settings that break their form stop the configure of the real project with a message
that names the setting; good ones reach the generated source whole.

  build_settings_test.py CMAKE SOURCE_DIR PASSWORD_PROBE
"""
import os
import re
import subprocess
import sys
import tempfile
import unittest

CMAKE, SOURCE, PROBE = sys.argv[1:4]
sys.dont_write_bytecode = True  # no __pycache__ beside the sources
sys.path.insert(0, os.path.join(SOURCE, "cmake"))
import gen_build_settings  # noqa: E402

TOKENS = ["%032x" % (0x0123456789abcdef * n) for n in range(1, 8)]
GOOD = {
    "PAVOLIN_PARENTAL_PASSWORD_HASH":
        "pbkdf2-sha256:1000:00112233445566778899aabbccddeeff:" + "ab" * 32,
    "PAVOLIN_PLATFORM_ACCOUNT_NUMBER": "0123456789",
    "PAVOLIN_PAGE_TOKENS": ";".join(TOKENS),
}


class ConfigureTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory(prefix="pavolin-settings-")
        cls.build = cls.folder.name

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def configure(self, settings):
        """Configures with every checked setting given, so none is left over from a case before."""
        args = [CMAKE, "-S", SOURCE, "-B", self.build, "-G", "Ninja"]
        args += ["-D%s=%s" % item for item in settings.items()]
        run = subprocess.run(args, capture_output=True, text=True, timeout=240)
        # CMake wraps its messages; the test reads them as one line.
        return run.returncode, " ".join(run.stderr.split()), run.stdout

    def cache(self):
        with open(os.path.join(self.build, "CMakeCache.txt"), encoding="utf-8") as f:
            return f.read()

    def test_a_wrong_setting_stops_the_configure(self):
        tokens = list(TOKENS)
        cases = [
            ("PAVOLIN_PLATFORM_ACCOUNT_NUMBER", "123456789"),
            ("PAVOLIN_PLATFORM_ACCOUNT_NUMBER", "12345678901"),
            ("PAVOLIN_PLATFORM_ACCOUNT_NUMBER", "12345abcde"),
            ("PAVOLIN_PLATFORM_ACCOUNT_NUMBER", " 123456789"),
            ("PAVOLIN_PLATFORM_ACCOUNT_NUMBER", "１２３４５６７８９０"),  # full-width digits
            ("PAVOLIN_PAGE_TOKENS", ";".join(tokens[:6])),
            ("PAVOLIN_PAGE_TOKENS", ";".join(tokens + [tokens[0][::-1]])),
            ("PAVOLIN_PAGE_TOKENS", ";".join(tokens) + ";"),
            ("PAVOLIN_PAGE_TOKENS", ";".join(tokens[:3] + [""] + tokens[4:])),
            ("PAVOLIN_PAGE_TOKENS", ";".join(tokens[:6] + [tokens[6].upper()])),
            ("PAVOLIN_PAGE_TOKENS", ";".join(tokens[:6] + [tokens[6][:31]])),
            ("PAVOLIN_PAGE_TOKENS", ";".join(tokens[:6] + [tokens[6] + "0"])),
            ("PAVOLIN_PAGE_TOKENS", ";".join(tokens[:6] + [tokens[6][:31] + "g"])),
            ("PAVOLIN_PAGE_TOKENS", ";".join(tokens[:6] + [tokens[1]])),
            ("PAVOLIN_PARENTAL_PASSWORD_HASH", "abcdefg"),
            ("PAVOLIN_PARENTAL_PASSWORD_HASH", GOOD["PAVOLIN_PARENTAL_PASSWORD_HASH"].upper()),
            ("PAVOLIN_PARENTAL_PASSWORD_HASH", GOOD["PAVOLIN_PARENTAL_PASSWORD_HASH"][:-2]),
            ("PAVOLIN_PARENTAL_PASSWORD_HASH",
             GOOD["PAVOLIN_PARENTAL_PASSWORD_HASH"].replace(":1000:", ":0:")),
        ]
        for name, value in cases:
            with self.subTest(setting=name, value=value):
                status, errors, output = self.configure(dict(GOOD, **{name: value}))
                self.assertNotEqual(status, 0)
                self.assertRegex(errors, re.escape(name) + ".* must ")
                self.assertNotIn("Configuring done", output)

    def test_a_password_in_clear_leaves_only_its_hash_in_the_cache(self):
        settings = dict(GOOD, PAVOLIN_PARENTAL_PASSWORD="Mxkqzrw")
        status, errors, _ = self.configure(settings)
        self.assertNotEqual(status, 0)
        self.assertIn("PAVOLIN_PARENTAL_PASSWORD: the parental password must be", errors)
        self.assertFalse("Mxkqzrw" in self.cache(), "the refused text stands in the cache")

        # A good one is hashed before a wrong learning setting stops the configure.
        del settings["PAVOLIN_PARENTAL_PASSWORD_HASH"]
        settings.update(PAVOLIN_PARENTAL_PASSWORD="mxkqzrw", PAVOLIN_PLATFORM_ACCOUNT_NUMBER="1")
        status, errors, _ = self.configure(settings)
        self.assertNotEqual(status, 0)
        self.assertIn("PAVOLIN_PLATFORM_ACCOUNT_NUMBER", errors)
        cache = self.cache()
        self.assertFalse("mxkqzrw" in cache, "the clear text stands in the cache")
        setting = re.search(r"^PAVOLIN_PARENTAL_PASSWORD_HASH:STRING=(.*)$", cache, re.M).group(1)
        iterations, salt, digest = gen_build_settings.parse_password_hash(setting)
        answers = subprocess.run([PROBE, salt, digest, str(iterations)], input="mxkqzrw\nmxkqzrx\n",
                                 capture_output=True, text=True, timeout=60).stdout.split()
        self.assertEqual(answers, ["1", "0"])


class GeneratedSourceTest(unittest.TestCase):
    def generate(self, settings):
        with tempfile.TemporaryDirectory() as folder:
            out = os.path.join(folder, "build_settings.cpp")
            run = subprocess.run(
                [sys.executable, os.path.join(SOURCE, "cmake", "gen_build_settings.py"), "generate",
                 out, settings["PAVOLIN_PARENTAL_PASSWORD_HASH"], "smtp.example.test",
                 "makers@example.test", "secret", settings["PAVOLIN_PLATFORM_ACCOUNT_NUMBER"],
                 settings["PAVOLIN_PAGE_TOKENS"]], capture_output=True, text=True)
            self.assertEqual(run.returncode, 0, run.stderr)
            with open(out, encoding="utf-8") as f:
                source = f.read()
        # Every text of the source, in order.
        return [bytes.fromhex(s.replace("\\x", "")).decode() for s in
                re.findall(r'"((?:\\x[0-9a-f]{2})*)"', source.split("settings{", 1)[1])]

    def test_good_settings_reach_the_program_whole_and_in_page_order(self):
        texts = self.generate(GOOD)
        self.assertEqual(texts[-8:], [GOOD["PAVOLIN_PLATFORM_ACCOUNT_NUMBER"]] + TOKENS)

    def test_empty_learning_settings_stay_empty(self):
        texts = self.generate(dict(GOOD, PAVOLIN_PLATFORM_ACCOUNT_NUMBER="", PAVOLIN_PAGE_TOKENS=""))
        self.assertEqual(texts[-8:], [""] * 8)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
