"""A drawn level frame in the browser on SwiftShader against the desktop's off screen on llvmpipe,
in one run: the same level, held still the same way, at the same 1280 x 720, each frame timed
from its start until the GPU has drawn all of it. Then the phone's 390 x 844 at ratio 3."""

import json
import os
import subprocess
import tempfile

from webbench import ROOT, Session

FRAMES = 300
DESKTOP_BENCHMARK = "LevelFrameWithItsHud"


def desktop_frame_ms():
    """The median of bench_render's level frame: the game's update, its drawing and glFinish."""
    subprocess.run([os.path.join(ROOT, "scripts", "build"), "--bench", "bench_render"], check=True,
                   stdout=subprocess.DEVNULL)
    folder = subprocess.run([os.path.join(ROOT, "scripts", "build"), "--dir", "--bench"], check=True,
                            capture_output=True, text=True).stdout.strip()
    # The game's log lines share stdout with the benchmark's table, so the figures go to a file.
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run([os.path.join(ROOT, folder, "bench", "bench_render"),
                        f"--benchmark_filter=^{DESKTOP_BENCHMARK}/", "--benchmark_repetitions=5",
                        "--benchmark_report_aggregates_only=true", f"--benchmark_out={out.name}",
                        "--benchmark_out_format=json"], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        runs = json.load(out)["benchmarks"]
    for run in runs:
        if run.get("aggregate_name") == "median":
            return run["real_time"]
    raise RuntimeError("bench_render reported no median")


def into_held_level(browser):
    """The level bench_render draws, with its enemies held still as there, so frames match."""
    for line in ("until scene Menu", "step", "pref set int LevelToPlay 2", "load Story1", "step 2", "ai off",
                 "step 30"):
        browser.ok(line)


def browser_frame_ms(browser):
    """The median cost of the page's frames: each timed from its start, with the GPU idle, until
    the GPU has drawn it, so the browser's 60 frames a second do not hide it. Chromium's
    gl.finish() only flushes; reading a pixel back waits for everything drawn before it."""
    return browser.evaluate(f"""new Promise(resolve => {{
        const gl = Module.canvas.getContext("webgl2");
        const pixel = new Uint8Array(4);
        const drawn = () => gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
        const times = [];
        let start = 0;
        Module.preMainLoop = () => {{
            drawn();
            start = performance.now();
        }};
        Module.postMainLoop = () => {{
            drawn();
            times.push(performance.now() - start);
            if (times.length === {FRAMES}) {{
                Module.preMainLoop = Module.postMainLoop = null;
                times.sort((a, b) => a - b);
                resolve(times[{FRAMES // 2}]);
            }}
        }};
    }})""")


def main():
    desktop = desktop_frame_ms()
    with Session() as session:
        browser = session.browser
        sizes = {}
        for width, height, scale in ((1280, 720, 1), (390, 844, 3)):
            browser.emulate_phone(width=width, height=height, scale=scale, mobile=scale > 1, landscape=width > height)
            session.open()
            into_held_level(browser)
            sizes[(width, height, scale)] = browser_frame_ms(browser)
    desktop = (desktop + desktop_frame_ms()) / 2
    browser_desktop_size = sizes[(1280, 720, 1)]
    print(f"a drawn level frame at 1280 x 720, desktop off screen on llvmpipe: {desktop:.1f} ms "
          f"(bench_render {DESKTOP_BENCHMARK}: the mean of its medians of 5 before and after)")
    print(f"a drawn level frame at 1280 x 720, browser on SwiftShader: {browser_desktop_size:.1f} ms "
          f"(median of {FRAMES})")
    print(f"the browser's frame against the desktop's: {browser_desktop_size / desktop:.2f} x")
    print(f"a drawn level frame at 1170 x 2532 (390 x 844 at ratio 3), browser: {sizes[(390, 844, 3)]:.1f} ms "
          f"(median of {FRAMES})")


if __name__ == "__main__":
    main()
