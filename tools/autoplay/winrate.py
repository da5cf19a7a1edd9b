#!/usr/bin/env python3
"""How often the autoplay bot wins each level of the open stories, over a number of seeds.

    python3 tools/autoplay/winrate.py [--game build/ashfront] [--seeds 8] [--stories 2]

For each level it stores the level as the chosen one in a fresh data folder (through the
automation protocol), then lets `--autoplay --seed N` play it headless, and prints one line a
level: its wins over the seeds, and each run's outcome with the enemies it left standing.
"""

import argparse
import json
import pathlib
import re
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUTCOME = re.compile(r'Level "(?P<title>[^"]+)" \(story \d+, level \d+\): (?P<outcome>\w+)')
LEFT = re.compile(r"enemies left (\d+) of \d+")


def play(game, story, level, seed):
    with tempfile.TemporaryDirectory() as data:
        chosen = f"pref set int LastStoryIndex {story}\npref set int {story}LastLevelIndex {level}\n"
        subprocess.run([game, "--headless", "--automation", "--data-dir", data], input=chosen, text=True,
                       capture_output=True, check=True)
        run = subprocess.run([game, "--headless", "--autoplay", "--data-dir", data, "--seed", str(seed)], text=True,
                             capture_output=True, timeout=600)
    found, left = OUTCOME.search(run.stdout + run.stderr), LEFT.search(run.stdout + run.stderr)
    if not found:
        raise SystemExit(f"winrate: the bot's run of story {story + 1}, level {level + 1} printed no outcome")
    return found["title"], found["outcome"], int(left[1]) if left else None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", default=str(ROOT / "build" / "ashfront"))
    parser.add_argument("--seeds", type=int, default=8)
    parser.add_argument("--stories", type=int, default=2, help="the first this many stories (the open ones)")
    args = parser.parse_args()
    stories = json.loads((ROOT / "assets" / "content" / "stories.json").read_text(encoding="utf-8"))
    for story, record in enumerate(stories[:args.stories]):
        for level in range(len(record["allLevelInformation"])):
            runs = [play(args.game, story, level, seed) for seed in range(1, args.seeds + 1)]
            wins = sum(outcome == "complete" for _, outcome, _ in runs)
            each = " ".join(f"{outcome}({left})" for _, outcome, left in runs)
            print(f"{runs[0][0]}: {wins}/{args.seeds}  {each}", flush=True)


if __name__ == "__main__":
    sys.exit(main())
