# Figures of the Windows edition under wine, run by figures.sh on servers of their own: the sizes of
# the program and the installer, the start to the window shown against a bare Win32 window with a
# menu (in the same run, alternately), and the time from a button's release over the board to the
# moved ball on the screen.
#   figures.py RUNS KUGELWIRR.exe EMPTYWINDOW.exe INSTALLER.exe ENGINEFACTS.exe
import json
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "windows"))
# A German desktop: wine's own boxes and the game's language rule follow it. The locale need not be
# installed for wine; the programs started from here inherit it.
os.environ.update(LC_ALL="de_DE.UTF-8", LANG="de_DE.UTF-8", LANGUAGE="de")
import xscreen  # noqa: E402

runs = int(sys.argv[1])
game_exe, empty_exe, installer, facts_exe = (os.path.abspath(p) for p in sys.argv[2:6])
work = os.path.join(os.environ["KUGELWIRR_GUI_TMP"], "work")
screen = xscreen.Screen()
TOOLS = dict(os.environ, LC_ALL="C.UTF-8")


def run(*command):
    return subprocess.run(command, capture_output=True, text=True, stdin=subprocess.DEVNULL, env=TOOLS, timeout=60)


def shown(title):
    return run("xdotool", "search", "--onlyvisible", "--name", title).stdout.split()


def start(exe, title, *arguments):
    """Starts a program and returns it and the seconds until its window was mapped."""
    begin = time.monotonic()
    process = subprocess.Popen(["wine", exe, *arguments], cwd=work, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    while not shown(title):
        if time.monotonic() - begin > 30:
            raise TimeoutError(title)
        time.sleep(0.005)
    return process, time.monotonic() - begin


def end(process, title):
    process.kill()
    process.wait()
    while shown(title):
        time.sleep(0.02)


def size(path):
    return os.path.getsize(path)


stripped = os.path.join(work, "stripped.exe")
subprocess.run(["x86_64-w64-mingw32-strip", "-o", stripped, game_exe], check=True)
print(f"Kugelwirr.exe: {size(game_exe) / 1e6:.2f} MB ({size(stripped) / 1e6:.2f} MB stripped); "
      f"installer: {size(installer) / 1e6:.2f} MB; bare window: {size(empty_exe) / 1e3:.0f} kB")

# One start of each first: the wineserver and the file cache are warm for all that are counted.
for exe, title in ((empty_exe, "Leeres Fenster"), (game_exe, "Kugelwirr V1.3")):
    end(start(exe, title)[0], title)
empty, game = [], []
for _ in range(runs):
    process, seconds = start(empty_exe, "Leeres Fenster")
    empty.append(seconds)
    end(process, "Leeres Fenster")
    process, seconds = start(game_exe, "Kugelwirr V1.3", "--seed=3")
    game.append(seconds)
    end(process, "Kugelwirr V1.3")
print(f"start to window shown, median of {runs} (min-max): game {statistics.median(game) * 1000:.0f} ms "
      f"({min(game) * 1000:.0f}-{max(game) * 1000:.0f}), bare window {statistics.median(empty) * 1000:.0f} ms "
      f"({min(empty) * 1000:.0f}-{max(empty) * 1000:.0f})")

# A release handled: a valid move of the seed's puzzle, from the release sent to the ball drawn in
# its new hollow; Strg+Z puts it back for the next round.
out = subprocess.run(["wine", facts_exe, "puzzle", "3"], capture_output=True, text=True, cwd=work).stdout
puzzle = json.loads(out[out.index("{"):])
move = puzzle["moves"][0]
process, _ = start(game_exe, "Kugelwirr V1.3", "--seed=3")
window = int(shown("Kugelwirr V1.3")[0])
while not shown("Programminfo"):
    time.sleep(0.02)
info = int(shown("Programminfo")[0])
ix, iy, _, _ = screen.geometry(info)
run("xdotool", "mousemove", str(ix + 196), str(iy + 392))
time.sleep(0.1)
run("xdotool", "click", "1")
while shown("Programminfo"):
    time.sleep(0.02)
x, y, w, h = screen.geometry(window)
ox, oy = x, y + h - 447
run("xdotool", "mousemove", str(ox + 300), str(oy + 200))
run("xdotool", "key", "alt+s", "Return")
time.sleep(0.5)
px, py = ox + move["column"] * 75 + 37, oy + 69 + move["row"] * 75 + 37
region = (ox, oy + 69, 380, 378)
releases = []
for _ in range(max(runs * 2, 10)):
    run("xdotool", "mousemove", str(px), str(py))
    time.sleep(0.2)
    before = screen.grab_raw(*region)
    button = "1" if move["button"] == "left" else "3"
    run("xdotool", "mousedown", button)
    time.sleep(0.05)
    sent = time.monotonic()
    screen.release(int(button))
    while screen.grab_raw(*region) == before:
        if time.monotonic() - sent > 5:
            raise TimeoutError("the move was not drawn")
    releases.append(time.monotonic() - sent)
    run("xdotool", "key", "ctrl+z")
    time.sleep(0.3)
end(process, "Kugelwirr V1.3")
print(f"release to the moved ball on the screen, median of {len(releases)}: {statistics.median(releases) * 1000:.1f} ms "
      f"({min(releases) * 1000:.1f}-{max(releases) * 1000:.1f}; the release sent through XTEST, the board polled "
      f"with XGetImage)")
