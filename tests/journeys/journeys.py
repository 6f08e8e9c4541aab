"""The journeys: what a person does with the program, through the real window system, and what
must come of it. Run one with `journeys.py NAME BIN_DIR OUTPUT_DIR` (CTest does, one test each).
"""

import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from journey import check, loads, main, numbers, read_project, same_numbers, wall_layers  # noqa: E402

MAIN = "^Quarndex: "
START_PAGE = "^Quarndex$"
# Any message box the program shows: its captions are the type or the application title (the
# start page's caption, "Quarndex", is not among them).
MESSAGE = "^(Warning|Error|Information|Confirm|QUARN WIN.*)$"

# The start page's template buttons (its client area is fixed: 910 x 500): four in a row.
TEMPLATE_FILES = {1: "QX_01_Stepped_inside_with_sloped_uphill.qxs",
                  2: "QX_02_Load_on_the_wall.qxs",
                  3: "QX_03_Additional_Layer_Foundation_and_Load_on_Backfill.qxs"}


def open_template(j, number, meanwhile=lambda: None):
    """From the start page, the template `number` (1..7), then OK in the product window that
    follows, then `meanwhile`. Returns the main window."""
    page = j.window(START_PAGE, timeout=90)
    slot = number - 1
    j.click(page, 314 + (slot % 4) * 146 + 60, 70 + (slot // 4) * 214 + 43)
    j.gone(page)
    product = j.window("^Product$")
    j.press("^Product$", "push button", "OK")
    j.gone(product)
    meanwhile()
    main_window = j.window(MAIN)
    j.wait(lambda: os.path.splitext(TEMPLATE_FILES[number])[0] in j.title(main_window),
           "the caption to name the template", 60)
    return main_window


def template_path(j, number):
    return os.path.join(j.program_dir, TEMPLATE_FILES[number])


def enter_file_name(j, dialog, path):
    """Types `path` into a file dialog and accepts it. The name box completes what is typed in
    a popup list of its own (a caption-less window): that list is closed first, or it would
    stay on the screen and take every later key and click."""
    j.type(dialog, path)
    time.sleep(0.5)
    if j.uncaptioned():
        j.key(dialog, "Escape")
        j.wait(lambda: not j.uncaptioned(), "the completion list to close", 5)
    j.key(dialog, "Return")
    j.gone(dialog)


def save_as(j, main_window, name, by_click=False):
    """File > Save as..., as `name` in the work folder. Returns the saved file's lines.
    `by_click`: the File menu opened by a click ("&File" and "&Foundation" share Alt+F, and a
    second Alt+F in one run may open the other)."""
    target = os.path.join(j.work, name)
    if by_click:
        x, y, w, h = next(box for role, text, box, *_ in j.accessible(MAIN)
                          if role in ("menu", "menu item") and text.replace("&", "") == "File")
        j.activate(main_window)
        j.x(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "sleep", "0.2", "click", "1"])
        time.sleep(0.4)
    else:
        j.key(main_window, "alt+f")
    j.key(main_window, "a")
    enter_file_name(j, j.window("Save", timeout=20), target)
    j.wait(lambda: os.path.exists(target), "the project to be saved as " + target)
    time.sleep(0.5)
    return read_project(target)


def select_wall_block(j, block):
    """Edit mode, then a click on the wall's block `block` (1: the base, counted upwards). Its
    corners come from the section's segment list the program keeps beside its drawing (four
    segments a block, in the coordinates of the section picture)."""
    j.press(MAIN, "radio button", "Edit mode")
    time.sleep(0.5)
    widgets = j.accessible(MAIN)
    listing = [text for role, text, *_ in widgets if re.match(r"1 gabion 1 ", text)]
    check(listing, "the section's segment list is not there")
    corners = []
    for n in range(4 * block - 3, 4 * block + 1):
        m = re.search(r"^%d gabion %d \((\d+),(\d+)\)-\((\d+),(\d+)\)" % (n, n), listing[0], re.M)
        check(m, "block %d has no segment %d" % (block, n))
        corners += [(int(m.group(1)), int(m.group(2))), (int(m.group(3)), int(m.group(4)))]
    # The section picture: the largest image of the main window.
    x, y, _, _ = max((box for role, _, box, *_ in widgets if role == "image"), key=lambda b: b[2] * b[3])
    cx = x + sum(c[0] for c in corners) // len(corners)
    cy = y + sum(c[1] for c in corners) // len(corners)
    main_window = j.window(MAIN)
    j.activate(main_window)
    j.x(["xdotool", "mousemove", str(cx), str(cy), "sleep", "0.2", "click", "1"])
    time.sleep(0.5)
    # The editor names what it selected above the picture: a wall block's sizes.
    j.control(MAIN, "label", r"B = .*H = .*")
    return main_window


def answer_each(j, title, keys, seconds=3.0, limit=3):
    """Answers every window titled `title` that comes within `seconds` of the last one; returns
    how many came."""
    count = 0
    while count < limit:
        if j.quiet(title, seconds):
            break
        j.answer(title, *keys)
        count += 1
    return count


# ---- a. one key press, one command ---------------------------------------------------------

def delete_key_deletes_one_layer(journey):
    with journey() as j:
        j.start()
        main_window = open_template(j, 3)
        before = wall_layers(read_project(template_path(j, 3)))
        select_wall_block(j, 2)
        j.key(main_window, "Delete")
        questions = answer_each(j, MESSAGE, ["alt+y"])
        after = wall_layers(save_as(j, main_window, "deleted.qxs"))
        check(questions == 1 and len(after) == len(before) - 1,
              "Delete asked %d times whether to delete the layer; Yes to each left %d of %d layers"
              % (questions, len(after), len(before)))


def ctrl_insert_adds_one_layer(journey):
    with journey() as j:
        j.start()
        main_window = open_template(j, 3)
        before = wall_layers(read_project(template_path(j, 3)))
        select_wall_block(j, 2)
        j.key(main_window, "ctrl+Insert")
        dialogs = answer_each(j, "^Add wall layer", ["Return"])
        after = wall_layers(save_as(j, main_window, "added.qxs"))
        check(dialogs == 1 and len(after) == len(before) + 1,
              "Ctrl+Insert opened the add dialog %d times; OK in each made %d layers of %d"
              % (dialogs, len(after), len(before)))


# ---- b. a start-up message loses nothing ----------------------------------------------------

def compare_with_template(saved, template):
    """Every value the person did not touch is as the template holds it: the wall, soils,
    water, foundation and loads (every number before the view line), the title and the
    project information. The product lines follow the product window's OK and are left out."""
    view = next(i for i, line in enumerate(template) if re.fullmatch(r"\s*-?[\d.]+\s+-?[\d.]+\s+-?[\d.]+", line))
    check(len(saved) > view + 24, "the saved file is cut short (%d lines)" % len(saved))
    for i in range(1, view):
        check(same_numbers(numbers(saved[i]), numbers(template[i])),
              "line %d of the saved file is %r; the template holds %r" % (i + 1, saved[i].strip(), template[i].strip()))
    for i in [view + 1] + list(range(view + 5, view + 24)):
        check(saved[i] == template[i], "line %d of the saved file is %r; the template holds %r" % (i + 1, saved[i], template[i]))


def bad_mesh_list_keeps_opened_template(journey):
    with journey(mesh="5 x 9\n") as j:
        j.start()
        warning = j.window(MESSAGE, timeout=60)  # the mesh list is not used
        if j.quiet(START_PAGE, 3):
            j.answer(MESSAGE, "Return")
            main_window = open_template(j, 3)
        else:
            # The start page came over the unanswered warning: a person takes it first.
            main_window = open_template(j, 3, meanwhile=lambda: j.answer(MESSAGE, "Return"))
        check(warning not in j.windows(), "the start-up warning is still there")
        saved = save_as(j, main_window, "from_template.qxs")
        compare_with_template(saved, read_project(template_path(j, 3)))


# ---- c. a change the file stores makes Exit ask ----------------------------------------------

def exit_asks(j, main_window):
    """File > Exit (its last item: "&Exit" and "&Export..." share their letter); True when the
    save question came (answered No: the program then ends)."""
    j.key(main_window, "alt+f")
    j.key(main_window, "Up", "Return")
    deadline = time.time() + 60
    while time.time() < deadline and j.running() and not j.windows(MESSAGE):
        time.sleep(0.1)
    if not j.running():
        return False
    check(j.windows(MESSAGE), "after Exit the program neither ended nor asked anything")
    texts = [text for role, text, *_ in j.accessible(MESSAGE) if role == "label"]
    check(any("save" in t.lower() for t in texts), "Exit showed another message: %s" % texts)
    j.answer(MESSAGE, "alt+n")
    j.wait_exit()
    return True


def tick_standard(j):
    j.press(MAIN, "check box", "Select Normative")
    j.wait(lambda: j.checked(MAIN, "check box", "Select Normative"), "the standard box to be ticked", 5)


def choose_other_product(j):
    j.press(MAIN, "push button", r"Product Setup\s*")
    j.window("^Product$")
    j.press("^Product$", "radio button", "8x10 KOVRELA 3.0 mm")
    j.press("^Product$", "push button", "OK")
    j.wait(lambda: not j.windows("^Product$"), "the product window to close", 10)
    # The main window names the product chosen.
    j.control(MAIN, "text", "8x10 KOVRELA 3.0 mm", 5)


def type_title(j):
    x, y, w, h = j.control(MAIN, "text", "03. Additional layer.*")
    main_window = j.window(MAIN)
    j.activate(main_window)
    j.x(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click", "1"])
    j.key(main_window, "ctrl+a")
    j.type(main_window, "Retaining wall at the north gate")
    j.key(main_window, "Tab")
    j.control(MAIN, "text", "Retaining wall at the north gate", 5)


def exit_asks_after(change, what):
    def journey_body(journey):
        with journey() as j:
            j.start()
            main_window = open_template(j, 3)
            change(j)
            check(exit_asks(j, main_window), "Exit asked nothing after " + what)
    return journey_body


def exit_asks_nothing_without_change(journey):
    # The other exit journeys mean something only if a template just opened counts as unchanged.
    with journey() as j:
        j.start()
        main_window = open_template(j, 3)
        check(not exit_asks(j, main_window), "Exit asked to save a template that was only opened")


# ---- g. a file that does not open loses nothing -----------------------------------------------

def failed_open_keeps_typed_title(journey):
    with journey() as j:
        j.start()
        main_window = open_template(j, 3)
        type_title(j)
        broken = os.path.join(j.work, "truncated.qxs")
        with open(broken, "wb") as f:
            f.write(b"QUARN 2.1\r\n 0.0")
        j.key(main_window, "alt+f")
        j.key(main_window, "o")  # File > Open...
        enter_file_name(j, j.window("Open", timeout=20), broken)
        # Whatever comes is answered as a person keeping the open project would: No to a save
        # question, OK to the reason.
        said = []
        while not j.quiet(MESSAGE, 3):
            texts = [text for role, text, *_ in j.accessible(MESSAGE) if role == "label" and text]
            said.append(" ".join(texts))
            j.answer(MESSAGE, "alt+n" if any("save" in t.lower() for t in texts) else "Return")
        print("the messages: %s" % said)
        j.screenshot("after_failed_open")
        kept = [text for role, text, *_ in j.accessible(MAIN) if role == "text" and
                text == "Retaining wall at the north gate"]
        check(kept, "after the failed Open the typed title is gone (messages: %s)" % said)
        check("QX_03" in j.title(j.window(MAIN)), "the caption no longer names the template: %r" % j.title(j.window(MAIN)))
        check(any("truncated.qxs" in t for t in said), "the failed Open said nothing of the file: %s" % said)
        end_program(j)


# ---- e. a value beyond every range is refused ------------------------------------------------

def huge_line_load_is_refused(journey):
    with journey() as j:
        j.start()
        main_window = open_template(j, 2)  # "Load on the wall": a line load on the wall
        j.key(main_window, "alt+l")
        j.key(main_window, "w")  # Loads > On wall...
        dialog = j.window("^Loads on wall$")
        j.key(dialog, "alt+l", "ctrl+a")  # the line load's field
        j.type(dialog, "1e308")
        j.control("^Loads on wall$", "text", "1e308", 5)
        j.key(dialog, "Return")
        # Either a message comes, or the dialog closes (and no message follows).
        j.wait(lambda: j.windows(MESSAGE) or dialog not in j.windows(), "a message or the dialog to close", 60)
        answered = not j.quiet(MESSAGE, 3)
        if answered:
            texts = [text for role, text, *_ in j.accessible(MESSAGE) if role == "label" and text]
            print("the message: %s" % texts)
            j.answer(MESSAGE, "Return")
        if dialog in j.windows():
            j.key(dialog, "Escape")
            j.gone(dialog)
        saved = save_as(j, main_window, "after_huge_value.qxs")
        template = read_project(template_path(j, 2))
        check(answered, "1e308 as the line load was taken without a word; the saved line load is %g "
              "(the template's %g)" % (loads(saved)[3], loads(template)[3]))
        # Nothing was stored: the file holds the template's values, the line load among them.
        compare_with_template(saved, template)


# ---- g. the person's values and choices stay as they were left --------------------------------

def write_settings(j, unit_system):
    """The settings file a person who prefers `unit_system` (0 SI, 1 technical, 2 imperial)
    leaves behind: the start page converts every template to it."""
    with open(os.path.join(j.path("settings"), "QUARNDEX_DATA.ini"), "w") as f:
        f.write("[language]\r\nid=0\r\n[unit]\r\nsystem=%d\r\n[global]\r\nactive=-1\r\n"
                "[safety]\r\ntype=-1\r\n" % unit_system)


def input_lines(lines):
    """The wall, soils, water, foundation and loads: every line before the view line."""
    view = next(i for i, line in enumerate(lines) if re.fullmatch(r"\s*-?[\d.]+\s+-?[\d.]+\s+-?[\d.]+", line))
    return lines[1:view]


def ok_without_edit_keeps_imperial_values(journey):
    with journey() as j:
        write_settings(j, 2)
        j.start()
        main_window = open_template(j, 3)
        j.control(MAIN, "label", "Imperial", 20)  # the template is shown in feet
        before = input_lines(save_as(j, main_window, "before.qxs"))
        for menu, item, title in (("alt+w", "s", "^Wall Set Up$"), ("alt+b", "t", "^Backfill setup$")):
            j.key(main_window, menu)
            j.key(main_window, item)
            dialog = j.window(title)
            j.screenshot("dialog_" + item)
            j.press(title, "push button", "OK")
            j.gone(dialog)
        after = input_lines(save_as(j, main_window, "after_ok.qxs"))
        check(len(after) == len(before), "OK changed the number of input lines: %d, then %d" % (len(before), len(after)))
        for i, (a, b) in enumerate(zip(before, after)):
            check(numbers(a) == numbers(b),
                  "after OK without an edit, input line %d reads %r; before it read %r" % (i + 2, b.strip(), a.strip()))
        end_program(j)


def standard_lines(lines):
    """The "Select Normative" mark and, when it is ticked, the standard's and the approach's
    numbers: the lines before the 47 lines of the strong-face and diaphragm marks at the end."""
    while lines and lines[-1] == "":
        lines = lines[:-1]
    # Ticked: the mark and the two numbers; unticked: two load classes and the mark.
    return lines[-50:-47]


def run_all_standards_keeps_the_standard(journey):
    with journey() as j:
        j.start()
        main_window = open_template(j, 3)
        tick_standard(j)
        chosen = standard_lines(save_as(j, main_window, "ticked.qxs"))
        j.press(MAIN, "push button", "Run")
        serviceability_factors(j)
        service = j.window("^SLS Serviceability Limit State$")
        j.press("^SLS Serviceability Limit State$", "push button", r"Run ALL NORMATIVES\s*")
        workbook = j.window("^Results$", timeout=200)
        j.screenshot("workbook")
        j.key(workbook, "Escape")
        j.gone(workbook)
        j.key(service, "Escape")
        j.gone(service)
        time.sleep(1.0)
        j.screenshot("after_run_all")
        ticked = j.checked(MAIN, "check box", "Select Normative")
        results_usable = j.enabled(MAIN, "push button", r"(View )?Results")
        # The file written now keeps the standard the person chose.
        kept = standard_lines(save_as(j, main_window, "after_run_all.qxs", by_click=True))
        check(ticked, "after the run over all standards \"Select Normative\" is no longer ticked")
        check(kept == chosen, "after the run over all standards Save writes %r for the standard; the person chose %r"
              % (kept, chosen))
        check(not results_usable, "after the run over all standards the panel is cleared but \"Results\" is usable")
        end_program(j)


# ---- d. a command-line run shows what Open and Run show ---------------------------------------

SERVICEABILITY_HEADING = "SLS  Serviceability Limit State"


def serviceability_factors(j, timeout=120):
    """What the serviceability window (shown at the end of a run of all analyses, captioned
    "SLS Serviceability Limit State") reads: the mesh's ZMT coefficient line and each layer's
    "FoS" line, top down."""
    def read():
        texts = [text for role, text, *_ in j.accessible("^SLS Serviceability Limit State$")
                 if role == "label"]
        if SERVICEABILITY_HEADING not in texts:
            return None
        zmt = [t for t in texts if t.startswith("ZMT coefficient")]
        factors = [re.sub(r"\s+", " ", t) for t in texts if re.match(r"FoS\s", t)]
        return (zmt, factors) if zmt and factors else None
    return j.wait(read, "the serviceability window", timeout)


def end_program(j):
    j.program.terminate()
    j.wait_exit()


def command_line_run_shows_open_and_run_factors(journey):
    with journey() as j:
        # A project with its product: template 2 with the default product, saved.
        j.start()
        project = os.path.join(j.work, "wall.qxs")
        save_as(j, open_template(j, 2), os.path.basename(project))
        end_program(j)

        j.start(project, "-x")
        from_command_line = serviceability_factors(j)
        j.screenshot("command_line")
        end_program(j)

        j.start()
        j.press(START_PAGE, "push button", "Open...")
        enter_file_name(j, j.window("Open", timeout=20), project)
        for _ in range(2):  # a product window, if one comes, keeps the file's product
            if not j.quiet("^Product$", 2):
                j.press("^Product$", "push button", "OK")
        j.wait(lambda: "wall" in j.title(j.window(MAIN)), "the caption to name the project")
        j.press(MAIN, "push button", "Run")
        opened_and_run = serviceability_factors(j)
        j.screenshot("open_and_run")
        print("Open + Run: %s; quarn FILE -x: %s" % (opened_and_run, from_command_line))
        # Open + Run is the reference: the default product's ZMT and a factor on every layer.
        check(opened_and_run[0] == ["ZMT coefficient of the mesh: 883"] and
              all(re.fullmatch(r"FoS \d+\.\d\d", f) for f in opened_and_run[1]),
              "Open + Run shows no factors: %s" % (opened_and_run,))
        check(from_command_line == opened_and_run,
              "quarn FILE -x shows %s; Open + Run shows %s" % (from_command_line, opened_and_run))


# ---- f. windows open where a person can see them ----------------------------------------------

def start_page_opens_centred(journey):
    with journey() as j:
        j.start()
        page = j.window(START_PAGE, timeout=90)
        time.sleep(1.0)  # the window manager has framed and placed it
        x, y, width, height = j.geometry(page)
        screen_width, screen_height = (int(v) for v in j.x(["xdotool", "getdisplaygeometry"]).split())
        j.screenshot("start_page")
        # The client area's centre on the screen's: the title bar the window manager adds
        # above it (about 20 px) may shift it by half its height, and a little more.
        off_x = x + width / 2 - screen_width / 2
        off_y = y + height / 2 - screen_height / 2
        check(x >= 0 and y >= 0 and x + width <= screen_width and y + height <= screen_height and
              abs(off_x) <= 20 and abs(off_y) <= 25,
              "the start page (%d x %d) opened at (%d, %d) on a %d x %d screen: %+.0f, %+.0f px off its centre"
              % (width, height, x, y, screen_width, screen_height, off_x, off_y))
        end_program(j)


JOURNEYS = {
    "start_page_opens_centred": start_page_opens_centred,
    "ok_without_edit_keeps_imperial_values": ok_without_edit_keeps_imperial_values,
    "run_all_standards_keeps_the_standard": run_all_standards_keeps_the_standard,
    "command_line_run_shows_open_and_run_factors": command_line_run_shows_open_and_run_factors,
    "huge_line_load_is_refused": huge_line_load_is_refused,
    "failed_open_keeps_typed_title": failed_open_keeps_typed_title,
    "exit_asks_after_standard_tick": exit_asks_after(tick_standard, "ticking the standard"),
    "exit_asks_after_product_change": exit_asks_after(choose_other_product, "OK in the product window with another product"),
    "exit_asks_after_title_typed": exit_asks_after(type_title, "typing a project title"),
    "exit_asks_nothing_without_change": exit_asks_nothing_without_change,
    "bad_mesh_list_keeps_opened_template": bad_mesh_list_keeps_opened_template,
    "delete_key_deletes_one_layer": delete_key_deletes_one_layer,
    "ctrl_insert_adds_one_layer": ctrl_insert_adds_one_layer,
}

if __name__ == "__main__":
    main(JOURNEYS)
