"""The heap over an autoplay soak: the page plays level after level with ?autoplay=1, drawn, in
real frames, and every 30 s the allocator's bytes in use and the wasm memory's size are sampled.
The memory's size only ever grows, so the bytes in use are what show a frame that allocates
and keeps.

    bench/web/soak.py [MINUTES]    (10 by default)
"""

import re
import sys
import time

from webbench import Session

SAMPLE_SECONDS = 30
# The first level is loaded and warmed once this much of it has been played.
WARM_FRAMES = 300


def figures(browser):
    return browser.evaluate("ashfront.figures()")


def wait_for(browser, ready, seconds=120):
    deadline = time.time() + seconds
    while time.time() < deadline:
        if ready(figures(browser)):
            return
        time.sleep(0.2)
    raise RuntimeError("the autoplay soak did not get going; console: " + "\n".join(browser.console[-20:]))


def main():
    minutes = float(sys.argv[1]) if len(sys.argv) > 1 else 10.0
    with Session() as session:
        browser = session.browser
        session.open("?autoplay=1")
        # The bot enters the level after the first frames; warm it up before the first sample.
        wait_for(browser, lambda f: f["framesDrawn"] >= WARM_FRAMES)
        print(f"autoplay soak of {minutes:g} min, a sample every {SAMPLE_SECONDS} s")
        print(f"{'time':>6} {'in use':>12} {'heap':>12} {'frames':>8} {'levels':>6}")
        samples = []
        start = time.time()
        for index in range(int(minutes * 60 / SAMPLE_SECONDS) + 1):
            time.sleep(max(0.0, start + index * SAMPLE_SECONDS - time.time()))
            sample = figures(browser)
            samples.append(sample)
            print(f"{index * SAMPLE_SECONDS:>5}s {sample['heapInUse']:>12,} {sample['heapSize']:>12,} "
                  f"{sample['framesDrawn']:>8} {sample['levelsPlayed']:>6}", flush=True)
        outcomes = [line for line in browser.console if re.match(r'Level ".*\): ', line)]
        first, last = samples[0], samples[-1]
        peak = max(sample["heapInUse"] for sample in samples)
        print(f"levels played {last['levelsPlayed']} ({sum('complete' in o for o in outcomes)} complete, "
              f"{sum('failed' in o for o in outcomes)} failed), frames drawn {last['framesDrawn'] - first['framesDrawn']} "
              f"in {(len(samples) - 1) * SAMPLE_SECONDS} s")
        middle = samples[(len(samples) - 1) // 2]
        print(f"bytes in use: start {first['heapInUse']:,}, end {last['heapInUse']:,}, peak {peak:,}, "
              f"growth {last['heapInUse'] - first['heapInUse']:+,} "
              f"({last['heapInUse'] - middle['heapInUse']:+,} over the second half)")
        print(f"wasm heap: start {first['heapSize']:,}, end {last['heapSize']:,}")


if __name__ == "__main__":
    main()
