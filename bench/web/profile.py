"""Where a level frame's logic goes in the browser: Chrome's CPU profile of Story1's first level
stepped under automation, as in logic.py, on the build that keeps its functions' names
(`scripts/web --profiling`). Prints the functions that take the most time, on their own and
with what they call; sampling slows the frames down, so read the shares, not the times."""

import collections
import os

from webbench import ROOT, Session, into_level

FOLDER = os.environ.get("ASHFRONT_WEB_PROFILING_BUILD", os.path.join(ROOT, "build-web-profiling"))
FRAMES = 600
RUNS = 10
SAMPLING_US = 25
SHOWN = 25
FRAME = "ashfront::HostRuntime::RunFrame(float)"


def take_profiles(browser):
    """One profile of each run's FRAMES frames, the level loaded afresh and settled before it."""
    into_level(browser)
    browser.ok("step 600")  # the optimised code is in place before the first profile
    browser.send("Profiler.enable")
    browser.send("Profiler.setSamplingInterval", interval=SAMPLING_US)
    profiles = []
    # The level afresh for each run, as logic.py times it: standing still loses it in the end.
    for _ in range(RUNS):
        browser.ok("load Story1")
        browser.ok("step 60")
        browser.send("Profiler.start")
        browser.ok(f"step {FRAMES}")
        profiles.append(browser.send("Profiler.stop")["profile"])
    return profiles


def function_times(profiles):
    """Microseconds per function name inside the frames, on its own and with its callees (counted
    once per sample), and the frames' whole time."""
    own, inclusive = collections.Counter(), collections.Counter()
    for profile in profiles:
        nodes = {node["id"]: node for node in profile["nodes"]}
        parents = {child: node["id"] for node in profile["nodes"] for child in node.get("children", ())}
        # A sample's time is the gap to the next one.
        for sample, spent in zip(profile["samples"], profile["timeDeltas"][1:]):
            stack = []
            at = sample
            while at is not None:
                stack.append(nodes[at]["callFrame"]["functionName"] or "(anonymous)")
                at = parents.get(at)
            if FRAME not in stack:
                continue  # the protocol's round trip and the page's own frames
            own[stack[0]] += spent
            for name in set(stack[:stack.index(FRAME) + 1]):
                inclusive[name] += spent
    return own, inclusive, inclusive[FRAME]


def main():
    if not os.path.isfile(os.path.join(FOLDER, "ashfront.wasm")):
        raise SystemExit(f"profile: no profiling build in {FOLDER} (scripts/web --profiling builds it)")
    with Session(FOLDER) as session:
        session.open("?automation=1&seed=7")
        own, inclusive, total = function_times(take_profiles(session.browser))
    for title, times in (("on their own", own), ("with what they call", inclusive)):
        print(f"the share of the browser's {RUNS} x {FRAMES} level frames taken by each function {title}:")
        for name, spent in times.most_common(SHOWN):
            print(f"  {100.0 * spent / total:5.1f} %  {name[:150]}")


if __name__ == "__main__":
    main()
