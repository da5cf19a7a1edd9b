"""A level frame's game logic in the browser against the native game, measured in one run.

Both sides play the same thing: a first run whose consent is answered, then Story1's first level
entered from the menu with the same seed, settled, warmed up and stepped under automation, where
a frame is the game's logic and nothing else (no drawing, no presenting). Each side times its own
`step FRAMES` where the game runs (inside the page, and around the native game's pipe), less the
cost of an empty command (`step 0`), so the figure is the frames' own cost on either side."""

import json
import os
import subprocess
import tempfile
import time

from webbench import ROOT, Session, into_level, median

FRAMES = 600
# Each run starts the level afresh, so every run times the same stretch of live play: the level
# is lost after about 4,500 frames of standing still, and a lost level's frames cost next to
# nothing. The first run only warms up: the browser compiles a module's functions again,
# optimised, once they run hot.
REPETITIONS = 11
SETTLE = "step 60"
SEED = 7
# Nothing listens there: the menu's promotion download fails at once on both sides.
NO_PROMOTION_SERVER = "https://127.0.0.1:1/GamesData/Velmarin/"
NATIVE_GAME = os.environ.get("ASHFRONT_NATIVE_GAME", os.path.join(ROOT, "build-bench", "ashfront"))
STEP = f"step {FRAMES}"


RESTART = ("load Story1", SETTLE)


def check_answer(line, answer):
    if not answer.get("ok"):
        raise AssertionError(f"{line}: {answer}")
    # A timed run must have stayed in the level's live play.
    if line == STEP and (answer.get("scene") != "Story1" or answer.get("timeScale") != 1):
        raise AssertionError(f"{STEP} left live play: {answer}")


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

    def times(self, setup, line, repetitions):
        """Milliseconds for each run of one command, each after the setup commands."""
        times = []
        for _ in range(repetitions):
            for command in setup:
                self.ok(command)
            start = time.perf_counter()
            self.ok(line)
            times.append((time.perf_counter() - start) * 1000.0)
        return times

    def close(self):
        self._process.stdin.close()
        self._process.wait(timeout=30)


class PageGame:
    """The page's game, each timed command timed inside the page."""

    def __init__(self, browser):
        self._browser = browser

    def ok(self, line):
        return self._browser.ok(line)

    def times(self, setup, line, repetitions):
        times, answers = self._browser.evaluate(f"""(async () => {{
            const times = [], answers = [];
            for (let i = 0; i < {repetitions}; ++i) {{
                for (const command of {json.dumps(list(setup))}) await ashfront.automation(command);
                const start = performance.now();
                const answer = await ashfront.automation({json.dumps(line)});
                times.push(performance.now() - start);
                answers.push(answer);
            }}
            return [times, answers];
        }})()""")
        for text in answers:
            check_answer(line, json.loads(text))
        return times


def into_warm_level(game):
    into_level(game)
    game.times(RESTART, STEP, 1)


def per_frame_us(steps, empties):
    return (median(steps) - median(empties)) / FRAMES * 1000.0


def main():
    if not os.access(NATIVE_GAME, os.X_OK):
        raise SystemExit(f"logic: no native game at {NATIVE_GAME} (scripts/build --bench ashfront builds it)")
    with tempfile.TemporaryDirectory(prefix="ashfront-logic-") as data_dir, Session() as session:
        native = NativeGame(data_dir)
        try:
            native.ok("step")
            native.ok("press AdsManager.Personal")
            native.ok("until scene Menu")
            into_warm_level(native)
            session.open(f"?automation=1&seed={SEED}&promo-url={NO_PROMOTION_SERVER}")
            page = PageGame(session.browser)
            into_warm_level(page)
            # The two sides take turns, so a busy machine weighs on both alike.
            steps = {"native": [], "browser": []}
            empties = {"native": [], "browser": []}
            for _ in range(REPETITIONS):
                for side, game in (("native", native), ("browser", page)):
                    steps[side] += game.times(RESTART, STEP, 1)
                    empties[side] += game.times((), "step 0", 1)
        finally:
            native.close()
    figures = {side: per_frame_us(steps[side], empties[side]) for side in steps}
    for side, figure in figures.items():
        print(f"{side:8} a level frame's logic (Story1 level 1, {STEP}, median of {REPETITIONS}): "
              f"{figure:.1f} us (runs from {min(steps[side]):.2f} to {max(steps[side]):.2f} ms)")
    print(f"browser / native: {figures['browser'] / figures['native']:.2f}")


if __name__ == "__main__":
    main()
