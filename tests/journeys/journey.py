"""Journeys through the real window system: the real program on a virtual X display of its own
(Xvfb) with a small window manager (openbox), driven by real key and mouse events (xdotool, which
goes through the XTEST extension, so the program sees what a person's keyboard and mouse send).

What the program shows is read back three ways: window captions (xdotool), the texts and places
of its widgets on the accessibility bus (AT-SPI: what a screen reader reads), and the project
files it saves.

One Journey per test: it makes a program folder, a settings folder, a home and a work folder
under the test output folder, starts the display, a session bus, the window manager and the
program, and stops them all (and whatever they started) when the journey ends, however it
ends. A failing journey leaves a screenshot of the whole display beside its files.
"""

import ctypes
import os
import re
import shutil
import signal
import subprocess
import sys
import time

# Every tool a journey needs; a missing one skips the journey, or fails it under CI.
TOOLS = ["Xvfb", "openbox", "xdotool", "xprop", "import", "dbus-daemon", "dbus-send"]
SKIP = 77  # the exit code ctest is told means "skipped"

_PR_SET_PDEATHSIG = 1
_PR_SET_CHILD_SUBREAPER = 36


def _die_with_parent():
    # A child the journey started never outlives it, even when the journey itself is killed.
    ctypes.CDLL("libc.so.6", use_errno=True).prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


def _children():
    """The ids of this process's living children (zombies are reaped, not listed)."""
    me, found = os.getpid(), []
    _reap()
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[1]) == me and fields[0] != "Z":
            found.append(int(entry))
    return found


def _reap():
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


class JourneyFailed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise JourneyFailed(message)


def _accessibility():
    # The program's widgets as the accessibility bus shows them (AT-SPI): texts a person reads,
    # and where on the screen each control is.
    try:
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi
        return Atspi
    except (ImportError, ValueError):
        return None


def require_tools():
    missing = [t for t in TOOLS if shutil.which(t) is None]
    if _accessibility() is None:
        missing.append("the AT-SPI bindings (gir1.2-atspi-2.0, python3-gi)")
    if not missing:
        return
    why = "missing " + ", ".join(missing) + " (scripts/setup installs them)"
    if os.environ.get("CI") == "true":
        print("journey: cannot run on this machine under CI: " + why, file=sys.stderr)
        sys.exit(1)
    print("journey: skipped: " + why)
    sys.exit(SKIP)


class Journey:
    """The program on a display of its own. Use as a context manager."""

    def __init__(self, name, bin_dir, output_dir, mesh=None, timeout=None, screen="1600x1000"):
        self.name = name
        self.screen = screen  # the virtual screen's size, "WIDTHxHEIGHT"
        self.bin_dir = bin_dir
        self.root = os.path.join(output_dir, "journeys", name)
        self.timeout = timeout or int(os.environ.get("QUARN_JOURNEY_TIMEOUT", "270"))
        self.mesh = mesh
        self.processes = []
        self.program = None
        self.display = None

    # ---- start and stop -----------------------------------------------------------------

    def __enter__(self):
        require_tools()
        shutil.rmtree(self.root, ignore_errors=True)
        self.program_dir = self.path("bin")
        self.work = self.path("work")
        for d in ("bin", "work", "settings", "home", "data", "runtime"):
            os.makedirs(self.path(d), exist_ok=True)
        os.chmod(self.path("runtime"), 0o700)
        # The program folder: the catalogues, the databases and the templates the build put
        # beside the program (a template saved from the start page is written here, not in
        # the build).
        for f in os.listdir(self.bin_dir):
            if f.endswith((".so", ".txt", ".ovl", ".qxs", ".QXS")):
                shutil.copy(os.path.join(self.bin_dir, f), self.program_dir)
        if self.mesh is not None:
            with open(os.path.join(self.program_dir, "mesh.dat"), "w") as f:
                f.write(self.mesh)
        # A watchdog below the test's own timeout: the journey stops its processes and leaves
        # its screenshot before ctest would kill it.
        signal.signal(signal.SIGALRM, self._timed_out)
        signal.alarm(self.timeout)
        signal.signal(signal.SIGTERM, self._terminated)
        # What the bus starts on demand (the accessibility bus and its registry) comes back to
        # this process when its parent ends, so stop() can end and reap it too.
        ctypes.CDLL("libc.so.6", use_errno=True).prctl(_PR_SET_CHILD_SUBREAPER, 1)
        self._start_display()
        return self

    def __exit__(self, kind, value, trace):
        signal.alarm(0)
        if kind is not None:
            self.screenshot("failure")
        self.stop()
        if kind is JourneyFailed:
            print("JOURNEY FAILED: %s" % value, file=sys.stderr)
            print("files and screenshot in " + self.root, file=sys.stderr)
            sys.exit(1)
        return False

    def _timed_out(self, *_):
        raise JourneyFailed("the journey did not finish in %d s" % self.timeout)

    def _terminated(self, *_):
        self.stop()
        sys.exit(1)

    def path(self, *parts):
        return os.path.join(self.root, *parts)

    def _spawn(self, argv, env=None, log=None, pipe=False):
        out = subprocess.PIPE if pipe else open(self.path(log), "w") if log else subprocess.DEVNULL
        p = subprocess.Popen(argv, env=env, stdout=out, stderr=subprocess.DEVNULL if pipe else subprocess.STDOUT,
                             stdin=subprocess.DEVNULL, preexec_fn=_die_with_parent)
        self.processes.append(p)
        return p

    def _start_display(self):
        # Xvfb picks a free display number itself and writes it to the pipe: journeys run in
        # parallel without guessing numbers.
        read, write = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", self.screen + "x24", "-nolisten", "tcp",
             "-noreset"],
            pass_fds=[write], stdout=open(self.path("xvfb.log"), "w"), stderr=subprocess.STDOUT,
            preexec_fn=_die_with_parent)
        self.processes.append(xvfb)
        os.close(write)
        number = b""
        deadline = time.time() + 30
        while not number.endswith(b"\n") and time.time() < deadline:
            chunk = os.read(read, 16)
            if not chunk:
                break
            number += chunk
        os.close(read)
        check(number.strip().isdigit(), "Xvfb did not start (see xvfb.log)")
        self.display = ":" + number.decode().strip()
        self.env = dict(os.environ)
        for k in ("WAYLAND_DISPLAY", "SESSION_MANAGER", "DBUS_SESSION_BUS_ADDRESS"):
            self.env.pop(k, None)
        self.env.update({
            "DISPLAY": self.display,
            "QT_QPA_PLATFORM": "xcb",
            "HOME": self.path("home"),
            "XDG_DATA_HOME": self.path("data"),
            "XDG_CONFIG_HOME": self.path("home", ".config"),
            "XDG_RUNTIME_DIR": self.path("runtime"),
            "QUARN_PROGRAM_DIR": self.program_dir,
            "QUARN_SETTINGS_DIR": self.path("settings"),
        })
        # A session bus of its own, with the accessibility bus started on it before the program
        # comes: the toolkit joins the accessibility bus only when it is already there.
        bus = self._spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                          env=self.env, log=None, pipe=True)
        address = bus.stdout.readline().decode().strip()
        check(address.startswith("unix:"), "the session bus did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address  # for the reader in this process
        self.x(["dbus-send", "--session", "--dest=org.a11y.Bus", "--print-reply", "/org/a11y/bus",
                "org.a11y.Bus.GetAddress"])
        self._spawn(["openbox", "--sm-disable"], env=self.env, log="openbox.log")
        # The window manager is up once it names itself on the root window.
        self.wait(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.x(["xprop", "-root"], check_rc=False),
                  "openbox did not start (see openbox.log)", 30)

    def start(self, *arguments):
        """Starts the program with `arguments` (its output goes to quarn.log)."""
        program = os.path.join(self.bin_dir, "quarn")
        self.program = self._spawn([program] + list(arguments), env=self.env, log="quarn.log")

    def stop(self):
        for p in reversed(self.processes):
            if p.poll() is None:
                p.terminate()
        for p in reversed(self.processes):
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()
        self.processes = []
        # Whatever those started and left behind is this process's child now.
        for _ in range(50):
            children = _children()
            if not children:
                break
            for pid in children:
                try:
                    os.kill(pid, signal.SIGTERM if _ < 20 else signal.SIGKILL)
                except ProcessLookupError:
                    pass
            time.sleep(0.1)
            _reap()

    def running(self):
        return self.program is not None and self.program.poll() is None

    def wait_exit(self, timeout=30):
        try:
            return self.program.wait(timeout)
        except subprocess.TimeoutExpired:
            raise JourneyFailed("the program did not end within %d s" % timeout)

    # ---- reading the display ------------------------------------------------------------

    def x(self, argv, check_rc=True):
        r = subprocess.run(argv, env=self.env, capture_output=True, text=True, timeout=30)
        if check_rc and r.returncode != 0:
            raise JourneyFailed("%s failed: %s" % (" ".join(argv), r.stderr.strip()))
        return r.stdout

    def wait(self, condition, what, timeout=20):
        deadline = time.time() + timeout
        while time.time() < deadline:
            value = condition()
            if value:
                return value
            if self.program is not None and not self.running():
                raise JourneyFailed("the program ended (code %s) while waiting: %s"
                                    % (self.program.returncode, what))
            time.sleep(0.1)
        raise JourneyFailed("timed out: " + what)

    def windows(self, title=None):
        """The visible windows whose title matches the regular expression `title`."""
        argv = ["xdotool", "search", "--onlyvisible", "--name", title or "."]
        return [int(w) for w in self.x(argv, check_rc=False).split()]

    def uncaptioned(self):
        """The program's visible windows without a caption of their own (popup lists)."""
        argv = ["xdotool", "search", "--onlyvisible", "--classname", "quarn"]
        every = [int(w) for w in self.x(argv, check_rc=False).split()]
        return [w for w in every if w not in self.windows()]

    def title(self, window):
        return self.x(["xdotool", "getwindowname", str(window)], check_rc=False).rstrip("\n")

    def titles(self):
        return [self.title(w) for w in self.windows()]

    def window(self, title, timeout=60):
        """Waits for a visible window whose title matches `title`; returns its id."""
        found = self.wait(lambda: self.windows(title), "a window titled /%s/ (shown: %s)"
                          % (title, self.titles()), timeout)
        return found[-1]

    def gone(self, window, timeout=60):
        self.wait(lambda: window not in self.windows(), "window %d to close" % window, timeout)

    def geometry(self, window):
        """(x, y, width, height) of the window's client area on the screen."""
        out = self.x(["xdotool", "getwindowgeometry", "--shell", str(window)])
        g = dict(line.split("=", 1) for line in out.split())
        return int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])

    def screenshot(self, name):
        if self.display is None:
            return None
        target = self.path(name + ".png")
        self.x(["import", "-display", self.display, "-window", "root", target], check_rc=False)
        return target

    def accessible(self, title):
        """The widgets of the program's visible window titled /title/, in the order the
        accessibility bus lists them: [(role, text, (x, y, width, height), checked, enabled)]."""
        Atspi = _accessibility()
        found = []

        def walk(node, depth):
            try:
                role, name = node.get_role_name(), node.get_name() or ""
                if role in ("text", "password text"):
                    t = node.get_text_iface()
                    if t is not None:
                        name = t.get_text(0, t.get_character_count())
                box = node.get_extents(Atspi.CoordType.SCREEN)
                extents = (box.x, box.y, box.width, box.height)
                count = node.get_child_count()
                states = node.get_state_set()
                checked = states.contains(Atspi.StateType.CHECKED)
                enabled = states.contains(Atspi.StateType.ENABLED)
            except Exception:  # a widget that went away while it was read
                return
            found.append((role, name, extents, checked, enabled))
            for i in range(count if depth < 40 else 0):
                child = node.get_child_at_index(i)
                if child is not None:
                    walk(child, depth + 1)

        desktop = Atspi.get_desktop(0)
        for a in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(a)
            if app is None or app.get_name() != "quarn":
                continue
            for w in range(app.get_child_count()):
                window = app.get_child_at_index(w)
                if window is not None and re.search(title, window.get_name() or "") and \
                        window.get_state_set().contains(Atspi.StateType.SHOWING):
                    walk(window, 0)
        return found

    def control(self, title, role, text, timeout=60):
        """Where the control `role` reading `text` (a regular expression) is in the window."""
        def look():
            for r, name, box, *_ in self.accessible(title):
                if r == role and re.fullmatch(text, name) and box[2] > 0:
                    return box
            return None
        return self.wait(look, "a %s reading /%s/ in the window /%s/" % (role, text, title), timeout)

    def checked(self, title, role, text):
        for r, name, _, ticked, _ in self.accessible(title):
            if r == role and re.fullmatch(text, name):
                return ticked
        raise JourneyFailed("no %s reading /%s/ in the window /%s/" % (role, text, title))

    def enabled(self, title, role, text):
        for r, name, _, _, usable in self.accessible(title):
            if r == role and re.fullmatch(text, name):
                return usable
        raise JourneyFailed("no %s reading /%s/ in the window /%s/" % (role, text, title))

    def press(self, title, role, text):
        """A real click in the middle of a control found on the accessibility bus."""
        x, y, w, h = self.control(title, role, text)
        self.activate(self.window(title))
        self.x(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "sleep", "0.2", "click", "1"])
        time.sleep(0.4)

    # ---- acting on it -------------------------------------------------------------------

    def activate(self, window):
        self.x(["xdotool", "windowactivate", "--sync", str(window)], check_rc=False)
        self.wait(lambda: self.active() == window, "window %d to take the focus" % window, 10)

    def active(self):
        out = self.x(["xdotool", "getactivewindow"], check_rc=False).strip()
        return int(out) if out.isdigit() else None

    def key(self, window, *keys):
        """Real key presses (XTEST) into `window`, made active first."""
        self.activate(window)
        self.x(["xdotool", "key", "--delay", "60"] + list(keys))
        time.sleep(0.3)

    def type(self, window, text):
        self.activate(window)
        self.x(["xdotool", "type", "--delay", "40", text])
        time.sleep(0.3)

    def click(self, window, x, y, button=1, repeat=1):
        """A real click at (x, y) of the window's client area."""
        self.activate(window)
        self.x(["xdotool", "mousemove", "--window", str(window), str(x), str(y), "sleep", "0.2",
                "click", "--repeat", str(repeat), "--delay", "120", str(button)])
        time.sleep(0.3)

    def answer(self, title, *keys, timeout=60):
        """Waits for a dialog titled `title`, sends it keys, and waits for it to close."""
        box = self.window(title, timeout)
        self.key(box, *keys)
        self.gone(box)
        return box

    def quiet(self, title, seconds=1.5):
        """True when no window titled `title` shows up within `seconds`."""
        deadline = time.time() + seconds
        while time.time() < deadline:
            if self.windows(title):
                return False
            time.sleep(0.1)
        return True


# ---- the project file ----------------------------------------------------------------------

def read_project(path):
    """The project file's lines as lists of words (numbers as float), up to the view line."""
    with open(path, "rb") as f:
        text = f.read().decode("latin-1")
    lines = text.split("\r\n")
    check(lines[0].startswith("QUARN"), "%s is not a project file" % path)
    return lines


def numbers(line):
    return [float(w) for w in line.split()]


def wall_layers(lines):
    """The wall's gabion layers: [(width, height, offset)] from the bottom up."""
    count = int(lines[1].split()[6])
    return [tuple(numbers(lines[2 + i])) for i in range(count)]


def loads(lines):
    """The loads line: the uniform load on the backfill (two), on the wall, the wall's line load
    and its offset, kh, kv, the count of line loads and the horizontal force."""
    at = 2 + int(lines[1].split()[6])           # the backfill line after the wall layers
    at += 1 + int(lines[at].split()[-1])        # the water line after the soil layers
    at += 1                                     # the foundation line
    at += 1 + int(lines[at].split()[6])         # the loads line after the foundation layers
    return numbers(lines[at])


def same_numbers(a, b, relative=1e-12):
    if len(a) != len(b):
        return False
    return all(abs(x - y) <= relative * max(abs(x), abs(y), 1.0) for x, y in zip(a, b))


def main(journeys):
    """Runs the journey named on the command line: `journey.py NAME BIN_DIR OUTPUT_DIR`."""
    name, bin_dir, output_dir = sys.argv[1], sys.argv[2], sys.argv[3]
    check(name in journeys, "no journey named " + name)
    journeys[name](lambda **kw: Journey(name, bin_dir, output_dir, **kw))
    print("journey %s: passed" % name)
