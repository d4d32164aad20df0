#!/usr/bin/python3
"""Drives one running program as an assistive tool does, over the AT-SPI accessibility bus.

    accessibility.py controls PROGRAM [--sound FILE]
        Lists the window's controls with role and name, and checks that every name is what the
        window shows (never a definition's internal control name); sets the delay and name boxes
        through the EditableText interface, presses the query button by its caption through its
        action, and reads the new row back cell by cell; edits every caption box through
        EditableText and checks that its label follows. With --sound FILE (SDL's disk driver
        writing there), the edit of the name box must start the typing sound.

    accessibility.py focus PROGRAM TYPED PANEL_LEFT
        For a window just started under a window manager, into which TYPED was typed at once:
        the focus is in the name box, which holds exactly TYPED, and Tab then visits every
        control that takes the focus once, in reading order: the name box, the query button, the
        rest of the main area, then the panel (the controls from PANEL_LEFT, the result list's
        right edge, on) from top to bottom.

Prints what it sees; exits 1 with a FAIL line at the first thing that is wrong.
"""
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

# The window definitions' control names: 按钮1, 标签EX2, 编辑框EX3, 超级列表框EX1, 窗口EX1, ...
INTERNAL_NAME = re.compile(r"^(按钮|标签|编辑框|超级列表框|窗口|选色板)(EX)?[0-9]+$")
CONTROL_ROLES = {"push button", "label", "text", "color chooser", "table"}
PICKER_NAMES = {"背景颜色", "标题颜色", "标题字色", "字体颜色调整", "字体颜色"}
BAND_WORDS = ("及格", "中等", "良好", "上等", "优秀", "很棒", "满分")
NAME_BOX = "名字+性别"
DELAY_BOX = "延时调整毫秒"
QUERY_BUTTON = "在线查询"


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def wait_for(predicate, what, timeout=15.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(0.05)
    fail(f"timed out waiting for {what}")


def find_frame(program):
    def look():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is None or app.name != program:
                continue
            for j in range(app.childCount):
                child = app.getChildAtIndex(j)
                if child is not None and child.getRoleName() == "frame":
                    return child
        return None

    return wait_for(look, f"{program}'s window on the accessibility bus")


def controls_of(frame):
    return [frame.getChildAtIndex(i) for i in range(frame.childCount)]


def text_of(acc):
    text = acc.queryText()
    return text.getText(0, text.characterCount)


def one(controls, role, name):
    found = [c for c in controls if c.getRoleName() == role and c.name == name]
    if len(found) != 1:
        fail(f"{len(found)} controls with role {role} named {name!r}, not one")
    return found[0]


def press(acc):
    action = acc.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        fail(f"{acc.name!r} offers the actions {names}, no Press")
    action.doAction(names.index("Press"))


def check_controls(program, sound_file):
    frame = find_frame(program)
    controls = controls_of(frame)
    for control in controls:
        role, name = control.getRoleName(), control.name
        print(f"{program}: {role} {name!r}")
        if role not in CONTROL_ROLES:
            fail(f"{program}: a control of role {role} ({name!r}) is announced")
        if not name:
            fail(f"{program}: a {role} has no name")
        if INTERNAL_NAME.match(name):
            fail(f"{program}: a {role} is announced by its internal name {name!r}")
        if role == "color chooser":
            if name not in PICKER_NAMES:
                fail(f"{program}: a colour picker is called {name!r}")
            if not re.search(r"#[0-9a-f]{6}", control.description):
                fail(f"{program}: picker {name!r} describes no colour: {control.description!r}")
            # A tool sets the colour through the value, as a pick would.
            value = control.queryValue()
            value.currentValue = 0xEE3F4D
            wait_for(lambda: "#ee3f4d" in control.description,
                     f"{program}: picker {name!r} to take the colour set through its value", 5.0)
            if int(value.currentValue) != 0xEE3F4D:
                fail(f"{program}: picker {name!r} reads {value.currentValue} after it was set")

    query = one(controls, "push button", QUERY_BUTTON)
    delay = one(controls, "text", DELAY_BOX)
    name_box = one(controls, "text", NAME_BOX)
    table = [c for c in controls if c.getRoleName() == "table"]
    if len(table) != 1:
        fail(f"{program}: {len(table)} result lists")
    table = table[0]

    delay.queryEditableText().setTextContents("50")
    if text_of(delay) != "50":
        fail(f"{program}: the delay box holds {text_of(delay)!r} after it was set to 50")
    name_box.queryEditableText().setTextContents("张三男")
    if sound_file is not None:
        def heard():
            try:
                with open(sound_file, "rb") as f:
                    return any(f.read(1 << 16))
            except OSError:
                return False

        wait_for(heard, f"{program}: the typing sound after the name box was edited", 5.0)
        print(f"{program}: an edit of the name box through EditableText starts the sound")

    press(query)
    cells = table.queryTable()

    def row():
        if cells.nRows < 1:
            return None
        texts = [cells.getAccessibleAt(0, c).name for c in range(cells.nColumns)]
        return texts if re.fullmatch(r"[0-9]+分?", texts[2]) else None

    texts = wait_for(row, f"{program}: a result in the new row")
    print(f"{program}: row 0 reads {texts}")
    if texts[0] != "张三" or texts[1] != "男":
        fail(f"{program}: the row holds {texts[:2]}, not 张三 and 男")
    score = int(texts[2].rstrip("分"))
    if not 70 <= score <= 100:
        fail(f"{program}: score {score} outside 70 to 100")
    if cells.nColumns > 3 and not texts[3].startswith(BAND_WORDS):
        fail(f"{program}: the comment cell holds {texts[3]!r}")

    # Every other edit box feeds a label: set through EditableText, the label reads the same.
    boxes = [c for c in controls if c.getRoleName() == "text" and c.name not in (NAME_BOX, DELAY_BOX)]
    if not boxes:
        fail(f"{program}: no caption box")

    def label_reads(text):
        return any(c.getRoleName() == "label" and c.name == text for c in controls_of(frame))

    # What a screen reader hears of it: the label's name-change event.
    renamed = []

    def on_rename(event):
        renamed.append((event.source.getRoleName(), event.source.name))

    pyatspi.Registry.registerEventListener(on_rename, "object:property-change:accessible-name")

    def announced(text):
        GLib.MainContext.default().iteration(False)
        return ("label", text) in renamed

    for index, box in enumerate(boxes):
        wanted = f"读屏改动{index}"
        box.queryEditableText().setTextContents(wanted)
        wait_for(lambda: label_reads(wanted), f"{program}: a label reading {wanted!r}", 5.0)
        wait_for(lambda: announced(wanted), f"{program}: the label's new name announced", 5.0)
        if box.name != wanted:
            fail(f"{program}: the box that feeds {wanted!r} is called {box.name!r}")
    pyatspi.Registry.deregisterEventListener(on_rename, "object:property-change:accessible-name")
    editable = boxes[0].queryEditableText()
    editable.setTextContents("甲乙")
    editable.insertText(2, "丙", len("丙"))
    wait_for(lambda: label_reads("甲乙丙"), f"{program}: the label after an insertion", 5.0)
    editable.deleteText(0, 1)
    wait_for(lambda: label_reads("乙丙"), f"{program}: the label after a deletion", 5.0)
    print(f"{program}: {len(boxes)} caption boxes set, inserted into and deleted from through "
          "EditableText; their labels follow")


def focused(frame):
    for control in controls_of(frame):
        if control.getState().contains(pyatspi.STATE_FOCUSED):
            return control
    return None


def check_focus(program, typed, panel_left):
    frame = find_frame(program)
    start = wait_for(lambda: focused(frame), f"{program}: a control with the focus")
    if start.getRoleName() != "text" or start.name != NAME_BOX:
        fail(f"{program}: the focus starts on {start.getRoleName()} {start.name!r}")
    wait_for(lambda: text_of(start) == typed, f"{program}: the name box to hold {typed!r}", 5.0)
    print(f"{program}: keys typed at start land in the name box: {text_of(start)!r}")

    focusable = [c for c in controls_of(frame) if c.getState().contains(pyatspi.STATE_FOCUSABLE)]
    visited = [start]
    for _ in range(len(focusable) + 1):
        subprocess.run(["xdotool", "key", "Tab"], check=True)
        previous = visited[-1]
        now = wait_for(lambda: (f := focused(frame)) is not None and f != previous and f,
                       f"{program}: Tab to move the focus on", 5.0)
        if now == start:
            break
        visited.append(now)
    places = []
    for control in visited:
        box = control.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        places.append((box.x, box.y, control.getRoleName(), control.name))
    print(f"{program}: Tab order " + ", ".join(f"{r} {n!r}" for _, _, r, n in places))
    if len(visited) != len(focusable) or len({id(v) for v in visited}) != len(visited):
        fail(f"{program}: Tab visits {len(visited)} controls, {len(focusable)} take the focus")
    if places[1][2:] != ("push button", QUERY_BUTTON):
        fail(f"{program}: after the name box Tab goes to {places[1][2:]}")
    # The panel is what lies right of the result list: it comes after the main area, from the
    # top down, and controls side by side from the left.
    panel = [p for p in places if p[0] >= panel_left]
    if not panel or places[-len(panel):] != panel:
        fail(f"{program}: the panel is not visited after the main area")
    for a, b in zip(panel, panel[1:]):
        same_line = abs(b[1] - a[1]) < 8
        if (not same_line and b[1] < a[1]) or (same_line and b[0] < a[0]):
            fail(f"{program}: Tab goes back up the panel from {a[2:]} to {b[2:]}")


def main(argv):
    if len(argv) >= 2 and argv[0] == "controls":
        sound = None
        if len(argv) == 4 and argv[2] == "--sound":
            sound = argv[3]
        check_controls(argv[1], sound)
    elif len(argv) == 4 and argv[0] == "focus":
        check_focus(argv[1], argv[2], int(argv[3]))
    else:
        print(__doc__, file=sys.stderr)
        sys.exit(2)


if __name__ == "__main__":
    main(sys.argv[1:])
