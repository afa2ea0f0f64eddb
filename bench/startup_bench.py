"""Start-up time and peak memory of Pavolin against a bare QWebEngineView
program, both loading the same local page, alternated over several runs.

usage: startup_bench.py BUILD_DIR [RUNS]"""
import http.server
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time

PAGE = b"<!doctype html><title>bench</title><h1>Hello</h1>" + b"<p>text</p>" * 200


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(PAGE)))
        self.end_headers()
        self.wfile.write(PAGE)

    def log_message(self, *args):
        pass


def descendants(pid):
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            children.setdefault(int(fields[1]), []).append(int(entry))
        except OSError:
            pass
    found, todo = [], [pid]
    while todo:
        current = todo.pop()
        found.append(current)
        todo.extend(children.get(current, []))
    return found


def peak_kib(pids):
    total = 0
    for pid in pids:
        try:
            with open("/proc/%d/status" % pid) as f:
                for line in f:
                    if line.startswith("VmHWM:"):
                        total += int(line.split()[1])
        except OSError:
            pass
    return total


def run(command, url):
    home = tempfile.mkdtemp(prefix="pavolin-bench-")
    env = dict(os.environ, HOME=home, XDG_DATA_HOME=home + "/data", XDG_CACHE_HOME=home + "/cache")
    start = time.perf_counter()
    process = subprocess.Popen(command + [url], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                               env=env, cwd=home)
    line = process.stdout.readline()
    elapsed = time.perf_counter() - start
    # Both programs keep running after the page, so that every process of
    # theirs is still there to be measured; then they are ended alike.
    memory = peak_kib(descendants(process.pid))
    for pid in descendants(process.pid)[1:]:
        try:
            os.kill(pid, 9)
        except OSError:
            pass
    process.kill()
    process.wait(timeout=60)
    subprocess.run(["rm", "-rf", home])
    if not line.startswith(b"loaded 1"):
        sys.exit("%s did not load the page" % command[0])
    return elapsed, memory


def main():
    build = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = "http://127.0.0.1:%d/" % server.server_port
    programs = {"pavolin": [os.path.join(build, "bench", "startup_program")],
                "bare": [os.path.join(build, "bench", "bare_browser")]}
    times = {name: [] for name in programs}
    memory = {name: [] for name in programs}
    run(programs["bare"], url)  # warm the disk cache
    for _ in range(runs):
        for name, command in programs.items():
            elapsed, kib = run(command, url)
            times[name].append(elapsed)
            memory[name].append(kib)
    t = {name: statistics.median(v) for name, v in times.items()}
    m = {name: statistics.median(v) for name, v in memory.items()}
    print("runs: %d each, alternated" % runs)
    print("start to first page: pavolin %.0f ms, bare %.0f ms, ratio %.3f"
          % (t["pavolin"] * 1000, t["bare"] * 1000, t["pavolin"] / t["bare"]))
    print("peak resident memory (all processes): pavolin %.1f MiB, bare %.1f MiB, ratio %.3f"
          % (m["pavolin"] / 1024, m["bare"] / 1024, m["pavolin"] / m["bare"]))
    server.shutdown()


main()
