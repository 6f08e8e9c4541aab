"""A tour of the program's windows for looking at: the real program on a virtual screen of a
laptop's size (Xvfb with openbox), in a chosen language and font resolution, opening every
window it can open from the main window, one at a time, and leaving a screenshot of the whole
screen with each one. Not a test: it checks nothing beyond that each window came; a person
looks at the pictures (cut texts, overlaps, windows off the screen, texts in the wrong
language). Windows are reached by their place in the menus and by the catalogue's message
numbers, never by English texts, so the same tour runs in every language.

    /usr/bin/python3 tests/journeys/tour.py --build build --out DIR \\
        [--lang en,es] [--dpi 96,144] [--size 1366x768]

Each combination goes to DIR/<lang>-<dpi>/, its pictures numbered in the order taken and named
by window, with index.txt listing each window's caption, where it lay on the screen and
whether it lay wholly on it.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # nothing written beside the sources
from journey import Journey, JourneyFailed, _accessibility  # noqa: E402

SOURCE = os.path.dirname(os.path.dirname(HERE))
MAIN = "^Quarndex: "
START_PAGE = "^Quarndex$"
LANGUAGE_CODES = {"en": 0, "es": 4}
CATALOGUE_FILES = {"en": "table_en.inc", "es": "table_sp.inc"}
# The program's own texts where the English catalogue holds none: the controls the tour finds
# by their message number.
BUILT_IN = {5100: ["New Project"], 5115: ["Preview Print"], 5140: ["Run"], 112900: ["Product Setup"],
            152800: ["View Results", "Results"], 160500: ["Edit mode"], 160600: ["Render mode"]}

# The menu bar's menus, left to right, and the items the tour opens in each, by their place
# among the shown items (hidden ones are not counted).
FILE, VIEW, WALL, BACKFILL, FOUNDATION, LOADS, OPTIONS, ANALYSIS, HELP = range(9)


def catalogue(lang):
    """The catalogue's texts by message number, as the program shows them (no "&")."""
    texts = {}
    with open(os.path.join(SOURCE, "catalogues", CATALOGUE_FILES[lang]), encoding="utf-8") as f:
        for m in re.finditer(r'\{(-?\d+),\s*u8?"((?:[^"\\]|\\.)*)"\}', f.read()):
            texts[int(m.group(1))] = m.group(2).replace("&", "").replace('\\"', '"')
    return texts


class Tour:
    def __init__(self, j, out, lang, width, height):
        self.j, self.out, self.lang = j, out, lang
        self.width, self.height = width, height
        self.texts = catalogue(lang)
        self.english = catalogue("en")
        self.count = 0
        self.index = []
        self.Atspi = _accessibility()
        self.menu_places = None
        self.scale = 1.0  # screen pixels per toolkit pixel
        self.started = time.time()

    # ---- what is on the screen ------------------------------------------------------------

    def program_windows(self):
        argv = ["xdotool", "search", "--onlyvisible", "--classname", "quarn"]
        return [int(w) for w in self.j.x(argv, check_rc=False).split()]

    def frame(self, window):
        """The window's outer place with the window manager's frame: (x, y, width, height)."""
        out = self.j.x(["xwininfo", "-id", str(window)], check_rc=False) if shutil.which("xwininfo") else ""
        try:
            x, y, w, h = self.j.geometry(window)
        except JourneyFailed:
            return None
        m = re.search(r"Absolute upper-left X:\s*(-?\d+).*?Absolute upper-left Y:\s*(-?\d+)", out, re.S)
        if m:
            x, y = int(m.group(1)), int(m.group(2))
        return x, y, w, h

    def shot(self, name, window=None):
        """A picture of the whole screen, named by the window it is taken for."""
        self.count += 1
        time.sleep(0.6)  # the window paints itself
        file = "%02d-%s.png" % (self.count, name)
        self.j.x(["import", "-display", self.j.display, "-window", "root", os.path.join(self.out, file)],
                 check_rc=False)
        line = file
        place = self.frame(window) if window is not None else None
        if place is not None:
            x, y, w, h = place
            inside = x >= 0 and y >= 0 and x + w <= self.width and y + h <= self.height
            line += "\t%r\tclient %dx%d at (%d,%d)\t%s" % (self.j.title(window), w, h, x, y,
                                                          "on the screen" if inside else "NOT WHOLLY ON THE SCREEN")
        self.index.append(line)
        print("  %5.1f %s" % (time.time() - self.started, line), flush=True)

    def new_window(self, before, timeout=12, captioned=True):
        """The window that came after `before` was listed; a captioned one first (a tooltip
        is a window too)."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            fresh = [w for w in self.program_windows() if w not in before]
            titled = [w for w in fresh if self.j.title(w)]
            if titled:
                return titled[-1]
            if fresh and not captioned:
                return fresh[-1]
            if not self.j.running():
                raise JourneyFailed("the program ended")
            time.sleep(0.15)
        return None

    def close(self, window, keys=("Escape",)):
        if window not in self.program_windows():
            return
        if self.j.title(window) in ("", "quarn"):
            # A popup menu: it takes no focus of its own, and has the keyboard already.
            self.j.x(["xdotool", "key", "--delay", "80"] + list(keys))
        else:
            try:
                self.j.key(window, *keys)
            except JourneyFailed:
                pass
        deadline = time.time() + 8
        while time.time() < deadline and window in self.program_windows():
            time.sleep(0.15)
        if window in self.program_windows():
            self.j.x(["xdotool", "windowclose", str(window)], check_rc=False)
            time.sleep(0.5)

    def visit(self, name, opener, inside=None, keys=("Escape",), captioned=True):
        """Opens a window with `opener`, takes its picture, does `inside` with it (or closes
        it); a message that comes on its closing is pictured and answered too."""
        before = self.program_windows()
        try:
            opener()
        except JourneyFailed as e:
            self.index.append("%s\tNOT OPENED: %s" % (name, e))
            print("  %s: not opened: %s" % (name, e), flush=True)
            return None
        window = self.new_window(before, captioned=captioned)
        if window is None:
            self.index.append("%s\tNO WINDOW CAME" % name)
            print("  %s: no window came" % name, flush=True)
            # One that comes late is pictured as such, not taken for the next one's.
            time.sleep(2)
            self.sweep(name + "-late")
            return None
        self.shot(name, window)
        if inside is not None:
            inside(window)
        else:
            self.close(window, keys)
        self.sweep(name)
        return window

    def sweep(self, after):
        """Pictures and closes whatever the program left open beside the main window (a
        message, a second dialog)."""
        for _ in range(4):
            main = set(self.j.windows(MAIN))
            left = [w for w in self.program_windows() if w not in main and self.j.title(w)]
            if not left:
                return
            w = left[-1]
            self.shot("%s-then-%s" % (after, slug(self.j.title(w))), w)
            self.close(w)

    # ---- acting on the main window ----------------------------------------------------------

    def tree_of_main(self):
        Atspi = self.Atspi
        desktop = Atspi.get_desktop(0)
        for a in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(a)
            if app is None or app.get_name() != "quarn":
                continue
            for w in range(app.get_child_count()):
                window = app.get_child_at_index(w)
                if window is not None and re.search(MAIN, window.get_name() or ""):
                    return window
        raise JourneyFailed("the main window is not on the accessibility bus")

    def act(self, title, role, text):
        """Presses the control `role` reading `text` in the window titled `title` through the
        accessibility bus (wherever it lies, on the screen or not)."""
        Atspi = self.Atspi
        desktop = Atspi.get_desktop(0)

        def walk(node, depth):
            if node is None or depth > 40:
                return None
            if node.get_role_name() == role and re.fullmatch(text, node.get_name() or ""):
                return node
            for i in range(node.get_child_count()):
                found = walk(node.get_child_at_index(i), depth + 1)
                if found is not None:
                    return found
            return None
        for a in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(a)
            if app is None or app.get_name() != "quarn":
                continue
            for w in range(app.get_child_count()):
                window = app.get_child_at_index(w)
                if window is not None and window.get_name() == title:
                    control = walk(window, 0)
                    if control is not None:
                        control.do_action(0)  # an accessible control is its own action
                        return True
        return False

    def find(self, node, role, depth=0):
        if node is None or depth > 40:
            return None
        if node.get_role_name() == role:
            return node
        for i in range(node.get_child_count()):
            found = self.find(node.get_child_at_index(i), role, depth + 1)
            if found is not None:
                return found
        return None

    def box(self, node):
        b = node.get_extents(self.Atspi.CoordType.SCREEN)
        return b.x, b.y, b.width, b.height

    def menus(self):
        """The menu bar's menus: where each title is, and its shown items. Read once: the
        walk over the accessibility bus is slow, and the menus do not move."""
        if self.menu_places is None:
            bar = self.find(self.tree_of_main(), "menu bar")
            if bar is None:
                raise JourneyFailed("no menu bar")
            self.menu_places = []
            for number in range(bar.get_child_count()):
                top = bar.get_child_at_index(number)
                popup = top.get_child_at_index(0) if top.get_child_count() == 1 else top
                shown = [popup.get_child_at_index(i) for i in range(popup.get_child_count())]
                shown = [c for c in shown if c is not None and self.box(c)[2] > 0]
                self.menu_places.append((self.box(top), shown))
        return self.menu_places

    def menu(self, number, item):
        """Opens the menu bar's menu `number` with a click and picks its shown item `item`
        with the keys, which pass over the disabled items."""
        def opener():
            (x, y, w, h), shown = self.menus()[number]
            if item >= len(shown):
                raise JourneyFailed("menu %d has no item %d" % (number, item))
            enabled = [c.get_state_set().contains(self.Atspi.StateType.SENSITIVE) for c in shown]
            if not enabled[item]:
                raise JourneyFailed("the item %r is disabled" % shown[item].get_name())
            self.click_at(x + w // 2, y + h // 2)
            self.j.x(["xdotool", "key", "--delay", "60"] + ["Down"] * sum(enabled[:item + 1]) + ["Return"])
        return opener

    def wanted(self, number):
        """A pattern of the texts the catalogue's message `number` shows as."""
        texts = {self.texts.get(number, ""), self.english.get(number, "")} | set(BUILT_IN.get(number, []))
        return "|".join(r"\s*" + re.escape(t.strip()) + r"\s*" for t in texts if t.strip())

    def on_screen(self, x, y):
        return 0 <= x * self.scale < self.width and 0 <= y * self.scale < self.height

    def press_off_screen(self, title, role, text):
        """The bus's press waits for what the press does; a window the press opens for good
        (a modal one) must not hold the tour, so it runs beside it."""
        def press():
            try:
                self.act(title, role, text)
            except Exception as e:  # the bus's own time limit on a press that opened a modal window
                print("  (press through the bus: %s)" % e, flush=True)
        threading.Thread(target=press, daemon=True).start()
        time.sleep(0.5)

    def control(self, role, number, window=MAIN):
        """Where the main window's control `role` reading the catalogue's text `number` is."""
        wanted = {self.texts.get(number, ""), self.english.get(number, "")} | set(BUILT_IN.get(number, []))
        wanted = {t.strip() for t in wanted if t}
        for r, name, b, *_ in self.j.accessible(window):
            if r == role and name.replace("&", "").strip() in wanted and b[2] > 0:
                return b
        raise JourneyFailed("no %s reading %s" % (role, wanted))

    def press(self, role, number, window=MAIN):
        def opener():
            x, y, w, h = self.control(role, number, window)
            if not self.on_screen(x + w // 2, y + h // 2):
                # Off the screen (a window wider than it): pressed through the bus instead.
                self.press_off_screen(self.j.title(self.j.window(window)), role, self.wanted(number))
                return
            self.click_at(x + w // 2, y + h // 2, window=window)
        return opener

    def click_at(self, x, y, button=1, repeat=1, window=MAIN):
        """A real click at (x, y) as the accessibility bus places things: in the toolkit's
        own pixels, which a font resolution above 96 dpi scales up on the screen."""
        x, y = int(round(x * self.scale)), int(round(y * self.scale))
        self.j.activate(self.j.window(window))
        self.j.x(["xdotool", "mousemove", str(x), str(y), "sleep", "0.2", "click", "--repeat", str(repeat),
                  "--delay", "120", str(button)])
        time.sleep(0.4)

    def wheel(self, x, y, button, times):
        """Turns the mouse wheel over (x, y): button 4 up, 5 down."""
        x, y = int(round(x * self.scale)), int(round(y * self.scale))
        self.j.x(["xdotool", "mousemove", str(x), str(y), "sleep", "0.2", "click", "--repeat", str(times),
                  "--delay", "50", str(button)])
        time.sleep(0.4)

    def wall_block(self, block):
        """The middle of the wall's block `block` (1: the base) on the screen, from the
        section's segment list the program keeps beside its drawing."""
        widgets = self.j.accessible(MAIN)
        listing = [text for role, text, *_ in widgets if re.match(r"1 gabion 1 ", text)]
        if not listing:
            raise JourneyFailed("the section's segment list is not there")
        corners = []
        for n in range(4 * block - 3, 4 * block + 1):
            m = re.search(r"^%d gabion %d \((\d+),(\d+)\)-\((\d+),(\d+)\)" % (n, n), listing[0], re.M)
            if not m:
                raise JourneyFailed("block %d has no segment %d" % (block, n))
            corners += [(int(m.group(1)), int(m.group(2))), (int(m.group(3)), int(m.group(4)))]
        x, y, _, _ = max((b for role, _, b, *_ in widgets if role == "image"), key=lambda b: b[2] * b[3])
        return (x + sum(c[0] for c in corners) // len(corners), y + sum(c[1] for c in corners) // len(corners))


def slug(text):
    return re.sub(r"[^A-Za-z0-9]+", "_", text).strip("_")[:40] or "untitled"


def tour(t):
    j = t.j
    # The start page comes first.
    page = j.window(START_PAGE, timeout=90)
    t.shot("start_page", page)
    # A template with loads on the backfill and a foundation layer: the third.
    before = t.program_windows()
    # The page is laid out for 910 x 500 and grows with the font resolution.
    t.scale = j.geometry(page)[2] / 910.0
    j.click(page, int((314 + 2 * 146 + 60) * t.scale), int((70 + 43) * t.scale))
    product = t.new_window(before, 60)
    if product is not None and not re.search(MAIN, j.title(product)):
        t.shot("products_on_opening", product)
        # OK through the accessibility bus: a key that closes the window leaves the main
        # window deaf to clicks, and a large font puts the button below the screen's edge.
        if not t.act(j.title(product), "push button", r"OK|Aceptar"):
            t.close(product, ("Return",))
        time.sleep(1)
    t.sweep("opening")
    main = j.window(MAIN)
    j.x(["xdotool", "mousemove", "0", str(t.height - 1)])
    t.shot("main_after_opening", main)

    # Every dialog of the menus.
    t.visit("wall_setup", t.menu(WALL, 0))
    t.visit("backfill_top_surface", t.menu(BACKFILL, 0))
    t.visit("backfill_add_layer", t.menu(BACKFILL, 1))
    t.visit("backfill_delete_layer_ask", t.menu(BACKFILL, 2))
    t.visit("backfill_modify_layer_ask", t.menu(BACKFILL, 3), inside=lambda w: (
        j.type(w, "1"), t.visit("backfill_modify_layer", lambda: j.key(w, "Return"))))
    t.visit("water_phreatic_surface", t.menu(BACKFILL, 4))
    t.visit("foundation_top_surface", t.menu(FOUNDATION, 0))
    t.visit("foundation_add_layer", t.menu(FOUNDATION, 1))
    t.visit("foundation_delete_layer_ask", t.menu(FOUNDATION, 2))
    t.visit("foundation_modify_layer_ask", t.menu(FOUNDATION, 3), inside=lambda w: (
        j.type(w, "1"), t.visit("foundation_modify_layer", lambda: j.key(w, "Return"))))
    t.visit("loads_on_backfill", t.menu(LOADS, 0))
    t.visit("loads_on_wall", t.menu(LOADS, 1))
    t.visit("seismic_action", t.menu(LOADS, 2))
    t.visit("units_menu", t.menu(OPTIONS, 0), captioned=False, keys=("Escape", "Escape"))
    t.visit("reduction_factors", t.menu(OPTIONS, 2))
    t.visit("analyses_options", t.menu(OPTIONS, 3), inside=lambda w: edit_normatives(t, w))
    t.visit("overall_stability_search", t.menu(ANALYSIS, 0))
    t.visit("about", t.menu(HELP, 3))
    t.visit("file_open", t.menu(FILE, 1))
    t.visit("file_save_as", t.menu(FILE, 3))
    t.visit("file_export", t.menu(FILE, 4))
    # The side panel's product buttons: below its visible part with a large font.
    t.wheel(60, 400, 5, 10)
    t.visit("products", t.press("push button", 112900))
    t.visit("ambient_setup", ambient(t))
    t.wheel(60, 400, 4, 10)

    # The wall's own dialogs: a block selected, its context menu, a double click.
    edit = t.control("radio button", 160500)
    t.click_at(edit[0] + edit[2] // 2, edit[1] + edit[3] // 2)
    time.sleep(0.5)
    try:
        cx, cy = t.wall_block(2)
        t.click_at(cx, cy)
        t.shot("main_block_selected", main)

        def right_click(keys=()):
            # Found again each time: the picture moves when the selection's size text comes.
            x, y = t.wall_block(2)
            t.click_at(x, y, button=3)
            if keys:
                j.x(["xdotool", "key", "--delay", "80"] + list(keys))
        t.visit("wall_context_menu", right_click, captioned=False)
        for n, name in ((0, "wall_add_layer"), (1, "wall_insert_layer"), (3, "wall_modify_layer"),
                        (4, "wall_edit_layers")):
            t.visit(name, lambda n=n: right_click(["Down"] * (n + 1) + ["Return"]))
        t.visit("wall_block_double_click", lambda: t.click_at(*t.wall_block(2), repeat=2))
    except JourneyFailed as e:
        t.index.append("wall dialogs\tNOT REACHED: %s" % e)

    # The project information's pages in the side panel.
    for n in (1, 2):
        tabs = [b for r, _, b, *_ in j.accessible(MAIN) if r == "page tab" and b[2] > 0]
        if len(tabs) > n:
            t.click_at(tabs[n][0] + tabs[n][2] // 2, tabs[n][1] + tabs[n][3] // 2)
            t.shot("main_project_information_page%d" % (n + 1), main)
    tabs = [b for r, _, b, *_ in j.accessible(MAIN) if r == "page tab" and b[2] > 0]
    if tabs:
        t.click_at(tabs[0][0] + tabs[0][2] // 2, tabs[0][1] + tabs[0][3] // 2)

    # A run: its progress, then the serviceability window.
    before = t.program_windows()
    t.press("push button", 5140)()
    deadline = time.time() + 120
    service = None
    seen = set()
    while time.time() < deadline and service is None:
        for w in t.program_windows():
            if w in before or w in seen or not j.title(w):
                continue
            seen.add(w)
            title = j.title(w)
            if re.search(r"SLS|ELS|Serviceab|Servicio", title):
                service = w
            else:
                t.shot("run_" + slug(title), w)
        time.sleep(0.2)
    if service is None:
        t.index.append("serviceability\tNO WINDOW CAME")
    else:
        t.shot("serviceability", service)
        # Its "Print report" button: the printed report's preview.
        buttons = [(n, b) for r, n, b, *_ in j.accessible("^" + re.escape(j.title(service)) + "$")
                   if r == "push button" and b[2] > 0]
        report = [b for n, b in buttons if re.search(r"(?i)print|imprimir|informe", n)]
        if report:
            x, y, w, h = report[0]
            title = "^" + re.escape(j.title(service)) + "$"
            if t.on_screen(x + w // 2, y + h // 2):
                t.visit("report_from_serviceability", lambda: t.click_at(x + w // 2, y + h // 2, window=title))
            else:
                name = [n for n, b in buttons if b == report[0]][0]
                t.visit("report_from_serviceability", lambda: t.press_off_screen(
                    j.title(service), "push button", re.escape(name)))
        t.close(service)
        t.sweep("serviceability")

    # The run leaves the view in render mode: edit mode first, then render mode again.
    edit = t.control("radio button", 160500)
    t.click_at(edit[0] + edit[2] // 2, edit[1] + edit[3] // 2)
    j.x(["xdotool", "mousemove", "0", str(t.height - 1)])
    t.shot("main_edit_after_run", main)
    t.visit("results", t.press("push button", 152800))
    render = t.control("radio button", 160600)
    t.click_at(render[0] + render[2] // 2, render[1] + render[3] // 2)
    j.x(["xdotool", "mousemove", "0", str(t.height - 1)])
    t.shot("main_render_after_run", main)
    t.visit("report_preview", t.press("push button", 5115))
    t.visit("start_page_from_new", t.press("push button", 5100))


def edit_normatives(t, options):
    """The options window's last check box, "Edit Normatives": it asks for a password in a
    window of its own."""
    title = t.j.title(options)
    boxes = [b for r, _, b, *_ in t.j.accessible("^" + re.escape(title) + "$") if r == "check box" and b[2] > 0]
    if boxes:
        x, y, w, h = boxes[-1]
        t.visit("normative_password", lambda: t.click_at(x + h // 2, y + h // 2, window="^" + re.escape(title) + "$"))
    t.close(options)


def ambient(t):
    """The side panel's "Ambient Setup" button: no message number of its own, found by its
    place just below "Product Setup"."""
    def opener():
        widgets = t.j.accessible(MAIN)
        product = t.control("push button", 112900)
        below = [b for r, _, b, *_ in widgets if r == "push button" and b[2] > 0 and b[1] > product[1]
                 and abs(b[0] - product[0]) < 20]
        if not below:
            raise JourneyFailed("no button below Product Setup")
        b = min(below, key=lambda b: b[1])
        t.click_at(b[0] + b[2] // 2, b[1] + b[3] // 2)
    return opener


def run(build, out, lang, dpi, size):
    width, height = (int(v) for v in size.split("x"))
    name = "%s-%s" % (lang, dpi)
    folder = os.path.join(out, name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    started = time.time()
    print("tour %s at %s" % (name, size), flush=True)
    journey = Journey("tour-" + name, os.path.join(build, "bin"), os.path.join(out, "work"), timeout=600,
                      screen=size)
    with journey as j:
        # The language the program starts in is the one its settings file names.
        with open(os.path.join(j.path("settings"), "QUARNDEX_DATA.ini"), "w", newline="") as f:
            f.write("[language]\r\nid=%d\r\n" % LANGUAGE_CODES[lang])
        if dpi != 96:
            j.env["QT_FONT_DPI"] = str(dpi)
        j.start()
        t = Tour(j, folder, lang, width, height)
        try:
            tour(t)
        finally:
            with open(os.path.join(folder, "index.txt"), "w") as f:
                f.write("tour %s at %s, %.0f s\n" % (name, size, time.time() - started))
                f.write("\n".join(t.index) + "\n")
        j.program.terminate()
    print("tour %s: %d pictures in %.0f s" % (name, t.count, time.time() - started), flush=True)


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--build", default="build")
    p.add_argument("--out", required=True)
    p.add_argument("--lang", default="en,es", help="en, es or both: en,es")
    p.add_argument("--dpi", default="96,144", help="96, 144 or both: 96,144")
    p.add_argument("--size", default="1366x768")
    p.add_argument("--jobs", type=int, default=4, help="combinations toured at once")
    a = p.parse_args()
    build, out = os.path.abspath(a.build), os.path.abspath(a.out)
    combinations = [(lang, int(dpi)) for lang in a.lang.split(",") for dpi in a.dpi.split(",")]
    if len(combinations) == 1:
        run(build, out, combinations[0][0], combinations[0][1], a.size)
        return
    # Each combination on a display of its own, side by side: one process each.
    children, failed = [], []
    for i, (lang, dpi) in enumerate(combinations):
        if i >= a.jobs:
            wait_one(children, failed)
        argv = [sys.executable, os.path.abspath(__file__), "--build", build, "--out", out, "--lang", lang,
                "--dpi", str(dpi), "--size", a.size]
        children.append(((lang, dpi), subprocess.Popen(argv)))
    while children:
        wait_one(children, failed)
    print("tour: pictures in %s" % out)
    if failed:
        print("tour: failed: %s" % ", ".join("%s-%d" % c for c in failed), file=sys.stderr)
        sys.exit(1)


def wait_one(children, failed):
    while True:
        for entry in children:
            if entry[1].poll() is not None:
                children.remove(entry)
                if entry[1].returncode != 0:
                    failed.append(entry[0])
                return
        time.sleep(0.5)


if __name__ == "__main__":
    main()
