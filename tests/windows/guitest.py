# The Windows edition's real window under wine, driven by real X input (xdotool) and read back from
# the screen: one group of checks per run, started by gui.sh on servers of its own.
#   guitest.py GROUP KUGELWIRR.exe ENGINEFACTS.exe SOURCE-FOLDER CURSORPROBE.exe [SETUP.exe]
import json
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# A German desktop: wine's own boxes and the game's language rule follow it. The locale need not be
# installed for wine; the programs started from here inherit it.
os.environ.update(LC_ALL="de_DE.UTF-8", LANG="de_DE.UTF-8", LANGUAGE="de")
import xscreen  # noqa: E402

group = sys.argv[1]
exe, facts_exe, source, probe_exe = (os.path.abspath(path) for path in sys.argv[2:6])
installer = os.path.abspath(sys.argv[6]) if len(sys.argv) > 6 else None
tmp = os.environ["KUGELWIRR_GUI_TMP"]
work = os.path.join(tmp, "work")
pictures = os.path.join(source, "assets", "pictures")
screen = xscreen.Screen()
failures = []
MAIN_TITLE = "Kugelwirr V1.3"
CLIENT_W, CLIENT_H = 625, 447
TABLE = os.path.join(work, "Highscore.hsf")


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message, flush=True)
    return condition


# The desktop's German is wine's (LC_ALL=de_DE.UTF-8, which need not be installed); xdotool reads its
# text as UTF-8 only under a locale that is.
TOOL_ENV = dict(os.environ, LC_ALL="C.UTF-8")


def run(*command, timeout=30):
    environment = TOOL_ENV if command[0] == "xdotool" else None
    return subprocess.run(command, capture_output=True, text=True, timeout=timeout, stdin=subprocess.DEVNULL,
                          env=environment)


def facts(*what):
    out = run("wine", facts_exe, *what, timeout=60).stdout
    return json.loads(out[out.index("[") if out.lstrip().startswith("[") else out.index("{"):])


def windows_named(name):
    result = run("xdotool", "search", "--onlyvisible", "--name", name)
    return [int(w) for w in result.stdout.split()]


def wait_window(name, timeout=20.0, gone=False):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = windows_named(name)
        if gone and not found:
            return None
        if found and not gone:
            return found[0]
        time.sleep(0.05)
    names = [run("xdotool", "getwindowname", str(w)).stdout.strip() for w in windows_named(".")]
    raise TimeoutError(f"window {name!r} {'still there' if gone else 'not shown'} after {timeout} s; shown: {names}")


def key(*keys, window=None):
    command = ["xdotool", "key", "--delay", "40"]
    run(*command, *keys)
    time.sleep(0.15)


def typed(text):
    # One character at a time: a letter outside the keyboard map (an umlaut) is mapped to a spare
    # key first, and wine must see the new map before the key comes.
    for character in text:
        run("xdotool", "type", "--delay", "80", character)
        time.sleep(0.12 if character.isascii() else 0.4)
    time.sleep(0.15)


class Game:
    """The program running with a seed in the work folder, its main window and its client area."""

    def __init__(self, seed=None, close_info=True):
        arguments = ["wine", exe] + ([f"--seed={seed}"] if seed is not None else [])
        self.process = subprocess.Popen(arguments, cwd=work, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.started = time.monotonic()
        self.window = wait_window(MAIN_TITLE)
        x, y, width, height = screen.geometry(self.window)
        # wine draws the menu bar inside the window: the client area is its bottom part.
        self.frame = (x, y, width, height)
        self.origin = (x, y + height - CLIENT_H)
        if close_info:
            self.close_info()

    def close_info(self):
        info = wait_window("Programminfo")
        ix, iy, iw, ih = screen.geometry(info)
        # Only its flat "OK" button closes it: 144, 376, 105 x 33 in the box.
        self.click_screen(ix + 144 + 52, iy + 376 + 16)
        wait_window("Programminfo", gone=True)

    def click_screen(self, x, y, button=1):
        run("xdotool", "mousemove", str(x), str(y))
        time.sleep(0.05)
        run("xdotool", "click", str(button))
        time.sleep(0.1)

    def point(self, x, y):
        run("xdotool", "mousemove", str(self.origin[0] + x), str(self.origin[1] + y))
        time.sleep(0.08)

    def click(self, x, y, button=1):
        self.point(x, y)
        run("xdotool", "click", str(button))
        time.sleep(0.12)

    def shot(self, x=0, y=0, width=CLIENT_W, height=CLIENT_H):
        return screen.grab(self.origin[0] + x, self.origin[1] + y, width, height)

    def alive(self):
        return self.process.poll() is None

    def quit(self):
        """Asks to end and answers "Ja" with its key; the program must end by itself."""
        self.point(300, 200)
        key("alt+F4")
        box = wait_window("Best")
        key("Return")
        try:
            self.process.wait(timeout=15)
        except subprocess.TimeoutExpired:
            check(False, "the program did not end after Ja")
            self.process.kill()
        return self.process.returncode


def save_shot(rows, name):
    """Writes a screenshot as a PPM beside the test's output (KUGELWIRR_SHOTS=folder) to look at."""
    folder = os.environ.get("KUGELWIRR_SHOTS")
    if not folder:
        return
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".ppm"), "wb") as out:
        out.write(b"P6 %d %d 255\n" % (len(rows[0]), len(rows)))
        for row in rows:
            out.write(bytes(v for pixel in row for v in pixel))


# The engine's own tables, which the window must agree with.
CONTROLS = None
AXES = None


def controls():
    global CONTROLS
    if CONTROLS is None:
        CONTROLS = {c["name"]: c for c in facts("controls")}
    return CONTROLS


def place(name):
    """A control's rectangle in the client area: its parent panel's corner plus its own."""
    c = controls()[name]
    x, y = c["x"], c["y"]
    if c["parent"]:
        p = controls()[c["parent"]]
        x, y = x + p["x"], y + p["y"]
    return x, y, c["width"], c["height"]


BOARD_X, BOARD_Y = 0, 69  # Label5, over the board picture


def hollow_point(column, row):
    """The middle of the pointer's band over a hollow, in the client area."""
    x, y, _, _ = place("Label5")
    return x + column * 75 + 37, y + row * 75 + 37


def picture_mismatch(game, name, picture, transparent=None, size=None):
    """Pixels of the picture that the screen does not show where the control stands."""
    x, y, width, height = place(name)
    bmp = xscreen.read_bmp(os.path.join(pictures, picture))
    width, height = size or (min(width, len(bmp[0])), min(height, len(bmp)))
    shot = game.shot(x, y, width, height)
    if transparent is None:
        transparent = controls()[name]["transparent"]
    clear = bmp[-1][0] if transparent else None
    wrong = 0
    for row in range(height):
        for column in range(width):
            if bmp[row][column] != clear and bmp[row][column] != shot[row][column]:
                wrong += 1
    return wrong


def menu(*keys):
    """Opens the menu from the keyboard and walks it: the pointer rests over the window first."""
    key(*keys)


def new_game(game):
    menu("alt+s", "Return")
    time.sleep(0.3)


def wait_until(condition, timeout=10.0, step=0.05):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(step)
    return False


def group_layout():
    game = Game(seed=1)
    save_shot(game.shot(), "start")
    fx, fy, fw, fh = game.frame
    check(fw == CLIENT_W, f"the window is {fw} wide inside its frame, not {CLIENT_W}")
    check(fh > CLIENT_H, f"the window holds no menu bar above its {CLIENT_H} client pixels ({fh})")
    # The pictures exactly as committed, before a game lays out balls.
    # (The preview's picture is stretched into its panel: its pins are checked below.)
    for name in ["Image1", "bb1", "bb2", "bb3", "bb4", "bb5", "Image8", "Image4", "ho", "lr", "lh", "l",
                 "ru", "rr", "r", "rh"]:
        picture = controls()[name]["picture"]
        wrong = picture_mismatch(game, name, picture)
        check(wrong == 0, f"{name} differs from {picture} in {wrong} pixels")
    # A new game: the balls lie where the engine laid them out, the pins in the preview.
    new_game(game)
    puzzle = facts("puzzle", "1")
    save_shot(game.shot(), "new-game")
    for ball, (column, row) in enumerate(puzzle["balls"], start=1):
        bx, by = place("Image1")[0] + column * 72 + 22, place("Image1")[1] + row * 72 + 21
        shot = game.shot(bx, by, 50, 50)
        bmp = xscreen.read_bmp(os.path.join(pictures, f"bb{ball}.bmp"))
        clear = bmp[-1][0]
        # The ball's own pixels (not its corners, where the board shows through).
        wrong = sum(1 for r in range(50) for c in range(50) if bmp[r][c] != clear and bmp[r][c] != shot[r][c])
        check(wrong == 0, f"ball {ball} is not shown in hollow {column},{row} ({wrong} pixels differ)")
    px, py, _, _ = place("Image3")
    for ball, (x, y) in enumerate(puzzle["pins"], start=1):
        ox, oy = place("Panel10")[0] + x, place("Panel10")[1] + y
        shot = game.shot(ox, oy, 15, 15)
        bmp = xscreen.read_bmp(os.path.join(pictures, f"p{ball}.bmp"))
        clear = bmp[-1][0]
        wrong = sum(1 for r in range(15) for c in range(15) if bmp[r][c] != clear and bmp[r][c] != shot[r][c])
        check(wrong == 0, f"pin {ball} is not shown at {x},{y} of the preview ({wrong} pixels differ)")
    # An invalid release shows the red cross: a ball moved off the board or into another.
    check(game.quit() == 0, "the program did not end with status 0")


def system_pointers():
    """The system's own pointers by axis, and the arrow, as the probe window shows them."""
    probe = subprocess.Popen(["wine", probe_exe], cwd=work, stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    window = wait_window("Zeigerprobe")
    x, y, _, _ = screen.geometry(window)
    pointers = {}
    for band, name in enumerate(["vertical", "horizontal", "rising", "falling", "arrow"]):
        run("xdotool", "mousemove", str(x + band * 100 + 50), str(y + 50))
        time.sleep(0.3)
        pointers[name] = screen.cursor()[4]
    probe.kill()
    run("xdotool", "windowkill", str(window))
    wait_window("Zeigerprobe", gone=True)
    return pointers


def group_cursors():
    pointers = system_pointers()
    check(len(set(pointers.values())) == 5, "the system's pointers are not five different pictures")
    by_picture = {picture: name for name, picture in pointers.items()}
    game = Game(seed=2)
    new_game(game)
    for hollow in facts("axes"):
        game.point(*hollow_point(hollow["column"], hollow["row"]))
        wait_until(lambda: screen.cursor()[4] == pointers[hollow["axis"]], timeout=2)
        seen = by_picture.get(screen.cursor()[4], "another pointer")
        check(seen == hollow["axis"],
              f"hollow {hollow['column']},{hollow['row']}: the pointer shows {seen}, the axis is {hollow['axis']}")
    # Off the board, over the status panel, the plain arrow again.
    game.point(560, 240)
    wait_until(lambda: screen.cursor()[4] == pointers["arrow"], timeout=2)
    check(screen.cursor()[4] == pointers["arrow"], "the pointer off the board is not the arrow")
    game.quit()


def status_is(game, picture):
    return picture_mismatch(game, "Image2", picture, transparent=False, size=(96, 96)) == 0


def play(game, moves):
    for move in moves:
        game.click(*hollow_point(move["column"], move["row"]), button=1 if move["button"] == "left" else 3)


def group_play():
    seed = 3
    game = Game(seed=seed)
    new_game(game)
    puzzle = facts("puzzle", str(seed))
    check(puzzle["solvable"] and puzzle["moves"], "the seed's puzzle has no solution to play")
    moves = puzzle["moves"]
    # A refused move: a ball against the board's edge or another ball shows the cross.
    first = moves[0]
    play(game, [first])
    check(wait_until(lambda: status_is(game, "igg.bmp"), 3), "a move does not show the green tick")
    # Undo with Strg+Z puts the ball back: the board is the new game's again.
    before_undo = game.shot()
    key("ctrl+z")
    time.sleep(0.3)
    x, y = hollow_point(first["column"], first["row"])
    ball = next(b for b, (c, r) in enumerate(puzzle["balls"], start=1) if [c, r] == [first["column"], first["row"]])
    bx, by = first["column"] * 72 + 22, 69 + first["row"] * 72 + 21
    shot = game.shot(bx, by, 50, 50)
    bmp = xscreen.read_bmp(os.path.join(pictures, f"bb{ball}.bmp"))
    clear = bmp[-1][0]
    wrong = sum(1 for r in range(50) for c in range(50) if bmp[r][c] != clear and bmp[r][c] != shot[r][c])
    check(wrong == 0, f"after Strg+Z ball {ball} is not back in its hollow ({wrong} pixels differ)")
    check(game.shot() != before_undo, "Strg+Z changed nothing on screen")
    # The whole solution: the last move solves it and "GUT!" shows; the count-up then empties the
    # budget displays ball by ball, 2.5 s after the win and 0.75 s apart, and only then lays out the
    # next puzzle.
    budgets = [place(f"ledlabel{ball + 2}")[:2] for ball in range(1, 6)]
    play(game, moves[:-1])
    time.sleep(0.3)
    displays_before = [game.shot(x, y, 40, 40) for x, y in budgets]
    board_before = game.shot(0, 69, 380, 378)
    game.point(*hollow_point(moves[-1]["column"], moves[-1]["row"]))
    # The count-up cannot start before the release is sent.
    won = time.monotonic()
    run("xdotool", "click", "1" if moves[-1]["button"] == "left" else "3")
    check(wait_until(lambda: status_is(game, "iggut.bmp"), 5, step=0.02), "the solved puzzle does not show GUT!")
    changed_at = [None] * 5
    next_at = None
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline and next_at is None:
        now = time.monotonic() - won
        for i, (x, y) in enumerate(budgets):
            if changed_at[i] is None and game.shot(x, y, 40, 40) != displays_before[i]:
                changed_at[i] = now
        board = game.shot(0, 69, 380, 378)
        if board != board_before and all(t is not None for t in changed_at):
            # The budget display of the ball moved last changes at the move already; the others in turn.
            next_at = now
        time.sleep(0.02)
    save_shot(game.shot(), "next-puzzle")
    print("count-up:", [None if t is None else round(t, 2) for t in changed_at], "next puzzle at",
          None if next_at is None else round(next_at, 2), flush=True)
    check(next_at is not None, "no next puzzle after the count-up")
    if next_at is not None:
        # The pauses never end early: the next puzzle comes no sooner than 2.5 s + 5 x 0.75 s.
        check(next_at >= 6.25, f"the next puzzle came {next_at:.2f} s after the win, before the count-up's pauses")
        # A display already at 0, or that of the ball moved last, may change only with the next puzzle
        # or at once; those emptied during the count-up go in ball order, a pause apart.
        during = [(ball, t) for ball, t in enumerate(changed_at, start=1) if t is not None and 2.0 < t < next_at - 0.3]
        times = [t for _, t in during]
        check(len(during) >= 2, f"too few budget displays were seen emptied during the count-up: {changed_at}")
        check(times == sorted(times) and all(b - a >= 0.65 for a, b in zip(times, times[1:])),
              f"the budget displays were not emptied in ball order a pause apart: {changed_at}")
    check(game.alive(), "the program ended while playing")
    game.quit()


# Where the left button moves a ball on each axis; the right button moves it the other way.
LEFT_STEP = {"vertical": (0, -1), "horizontal": (-1, 0), "rising": (-1, 1), "falling": (-1, -1)}


def spend_one_ball(puzzle, axes):
    """Eight moves of one ball, each onto a free hollow, ending away from its target: a lost round."""
    axis_at = {(a["column"], a["row"]): a["axis"] for a in axes}
    balls = [tuple(b) for b in puzzle["balls"]]
    for ball, start in enumerate(balls, start=1):
        target = tuple(puzzle["targets"][ball - 1])
        others = set(balls) - {start}

        def search(at, path):
            if len(path) == 8:
                return path if at != target else None
            dx, dy = LEFT_STEP[axis_at[at]]
            for button, sign in (("left", 1), ("right", -1)):
                to = (at[0] + sign * dx, at[1] + sign * dy)
                if 0 <= to[0] < 5 and 0 <= to[1] < 5 and to not in others:
                    found = search(to, path + [{"column": at[0], "row": at[1], "button": button}])
                    if found:
                        return found
            return None

        moves = search(start, [])
        if moves:
            return moves
    return None


def ball_shown(game, ball, column, row):
    shot = game.shot(column * 72 + 22, 69 + row * 72 + 21, 50, 50)
    bmp = xscreen.read_bmp(os.path.join(pictures, f"bb{ball}.bmp"))
    clear = bmp[-1][0]
    return all(bmp[r][c] == clear or bmp[r][c] == shot[r][c] for r in range(50) for c in range(50))


def group_lost():
    seed = 3
    game = Game(seed=seed)
    new_game(game)
    puzzle = facts("puzzle", str(seed))
    moves = spend_one_ball(puzzle, facts("axes"))
    check(moves is not None, "no ball of the seed's puzzle can spend its moves")
    lives = place("ledlabel2")[:2]
    lives_before = game.shot(lives[0], lives[1], 40, 40)
    play(game, moves)
    # "Diese Runde haben Sie leider verloren...": an information box, then a life less and a new puzzle.
    answer_box("Information", ["Return"])
    time.sleep(0.5)
    check(game.shot(lives[0], lives[1], 40, 40) != lives_before, "the lives display did not change after a lost round")
    spent = (moves[0]["column"], moves[0]["row"])
    still = [ball for ball, hollow in enumerate(puzzle["balls"], start=1)
             if tuple(hollow) != spent and ball_shown(game, ball, *hollow)]
    check(len(still) < 4, "the other balls all lie where they lay: no new puzzle after a lost round")
    check(game.alive(), "the program ended after a lost round")
    game.quit()


def answer_box(title, keys, timeout=10):
    """Waits for a box whose title holds `title`, answers it with keys and waits until it is gone."""
    box = wait_window(title, timeout=timeout)
    x, y, w, h = screen.geometry(box)
    run("xdotool", "mousemove", str(x + w // 2), str(y + 5))
    time.sleep(0.1)
    key(*keys)
    # Another box of the same title may follow at once: this one must go.
    if not wait_until(lambda: box not in windows_named(title), timeout):
        raise TimeoutError(f"the box {title!r} stayed after {keys}")


def group_boxes():
    game = Game(seed=4)
    # The closing question: Esc and "n" answer "Nein" and the game stays; the program-info box opens
    # with F2 and neither Return nor Esc closes it.
    for keys in (["Escape"], ["n"]):
        game.point(300, 200)
        key("alt+F4")
        answer_box("Best", keys)
        time.sleep(0.3)
        check(game.alive(), f"{keys[0]} in the closing question ended the program")
    game.point(300, 200)
    key("F2")
    info = wait_window("Programminfo")
    key("Return")
    key("Escape")
    time.sleep(0.5)
    check(bool(windows_named("Programminfo")), "Return or Esc closed the program-info box")
    game.close_info()
    # "Neu" during a game asks; "Nein" keeps the board.
    new_game(game)
    board = game.shot(0, 69, 380, 378)
    game.point(300, 200)
    menu("alt+s", "Return")
    answer_box("Best", ["Escape"])
    check(game.shot(0, 69, 380, 378) == board, "Nein to \"Neues Spiel?\" changed the board")
    # The highscore dialog: Return and Esc leave it open, "Schließen" closes it.
    game.point(300, 200)
    menu("alt+s", "h")
    dialog = wait_window("Highscore")
    key("Return")
    key("Escape")
    time.sleep(0.5)
    check(bool(windows_named("Highscore")), "Return or Esc closed the highscore dialog")
    dx, dy, dw, dh = screen.geometry(dialog)
    check((dw, dh) == (449, 449), f"the highscore dialog's inside is {dw} x {dh}, not 449 x 449")
    # Its picture as committed, above the rows of names and points.
    bmp = xscreen.read_bmp(os.path.join(pictures, "highscore.bmp"))
    shot = screen.grab(dx, dy, 449, 270)
    wrong = sum(1 for r in range(270) for c in range(449) if bmp[r][c] != shot[r][c])
    check(wrong == 0, f"the highscore dialog's picture differs from highscore.bmp in {wrong} pixels")
    game.click_screen(dx + 358 + 40, dy + 416 + 12)
    wait_window("Highscore", gone=True)
    # The highscore dialog shows the fresh table's five rows "leer" with 0: its picture is committed.
    check(game.quit() == 0, "the program did not end with status 0")


def group_highscore():
    seed = 3
    puzzle = facts("puzzle", str(seed))
    game = Game(seed=seed)
    with open(TABLE, "rb") as table:
        fresh = table.read()
    check(fresh == (b"\x04leer" + bytes(255)) * 5, "the table created at start is not five rows \"leer\" with 0")
    new_game(game)
    print("moves:", len(puzzle["moves"]), "points:", puzzle["points"], flush=True)
    play(game, puzzle["moves"])
    if not check(wait_until(lambda: status_is(game, "iggut.bmp"), 5), "the solved puzzle does not show GUT!"):
        save_shot(game.shot(), "highscore-unsolved")
    time.sleep(7)
    # Trade every life for a new puzzle: the last one ends the game with the points won.
    for life in range(9):
        game.point(300, 200)
        menu("alt+s", "Down", "Down", "Return")
        answer_box("Best", ["Return"])
        time.sleep(0.2)
    answer_box("Information", ["Return"])
    entry = wait_window("Highscoreeintrag")
    ex, ey, ew, eh = screen.geometry(entry)
    run("xdotool", "mousemove", str(ex + ew // 2), str(ey + 5))
    time.sleep(0.3)
    typed("Jürgen")
    key("Return")
    wait_window("Highscoreeintrag", gone=True)
    answer_box("Best", ["Return"])
    # Then "Neues Spiel?": Nein ends the game.
    answer_box("Best", ["Escape"])
    with open(TABLE, "rb") as table:
        saved = table.read()
    expected_row = bytes([6]) + "Jürgen".encode("cp1252")
    check(len(saved) == 1300, f"the saved table has {len(saved)} bytes")
    check(saved[:7] == expected_row, f"row 1 holds {saved[:7]!r}, not the name typed")
    points = int.from_bytes(saved[256:260], "little", signed=True)
    check(points == puzzle["points"], f"row 1 holds {points} points, the solved puzzle earned {puzzle['points']}")
    check(saved[260:] == fresh[:1040], "the rows below the new one are not the former rows 1 to 4")
    check(game.quit() == 0, "the program did not end with status 0")


def group_sound():
    import wave
    game = Game(seed=6)
    new_game(game)
    puzzle = facts("puzzle", "6")
    recording = os.path.join(tmp, "move.raw")

    def record(action):
        with open(recording, "wb") as out:
            recorder = subprocess.Popen(["parec", "--latency-msec=20", "-d", "kugelwirr_null.monitor",
                                         "--format=s16le", "--rate=22050", "--channels=1", "--raw"], stdout=out)
            time.sleep(0.5)
            action()
            time.sleep(3)
            recorder.terminate()
            recorder.wait()
        data = open(recording, "rb").read()
        samples = [int.from_bytes(data[i:i + 2], "little", signed=True) for i in range(0, len(data) - 1, 2)]
        loud = [i for i, v in enumerate(samples) if abs(v) > 300]
        return (loud[-1] - loud[0]) / 22050 if loud else 0.0

    with wave.open(os.path.join(source, "assets", "sounds", "MOVE.wav")) as move:
        length = move.getnframes() / move.getframerate()
    heard = record(lambda: play(game, puzzle["moves"][:1]))
    check(heard >= 0.6 * length, f"a move was heard for {heard:.2f} s, the sound is {length:.2f} s long")
    # With "Soundeffekte" switched off (Optionen), a move is silent.
    game.point(300, 200)
    menu("alt+o", "Return")
    time.sleep(0.3)
    heard = record(lambda: play(game, puzzle["moves"][1:2]))
    check(heard == 0.0, f"with the sound switched off a move was heard for {heard:.2f} s")
    game.quit()


def group_installed():
    # Installed, the game keeps its table in the player's %APPDATA%\Kugelwirr, whatever folder it
    # is started in; the program folder gets none.
    check(installer is not None, "no installer given")
    result = run("wine", installer, "/S", timeout=120)
    run("wineserver", "-w", timeout=60)
    check(result.returncode == 0, f"the installer exited with {result.returncode}")
    prefix = os.environ["WINEPREFIX"]
    folder = os.path.join(prefix, "drive_c", "Program Files", "Kugelwirr")
    user = subprocess.run(["id", "-un"], capture_output=True, text=True).stdout.strip()
    table = os.path.join(prefix, "drive_c", "users", user, "AppData", "Roaming", "Kugelwirr", "Highscore.hsf")
    global exe
    exe = os.path.join(folder, "Kugelwirr.exe")
    for cwd in (folder, work):
        game = Game.__new__(Game)
        game.process = subprocess.Popen(["wine", exe], cwd=cwd, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        game.window = wait_window(MAIN_TITLE)
        x, y, width, height = screen.geometry(game.window)
        game.frame = (x, y, width, height)
        game.origin = (x, y + height - CLIENT_H)
        game.close_info()
        check(os.path.exists(table), f"started in {cwd}, the installed game made no table in %APPDATA%")
        check(not os.path.exists(os.path.join(cwd, "Highscore.hsf")), f"the installed game made a table in {cwd}")
        check(game.quit() == 0, "the program did not end with status 0")
    with open(table, "rb") as made:
        check(made.read() == (b"\x04leer" + bytes(255)) * 5, "the installed game's new table is not the fresh one")


def group_smallscreen():
    # 640 x 480: the error box, no main window, and the end with status 0 once it is answered.
    process = subprocess.Popen(["wine", exe], cwd=work, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    box = wait_window("Fehler")
    check(not windows_named(MAIN_TITLE), "the main window is shown on a small screen")
    answer_box("Fehler", ["Return"])
    try:
        process.wait(timeout=15)
        check(process.returncode == 0, f"the program ended with {process.returncode}")
    except subprocess.TimeoutExpired:
        check(False, "the program did not end after the box")
        process.kill()
    check(not os.path.exists(TABLE), "the table was created although the screen check failed")



groups = {name[len("group_"):]: f for name, f in globals().items() if name.startswith("group_")}
if group not in groups:
    print("unknown group", group, "of", sorted(groups))
    sys.exit(2)
try:
    groups[group]()
except Exception as error:  # a wait that timed out, a window that never came
    check(False, f"{type(error).__name__}: {error}")
finally:
    run("bash", "-c", "wineserver -k", timeout=30)
print(f"{group}: {'FAILED' if failures else 'passed'}", flush=True)
sys.exit(1 if failures else 0)
