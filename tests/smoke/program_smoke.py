"""Starts pavolin from a temporary copy of its folder, waits for the main
window, closes it as a user would and checks the exit status and the skin
engine library written next to the program."""
import ctypes
import os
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


def main():
    program = sys.argv[1]
    folder = tempfile.mkdtemp(prefix="pavolin-smoke-")
    process = None
    try:
        copy = os.path.join(folder, "pavolin")
        shutil.copy2(program, copy)
        env = dict(os.environ, HOME=folder, XDG_DATA_HOME=os.path.join(folder, "data"),
                   XDG_CACHE_HOME=os.path.join(folder, "cache"))
        process = subprocess.Popen([copy], cwd="/", env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        x11 = X11()
        window = None
        deadline = time.time() + 60
        while window is None and time.time() < deadline and process.poll() is None:
            window = x11.find(x11.root, TITLE, process.pid)
            time.sleep(0.2)
        if window is None:
            process.kill()
            sys.exit("the main window did not appear")
        time.sleep(1)
        x11.close(window)
        try:
            status = process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            process.kill()
            sys.exit("the program did not end when its main window was closed")
        if status != 0:
            sys.exit("exit status %d" % status)
        library = os.path.join(folder, "SkinH_EL.dll")
        if not os.path.isfile(library):
            sys.exit("SkinH_EL.dll was not written next to the program")
        print("main window shown and closed; exit status 0; SkinH_EL.dll written")
    finally:
        if process is not None and process.poll() is None:
            process.kill()
            process.wait()
        shutil.rmtree(folder, ignore_errors=True)


main()
