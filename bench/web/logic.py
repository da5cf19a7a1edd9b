"""A level frame's game logic in the browser against the native game, measured in one run.

Both sides play the same thing: a first run whose consent is answered, then Story1's first level
entered from the menu with the same seed, and `step FRAMES` timed, each run on a level loaded
afresh and settled. Under automation a frame is the game's logic and nothing else on either side
(no drawing, no presenting). Each run is timed twice: by the clock where the game runs (inside
the page, around the native game's pipe), and by the time the game's thread spent on a CPU, which
a busy machine does not stretch (Linux's schedstat: the page's renderer's main thread, the native
game's main thread). An empty command's cost (`step 0`) is taken off both. It prints the medians
of both, the best run by the clock, and the ratios."""

import glob
import json
import os
import subprocess
import tempfile
import time

from webbench import ROOT, Session, into_level, median

FRAMES = 600
STEP = f"step {FRAMES}"
# Each run starts the level afresh, so every run times the same stretch of live play: the level
# is lost after about 4,500 frames of standing still, and a lost level's frames cost next to
# nothing. The first run only warms up: the browser compiles a module's functions again,
# optimised, once they run hot.
RESTART = ("load Story1", "step 60")
REPETITIONS = 11
SEED = 7
# Nothing listens there: the menu's promotion download fails at once on both sides.
NO_PROMOTION_SERVER = "https://127.0.0.1:1/GamesData/Velmarin/"
NATIVE_GAME = os.environ.get("ASHFRONT_NATIVE_GAME", os.path.join(ROOT, "build-bench", "ashfront"))


def check_answer(line, answer):
    if not answer.get("ok"):
        raise AssertionError(f"{line}: {answer}")
    # A timed run must have stayed in the level's live play.
    if line == STEP and (answer.get("scene") != "Story1" or answer.get("timeScale") != 1):
        raise AssertionError(f"{STEP} left live play: {answer}")


def thread_cpu_ms(threads):
    """Milliseconds the threads have spent on a CPU."""
    total = 0
    for pid in threads:
        with open(f"/proc/{pid}/task/{pid}/schedstat") as stat:
            total += int(stat.read().split()[0])
    return total / 1e6


class NativeGame:
    """The native game headless under automation on a fresh data folder, one command at a time."""

    def __init__(self, data_dir):
        self._process = subprocess.Popen(
            [NATIVE_GAME, "--headless", "--automation", "--data-dir", data_dir, "--seed", str(SEED),
             "--promo-url", NO_PROMOTION_SERVER],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, bufsize=1)

    def ok(self, line):
        self._process.stdin.write(line + "\n")
        self._process.stdin.flush()
        text = self._process.stdout.readline()
        if not text:
            raise RuntimeError(f"the native game ended without answering '{line}'")
        answer = json.loads(text)
        check_answer(line, answer)
        return answer

    def timed(self, line):
        """The clock's and the game thread's milliseconds for one command."""
        cpu = thread_cpu_ms([self._process.pid])
        start = time.perf_counter()
        self.ok(line)
        return (time.perf_counter() - start) * 1000.0, thread_cpu_ms([self._process.pid]) - cpu

    def close(self):
        self._process.stdin.close()
        self._process.wait(timeout=30)


class PageGame:
    """The page's game; its renderers' main threads are the processes of the browser's tree that
    render pages (only the game's page works while a command runs)."""

    def __init__(self, browser):
        self._browser = browser
        self._renderers = [pid for pid in descendants(browser.pid) if "--type=renderer" in command_line(pid)]

    def ok(self, line):
        return self._browser.ok(line)

    def timed(self, line):
        cpu = thread_cpu_ms(self._renderers)
        elapsed, text = self._browser.evaluate(f"""(async () => {{
            const start = performance.now();
            const answer = await ashfront.automation({json.dumps(line)});
            return [performance.now() - start, answer];
        }})()""")
        cpu = thread_cpu_ms(self._renderers) - cpu
        check_answer(line, json.loads(text))
        return elapsed, cpu


def command_line(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as line:
            return line.read().decode(errors="replace")
    except OSError:
        return ""


def descendants(root):
    children = {}
    for stat_file in glob.glob("/proc/[0-9]*/stat"):
        try:
            with open(stat_file) as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        children.setdefault(int(fields[1]), []).append(int(stat_file.split("/")[2]))
    found, waiting = [], [root]
    while waiting:
        for child in children.get(waiting.pop(), []):
            found.append(child)
            waiting.append(child)
    return found


def run(game):
    for line in RESTART:
        game.ok(line)
    return game.timed(STEP)


def main():
    if not os.access(NATIVE_GAME, os.X_OK):
        raise SystemExit(f"logic: no native game at {NATIVE_GAME} (scripts/build --bench ashfront builds it)")
    with tempfile.TemporaryDirectory(prefix="ashfront-logic-") as data_dir, Session() as session:
        native = NativeGame(data_dir)
        try:
            native.ok("step")
            native.ok("press AdsManager.Personal")
            native.ok("until scene Menu")
            session.open(f"?automation=1&seed={SEED}&promo-url={NO_PROMOTION_SERVER}")
            games = {"native": native, "browser": PageGame(session.browser)}
            for game in games.values():
                into_level(game)
                run(game)
            # The two sides take turns, so a busy machine weighs on both alike.
            steps = {side: [] for side in games}
            empties = {side: [] for side in games}
            for _ in range(REPETITIONS):
                for side, game in games.items():
                    steps[side].append(run(game))
                    empties[side].append(game.timed("step 0"))
        finally:
            native.close()
    figures = {}
    for side in games:
        empty = [median([e[i] for e in empties[side]]) for i in (0, 1)]
        # Microseconds a frame: by the clock, on the game thread's CPU, and the best run by the clock.
        figures[side] = [(median([s[i] for s in steps[side]]) - empty[i]) / FRAMES * 1000.0 for i in (0, 1)]
        figures[side].append((min(s[0] for s in steps[side]) - empty[0]) / FRAMES * 1000.0)
        print(f"{side:8} a level frame's logic (Story1 level 1, {STEP}, median of {REPETITIONS}): "
              f"{figures[side][0]:.1f} us by the clock, {figures[side][1]:.1f} us on the CPU, best run "
              f"{figures[side][2]:.1f} us (runs from {min(s[0] for s in steps[side]):.2f} to "
              f"{max(s[0] for s in steps[side]):.2f} ms by the clock)")
    clock, cpu, best = (figures["browser"][i] / figures["native"][i] for i in (0, 1, 2))
    print(f"browser / native: {clock:.2f} by the clock, {cpu:.2f} on the CPU, {best:.2f} in the best runs")

if __name__ == "__main__":
    main()
