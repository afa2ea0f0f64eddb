"""Starts pavolin from temporary copies of its folder, waits for the main
window, closes it as a user would and checks the exit status and the skin
engine library next to the program: written into an empty folder; in a folder
that other users may write, whatever another user put under its name is left
as it is and never run; and where the program can't tell its folder, nothing
is written anywhere. A normal start prints nothing on the terminal."""
import ctypes
import functools
import os
import stat
import shutil
import subprocess
import sys
import tempfile
import time

TITLE = "Pavolin（测试版）"


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5),
                ("pad", ctypes.c_long * 12)]


class X11:
    def __init__(self):
        self.x = ctypes.cdll.LoadLibrary("libX11.so.6")
        x = self.x
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                 ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                 ctypes.POINTER(ctypes.c_uint)]
        x.XGetWindowProperty.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
            ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ubyte))]
        x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                 ctypes.c_void_p]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XFree.argtypes = [ctypes.c_void_p]
        # Windows of other programs may vanish while we look at them; the
        # default handler would end this script on the first such error.
        handler_type = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
        self.ignore_errors = handler_type(lambda display, event: 0)
        x.XSetErrorHandler.argtypes = [handler_type]
        x.XSetErrorHandler(self.ignore_errors)
        self.display = x.XOpenDisplay(None)
        if not self.display:
            sys.exit("no X display")
        self.root = x.XDefaultRootWindow(self.display)
        self.net_wm_name = x.XInternAtom(self.display, b"_NET_WM_NAME", 0)
        self.net_wm_pid = x.XInternAtom(self.display, b"_NET_WM_PID", 0)

    def property(self, window, atom):
        actual_type, actual_format = ctypes.c_ulong(), ctypes.c_int()
        count, after = ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.POINTER(ctypes.c_ubyte)()
        status = self.x.XGetWindowProperty(self.display, window, atom, 0, 1024, 0, 0,
                                           ctypes.byref(actual_type), ctypes.byref(actual_format),
                                           ctypes.byref(count), ctypes.byref(after),
                                           ctypes.byref(data))
        if status != 0 or not data:
            return None, 0
        if actual_format.value == 32:  # Xlib hands 32-bit items over as longs
            value = ctypes.cast(data, ctypes.POINTER(ctypes.c_long))[:count.value]
        else:
            value = bytes(data[:count.value])
        self.x.XFree(data)
        return value, actual_format.value

    def name(self, window):
        value, _ = self.property(window, self.net_wm_name)
        return value.decode("utf-8", "replace") if isinstance(value, bytes) else ""

    def pid(self, window):
        value, size = self.property(window, self.net_wm_pid)
        return value[0] if size == 32 and value else None

    # Other tests on the same display show windows of the same title: only
    # the one of our own process counts.
    def find(self, window, title, pid):
        if self.name(window) == title and self.pid(window) == pid:
            return window
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.x.XQueryTree(self.display, window, ctypes.byref(root), ctypes.byref(parent),
                                 ctypes.byref(children), ctypes.byref(count)):
            return None
        found = None
        for i in range(count.value):
            found = self.find(children[i], title, pid)
            if found:
                break
        if children:
            self.x.XFree(children)
        return found

    def close(self, window):
        protocols = self.x.XInternAtom(self.display, b"WM_PROTOCOLS", 0)
        delete = self.x.XInternAtom(self.display, b"WM_DELETE_WINDOW", 0)
        event = ClientMessage()
        event.type = 33  # ClientMessage
        event.window = window
        event.message_type = protocols
        event.format = 32
        event.data[0] = delete
        self.x.XSendEvent(self.display, window, 0, 0, ctypes.byref(event))
        self.x.XFlush(self.display)


OTHER_USER = 65534
LIBRARY = "SkinH_EL.dll"
HIDDEN_MARK = b"0x2\0"


def plant_copy(planted, path, owner, mode):
    shutil.copyfile(planted, path)
    os.chown(path, owner, owner)
    os.chmod(path, mode)


def plant_link(planted, path):
    target = os.path.join(os.path.dirname(path), "elsewhere.so")
    plant_copy(planted, target, OTHER_USER, 0o755)
    os.symlink(target, path)
    os.lchown(path, OTHER_USER, OTHER_USER)




# What lies under the library's name before the start, and whether the
# program may run it. None: nothing, so the program writes its own.
CASES = [
    ("an empty folder", None, False),
    ("another user's library", lambda planted, path: plant_copy(planted, path, OTHER_USER, 0o755),
     False),
    ("a link to another user's library", plant_link, False),
    # Ours and only ours to write: that they are no files alone keeps them out.
    ("a FIFO", lambda planted, path: os.mkfifo(path, 0o644), False),
    ("a folder", lambda planted, path: os.mkdir(path, 0o755), False),
    ("the device /dev/zero", lambda planted, path: os.mknod(path, stat.S_IFCHR | 0o644,
                                                             os.makedev(1, 5)), False),
    ("root's library that only root may write",
     lambda planted, path: plant_copy(planted, path, 0, 0o755), True),
]


def describe(path):
    """All that touching a name could change, read without opening it."""
    try:
        info = os.lstat(path)
    except FileNotFoundError:
        return "missing"
    try:
        mark = os.getxattr(path, "user.DOSATTRIB", follow_symlinks=False)
    except OSError:
        mark = None
    return (info.st_ino, info.st_mode, info.st_uid, info.st_nlink, info.st_size,
            info.st_mtime_ns, mark)


def run_and_close(x11, process):
    """Closes the program's main window once it shows; None, or what went wrong."""
    window = None
    deadline = time.time() + 60
    while window is None and time.time() < deadline and process.poll() is None:
        window = x11.find(x11.root, TITLE, process.pid)
        time.sleep(0.2)
    if window is None:
        return "the main window did not appear"
    time.sleep(1)
    x11.close(window)
    try:
        status = process.wait(timeout=30)
    except subprocess.TimeoutExpired:
        return "the program did not end when its main window was closed"
    return None if status == 0 else "exit status %d" % status


def run_once(x11, command, env, cwd="/"):
    """Starts the program and closes its main window: what went wrong (None
    when nothing did), and the lines it printed on standard output and error."""
    with tempfile.TemporaryFile() as output:
        process = subprocess.Popen(command, cwd=cwd, env=env, stdout=output,
                                   stderr=subprocess.STDOUT)
        try:
            problem = run_and_close(x11, process)
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
        output.seek(0)
        printed = output.read().decode("utf-8", "replace").splitlines()
    return problem, printed


# What a start prints only because of a setting of the test's surroundings:
# root needs Chromium's sandbox off, which Qt WebEngine says, and the
# sanitized suite draws without OpenGL, which Qt says.
EXPLAINED = [
    ("QTWEBENGINE_DISABLE_SANDBOX", "Sandboxing disabled by user."),
    ("QT_XCB_GL_INTEGRATION",
     "QXcbIntegration: Cannot create platform OpenGL context, neither GLX nor EGL are enabled"),
    ("QT_XCB_GL_INTEGRATION", "No suitable graphics backend found"),
]


def unexplained(printed, env):
    """The lines of a normal start that the test's surroundings don't explain."""
    allowed = {line for setting, line in EXPLAINED if env.get(setting)}
    return [line for line in printed if line.strip() and line not in allowed]


def check_folder_case(x11, program, planted, plant, may_run, env, work):
    folder = os.path.join(work, "program")
    os.mkdir(folder)
    os.chmod(folder, 0o1777)  # a folder that every user may write
    copy = os.path.join(folder, "pavolin")
    shutil.copy2(program, copy)
    library = os.path.join(folder, LIBRARY)
    marker = os.path.join(work, "ran")
    if plant:
        plant(planted, library)
    before, names = describe(library), sorted(os.listdir(folder))
    problem, printed = run_once(x11, [copy], dict(env, PAVOLIN_PLANTED_MARKER=marker))
    if problem:
        return problem
    if os.path.exists(marker) != may_run:
        return "the planted library ran" if not may_run else "the planted library did not run"
    if plant is None:
        noise = unexplained(printed, env)
        if noise:
            return "a normal start printed:\n    " + "\n    ".join(noise)
        info = os.lstat(library)
        if not stat.S_ISREG(info.st_mode) or stat.S_IMODE(info.st_mode) != 0o644:
            return "%s is not a file of mode 0644" % LIBRARY
        if os.getxattr(library, "user.DOSATTRIB") != HIDDEN_MARK:
            return "%s is not marked hidden" % LIBRARY
        if sorted(os.listdir(folder)) != sorted(names + [LIBRARY]):
            return "the folder holds %s" % sorted(os.listdir(folder))
        return None
    if describe(library) != before:
        return "what lay under the name was changed"
    if sorted(os.listdir(folder)) != names:
        return "the folder holds %s" % sorted(os.listdir(folder))
    return None


def check_unknown_folder(x11, program, env, work):
    """The program's folder has a path longer than the system reports, so the
    program can't tell where it lies."""
    if os.path.lexists("/" + LIBRARY):
        return "/%s is there already; this case needs it gone" % LIBRARY
    parent = os.open(work, os.O_DIRECTORY)
    depth = 0
    while depth * 201 < 4200:
        os.mkdir("d" * 200, dir_fd=parent)
        child = os.open("d" * 200, os.O_DIRECTORY, dir_fd=parent)
        os.close(parent)
        parent, depth = child, depth + 1
    out = os.open("pavolin", os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o755, dir_fd=parent)
    with open(program, "rb") as source, os.fdopen(out, "wb") as target:
        shutil.copyfileobj(source, target)
    old = os.open(".", os.O_DIRECTORY)
    os.fchdir(parent)
    try:
        problem, _ = run_once(x11, ["./pavolin"], env, cwd=None)
        names = os.listdir(".")
    finally:
        os.fchdir(old)
        os.close(old)
        os.close(parent)
    if problem:
        return problem
    if os.path.lexists("/" + LIBRARY):
        os.unlink("/" + LIBRARY)
        return "/%s was written" % LIBRARY
    if names != ["pavolin"]:
        return "the folder holds %s" % sorted(names)
    return None


def main():
    program, planted = sys.argv[1], sys.argv[2]
    x11 = X11()
    failures = []
    cases = [(what, functools.partial(check_folder_case, x11, program, planted, plant, may_run))
             for what, plant, may_run in CASES]
    cases.append(("a folder the program can't tell",
                  functools.partial(check_unknown_folder, x11, program)))
    for what, check in cases:
        work = tempfile.mkdtemp(prefix="pavolin-smoke-")
        os.chmod(work, 0o755)
        # A desktop session's own folders, XDG_RUNTIME_DIR among them.
        runtime = os.path.join(work, "runtime")
        os.mkdir(runtime, 0o700)
        env = dict(os.environ, HOME=work, XDG_DATA_HOME=os.path.join(work, "data"),
                   XDG_CACHE_HOME=os.path.join(work, "cache"), XDG_RUNTIME_DIR=runtime)
        try:
            problem = check(env, work)
        finally:
            shutil.rmtree(work, ignore_errors=True)
        print("%s: %s" % (what, problem or "main window shown and closed, exit status 0"))
        if problem:
            failures.append(what)
    if failures:
        sys.exit("failed: " + "; ".join(failures))


main()
