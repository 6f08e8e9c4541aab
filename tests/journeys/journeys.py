"""The journeys: what a person does with the program, through the real window system, and what
must come of it. Run one with `journeys.py NAME BIN_DIR OUTPUT_DIR` (CTest does, one test each).
"""

import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from journey import check, main, numbers, read_project, same_numbers, wall_layers  # noqa: E402

MAIN = "^Quarndex: "
START_PAGE = "^Quarndex$"
# Any message box the program shows: its captions are the type or the application title.
MESSAGE = "^(Warning|Error|Information|Confirm|QUARN WIN|Quarndex)$"

# The start page's template buttons (its client area is fixed: 910 x 500): four in a row.
TEMPLATE_FILES = {1: "QX_01_Stepped_inside_with_sloped_uphill.qxs",
                  2: "QX_02_Load_on_the_wall.qxs",
                  3: "QX_03_Additional_Layer_Foundation_and_Load_on_Backfill.qxs"}


def open_template(j, number):
    """From the start page, the template `number` (1..7), then OK in the product window that
    follows. Returns the main window."""
    page = j.window(START_PAGE, timeout=60)
    slot = number - 1
    j.click(page, 314 + (slot % 4) * 146 + 60, 70 + (slot // 4) * 214 + 43)
    j.gone(page)
    product = j.window("^Product$")
    j.press("^Product$", "push button", "OK")
    j.gone(product)
    main_window = j.window(MAIN)
    j.wait(lambda: os.path.splitext(TEMPLATE_FILES[number])[0] in j.title(main_window),
           "the caption to name the template")
    return main_window


def template_path(j, number):
    return os.path.join(j.program_dir, TEMPLATE_FILES[number])


def save_as(j, main_window, name):
    """File > Save; a template is never written over, so Save asks for a name: `name` in the
    work folder. Returns the saved file's lines."""
    target = os.path.join(j.work, name)
    j.key(main_window, "alt+f")
    j.key(main_window, "s")
    dialog = j.window("Save", timeout=20)
    j.type(dialog, target)
    j.key(dialog, "Return")
    j.gone(dialog)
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
    listing = [text for role, text, _ in widgets if re.match(r"1 gabion 1 ", text)]
    check(listing, "the section's segment list is not there")
    corners = []
    for n in range(4 * block - 3, 4 * block + 1):
        m = re.search(r"^%d gabion %d \((\d+),(\d+)\)-\((\d+),(\d+)\)" % (n, n), listing[0], re.M)
        check(m, "block %d has no segment %d" % (block, n))
        corners += [(int(m.group(1)), int(m.group(2))), (int(m.group(3)), int(m.group(4)))]
    # The section picture: the largest image of the main window.
    x, y, _, _ = max((box for role, _, box in widgets if role == "image"), key=lambda b: b[2] * b[3])
    cx = x + sum(c[0] for c in corners) // len(corners)
    cy = y + sum(c[1] for c in corners) // len(corners)
    main_window = j.window(MAIN)
    j.activate(main_window)
    j.x(["xdotool", "mousemove", str(cx), str(cy), "sleep", "0.2", "click", "1"])
    time.sleep(0.5)
    # The editor names what it selected above the picture: a wall block's sizes.
    j.control(MAIN, "label", r"B = .*H = .*")
    return main_window


def answer_each(j, title, keys, seconds=2.0, limit=3):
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
        check(questions == 1, "Delete asked %d times whether to delete the layer" % questions)
        check(len(after) == len(before) - 1,
              "Delete with one Yes left %d of %d layers" % (len(after), len(before)))


def ctrl_insert_adds_one_layer(journey):
    with journey() as j:
        j.start()
        main_window = open_template(j, 3)
        before = wall_layers(read_project(template_path(j, 3)))
        select_wall_block(j, 2)
        j.key(main_window, "ctrl+Insert")
        dialogs = answer_each(j, "^Add wall layer", ["Return"])
        after = wall_layers(save_as(j, main_window, "added.qxs"))
        check(dialogs == 1, "Ctrl+Insert opened the add dialog %d times" % dialogs)
        check(len(after) == len(before) + 1,
              "Ctrl+Insert with one OK made %d of %d layers" % (len(after), len(before)))


JOURNEYS = {
    "delete_key_deletes_one_layer": delete_key_deletes_one_layer,
    "ctrl_insert_adds_one_layer": ctrl_insert_adds_one_layer,
}

if __name__ == "__main__":
    main(JOURNEYS)
