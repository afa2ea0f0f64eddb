#!/usr/bin/env python3
"""The parental password of a build, checked without its text in any file of the build.

  parental_password.py check PROBE default|own
      The password the build was configured with opens the program's check and near misses
      don't; a setting made by scripts/password-hash opens it for its own text alone.
  parental_password.py sweep ROOT
      Fails when the password's text stands in a file under ROOT that git ignores: the build
      folders and whatever else was generated there.

The default password is the README's. A build with its own password is checked with the text
that PAVOLIN_PARENTAL_PASSWORD holds in the environment, which CTest writes nowhere; without it,
check reports the test as skipped.
"""
import mmap
import os
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.dont_write_bytecode = True  # no __pycache__ beside the sources
sys.path.insert(0, os.path.join(ROOT, "cmake"))
from gen_build_settings import parse_password_hash  # noqa: E402

DEFAULT_PASSWORD = "qjxvbzk"
SKIPPED = 77
failures = []


def expect(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED: " + what)


def near_misses(text):
    """Texts one slip away from the password, each with a name that doesn't give the text away."""
    misses = [("letter %d changed" % (i + 1),
               text[:i] + chr((ord(text[i]) - ord("a") + 1) % 26 + ord("a")) + text[i + 1:])
              for i in range(len(text))]
    return misses + [("first letter in capitals", text[0].upper() + text[1:]),
                     ("a blank before", " " + text), ("a blank after", text + " "),
                     ("last letter missing", text[:-1]), ("last letter twice", text + text[-1]),
                     ("empty", "")]


def probe(program, stored, candidates):
    """The check's answer for each candidate, from the real check in the built program."""
    run = subprocess.run([program] + stored, input="".join(c + "\n" for c in candidates),
                         capture_output=True, text=True, timeout=60)
    answers = run.stdout.split()
    if run.returncode != 0 or len(answers) != len(candidates):
        sys.exit("the probe failed: %s" % run.stderr.strip())
    return [a == "1" for a in answers]


def expect_only(program, stored, text, whose):
    misses = near_misses(text)
    answers = probe(program, stored, [text] + [m for _, m in misses])
    expect(answers[0], "%s: the password is refused" % whose)
    for (name, _), taken in zip(misses, answers[1:]):
        expect(not taken, "%s: a near miss (%s) is taken" % (whose, name))


def make_setting(text):
    run = subprocess.run([os.path.join(ROOT, "scripts", "password-hash")], input=text + "\n",
                         capture_output=True, text=True, timeout=60)
    return run.returncode, run.stdout.strip()


def check(program, which):
    if which == "default":
        text = DEFAULT_PASSWORD
    else:
        text = os.environ.get("PAVOLIN_PARENTAL_PASSWORD", "")
        if not text:
            print("This build has its own parental password: set PAVOLIN_PARENTAL_PASSWORD in the "
                  "environment to check it.")
            sys.exit(SKIPPED)
    expect_only(program, [], text, "the configured setting")

    status, setting = make_setting("pavolin")
    expect(status == 0, "scripts/password-hash refused a good password")
    if status == 0:
        iterations, salt, digest = parse_password_hash(setting)
        expect_only(program, [salt, digest, str(iterations)], "pavolin", "a made setting")
        expect(make_setting("pavolin")[1] != setting, "two settings of one password are alike")
    for bad in ["Pavolin", "pavoli", "pavolinn", "pavo in", ""]:
        status, setting = make_setting(bad)
        expect(status != 0 and setting == "", "scripts/password-hash took a password of %d "
               "characters that is not 7 lower-case letters" % len(bad))
    if failures:
        sys.exit(1)
    print("the configured password and a made one are taken; their near misses are refused")


def generated_files(root):
    """Files under root that git ignores; without git, all files of root's build* folders."""
    listing = subprocess.run(["git", "-C", root, "ls-files", "-z", "--others", "--ignored",
                              "--exclude-standard"], capture_output=True)
    if listing.returncode == 0:
        return [os.path.join(root, p) for p in listing.stdout.decode().split("\0") if p]
    files = []
    for top in os.listdir(root):
        if top.startswith("build"):
            for folder, _, names in os.walk(os.path.join(root, top)):
                files += [os.path.join(folder, n) for n in names]
    return files


def sweep(root):
    texts = [DEFAULT_PASSWORD]
    if os.environ.get("PAVOLIN_PARENTAL_PASSWORD"):
        texts.append(os.environ["PAVOLIN_PARENTAL_PASSWORD"])
    # The text as it is and as generators tend to write it: UTF-16, hex, C escapes.
    forms = set()
    for text in texts:
        raw = text.encode("utf-8")
        for digits in ("%02x", "%02X"):
            forms |= {raw, text.encode("utf-16-le"), "".join(digits % b for b in raw).encode(),
                      "".join("\\x" + digits % b for b in raw).encode()}
    searched = size = 0
    caches = 0
    for path in generated_files(root):
        if os.path.islink(path) or not os.path.isfile(path):
            continue
        searched += 1
        caches += os.path.basename(path) == "CMakeCache.txt"
        with open(path, "rb") as f:
            length = os.fstat(f.fileno()).st_size
            size += length
            if length == 0:
                continue
            with mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ) as data:
                expect(all(data.find(form) < 0 for form in forms),
                       "the parental password's text stands in " + os.path.relpath(path, root))
    expect(caches > 0, "no build folder under " + root)
    if failures:
        sys.exit(1)
    print("no parental password text in %d generated files (%d MB) under %s"
          % (searched, size >> 20, root))


def main(args):
    if len(args) == 3 and args[0] == "check" and args[2] in ("default", "own"):
        check(args[1], args[2])
    elif len(args) == 2 and args[0] == "sweep":
        sweep(os.path.abspath(args[1]))
    else:
        sys.exit(__doc__)


main(sys.argv[1:])
