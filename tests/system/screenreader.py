# Reads the running game through AT-SPI, as a screen reader does, while xdotool plays a move with
# the keys: the board's hollows, the focused one with its axis, the counters, and the events. Like
# Orca it also keeps what the events told of every hollow, and reads that memory on review.
import subprocess
import sys
import threading
import time

import pyatspi
from gi.repository import GLib

AXES = {"V": "senkrecht", "H": "waagerecht", "R": "steigende Diagonale", "F": "fallende Diagonale"}
# The axis of every hollow, rows from the top.
TABLE = ["FVRHR", "VHFVF", "HRHHV", "FVFHV", "RHVRF"]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FEHLER:", what)


def application():
    for _ in range(150):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == "kugelwirr":
                return app
        time.sleep(0.2)
    sys.exit("the program does not show up on the accessibility bus")


def find(node, wanted, depth=0):
    if wanted(node):
        return node
    if depth > 8:
        return None
    for i in range(node.childCount):
        found = find(node.getChildAtIndex(i), wanted, depth + 1)
        if found is not None:
            return found
    return None


def named(node, role, name):
    return find(node, lambda o: o.getRoleName() == role and o.name == name)


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


app = application()
tops = [app.getChildAtIndex(i) for i in range(app.childCount)]
# The program-info box comes first; its button is pressed through AT-SPI like a screen reader user would.
for _ in range(50):
    info = [t for t in tops if t.getRoleName() == "dialog" and t.name == "Programminfo"]
    if info:
        break
    time.sleep(0.2)
    tops = [app.getChildAtIndex(i) for i in range(app.childCount)]
check(info, "program-info box")
if info:
    check(named(info[0], "image", "Kugelwirr") is not None, "info box picture named")
    button = named(info[0], "push button", "OK")
    check(button is not None, "info box button OK")
    button.queryAction().doAction(0)
    time.sleep(1)

frame = named(app, "frame", "Kugelwirr V1.3")
board = named(frame, "list", "Spielbrett")
check(board is not None and board.childCount == 25, "board with 25 hollows")
for name in ["Punkte", "Leben", "Züge der blauen Kugel", "Züge der gelbgrünen Kugel", "Züge der grünen Kugel",
             "Züge der roten Kugel", "Züge der holzfarbenen Kugel"]:
    check(named(frame, "label", name) is not None, "counter " + name)
status = named(frame, "status bar", "Status")
check(status is not None, "status")

heard = []
# What a caching reader holds of every hollow's description: what it read from the hollow when
# an event last spoke of it, keyed by the hollow's place ("Spalte 3, Zeile 1"). A hollow no event
# speaks of again keeps its old words.
remembered = {}


def listener(event):
    try:
        name, description = event.source.name, event.source.description
        heard.append((event.type, name, description))
        if name.startswith("Spalte"):
            remembered[", ".join(name.split(", ")[:2])] = description
    except Exception:  # an object gone meanwhile
        pass


def axes_remembered():
    return sorted(place for place, words in remembered.items() if words)


for kind in ["object:property-change:accessible-value", "object:property-change:accessible-description",
             "object:property-change:accessible-name", "focus:"]:
    pyatspi.Registry.registerEventListener(listener, kind)

window = subprocess.run(["xdotool", "search", "--name", "Kugelwirr V1.3"], capture_output=True, text=True).stdout.split()[0]

# A new game through the menu item's action, as a screen reader offers it.
new_game = named(frame, "menu item", "Neu")
check(new_game is not None, "menu item Neu")
new_game.queryAction().doAction(0)
names = []
for _ in range(50):
    names = [board.getChildAtIndex(i).name for i in range(25)]
    if any("Kugel" in n.split(",")[2] for n in names):
        break
    time.sleep(0.2)
# The first ball in reading order; the first arrow shows the frame in the middle.
index = next(i for i, n in enumerate(names) if "Kugel" in n.split(",")[2])
column, row = index % 5, index // 5
keys = ["Up"]
keys += ["Left" if column < 2 else "Right"] * abs(column - 2)
keys += ["Up" if row < 2 else "Down"] * abs(row - 2)
keys += ["space", "Return"]


def play():
    try:
        xdotool("mousemove", "0", "0")
        xdotool("windowfocus", "--sync", window)
        time.sleep(0.5)
        for key in keys:
            xdotool("key", key)
            time.sleep(0.4)
        time.sleep(1.5)
    finally:
        GLib.idle_add(pyatspi.Registry.stop)


threading.Thread(target=play, daemon=True).start()
pyatspi.Registry.start()

axis = AXES[TABLE[row][column]]
focused = [board.getChildAtIndex(i) for i in range(25)
           if board.getChildAtIndex(i).getState().contains(pyatspi.STATE_FOCUSED)]
check(len(focused) == 1, "one focused hollow")
told = [board.getChildAtIndex(i).name for i in range(25) if board.getChildAtIndex(i).description]
check(len(told) <= 1, "no hollow but the focused one tells its axis: %s" % told)
place = "Spalte %d, Zeile %d" % (column + 1, row + 1)
focus_events = [e for e in heard if e[0].startswith("focus") and e[1].startswith(place)]
check(focus_events, "the focus moved onto %s: %s" % (place, [e for e in heard if e[0].startswith("focus")]))
# Read once the events have been handled: what an event carries may be read after later changes.
check(len(focused) == 1 and focused[0].name.startswith(place) and focused[0].description == axis,
      "the focused hollow is %s and tells its axis %s: %s" % (place, axis,
                                                              [(f.name, f.description) for f in focused]))
outcomes = [e[2] for e in heard if e[0].endswith("accessible-description") and e[1] == "Status"]

check(outcomes and set(outcomes) <= {"Zug ausgeführt", "Zug nicht möglich", "Gut!"},
      "the status announced: %s" % outcomes)
# What follows the first arrow key, not what the new game announced before it.
first = next((i for i, e in enumerate(heard) if e[0].startswith("focus") and e[1].startswith("Spalte")), len(heard))
moved = any(e[0].endswith("accessible-value") and e[1].startswith("Züge der ") for e in heard[first:])
check(moved == ("Zug ausgeführt" in outcomes), "a budget announced exactly when a move was made")
# The reader's memory after the keys: the frame visited several hollows, only the last tells its axis.
check(axes_remembered() == [place] and remembered[place] == axis, "the reader remembers the axis of %s only: %s" % (place, axes_remembered()))


# The mouse over the board hides the frame: the reader is told to forget the last axis too.
def point():
    try:
        xdotool("mousemove", "--window", window, "190", "250")
        time.sleep(0.3)
        xdotool("mousemove", "--window", window, "200", "260")
        time.sleep(1.5)
    finally:
        GLib.idle_add(pyatspi.Registry.stop)


threading.Thread(target=point, daemon=True).start()
pyatspi.Registry.start()
check(axes_remembered() == [], "the reader remembers no axis once the mouse hid the frame: %s" % axes_remembered())
print("gehört:", len(heard), "Ereignisse; Mulde", place, axis, "; Status", outcomes)
sys.exit(1 if failures else 0)
