"""The phone's frame rate in a level: the autoplay bot plays, drawn in the page's real frames, on
the emulated phone (390 x 844 CSS pixels) at device-pixel ratio 1 and at ratio 3 in one run, and
the frames drawn are counted over a few windows of the page's own clock. For each ratio it prints
the median frames a second, the windows' spread and the render scale the level was drawn at.

Then, to tell the game's cost from the browser's, the same for a page of one WebGL canvas of the
same size that only clears itself each frame (what Chromium's compositing of such a canvas costs
alone), and for a page of two, as the game lays out a level (a canvas of half the pixels across
and down stretched under a transparent one of the full size), and where a level frame's GPU time
goes at each ratio: every pass (each drawing target bound in turn, in either canvas's context),
timed from the GPU's idle until it has drawn the pass, a pixel read back at each end, since
Chromium's gl.finish() only flushes.

    bench/web/fps.py [WINDOWS]    (5 windows of 2 s by default)
"""

import base64
import os
import sys
import time

from webbench import Session, median

WINDOW_SECONDS = 2.0
# The bot's first level is loaded, and the render scale settled, once this much of it is drawn.
WARM_FRAMES = 300
RATIOS = (1, 3)
PASS_FRAMES = 40

# Counts the frames of a canvas that clears itself each frame, at the page's size and ratio.
EMPTY_PAGE = """<!doctype html>
<meta name="viewport" content="width=device-width, initial-scale=1">
<style>body { margin: 0 } canvas { position: fixed; left: 0; top: 0; width: 100vw; height: 100vh; display: block }</style>
<canvas></canvas>
<script>
  const canvas = document.querySelector("canvas");
  canvas.width = Math.round(innerWidth * devicePixelRatio);
  canvas.height = Math.round(innerHeight * devicePixelRatio);
  const gl = canvas.getContext("webgl2", {alpha: false, antialias: false, depth: true, preserveDrawingBuffer: false});
  window.framesDrawn = 0;
  const frame = () => {
    gl.clearColor(window.framesDrawn % 2, 0.3, 0.2, 1);
    gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
    ++window.framesDrawn;
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
</script>"""

# The same, as the game's page lays out a level: a canvas of half the pixels across and down,
# stretched under a transparent one of the page's full size; each clears itself each frame.
LAYERED_PAGE = """<!doctype html>
<meta name="viewport" content="width=device-width, initial-scale=1">
<style>body { margin: 0 } canvas { position: fixed; left: 0; top: 0; width: 100vw; height: 100vh; display: block }</style>
<canvas id="level"></canvas><canvas id="hud"></canvas>
<script>
  const level = document.getElementById("level"), canvas = document.getElementById("hud");
  level.width = Math.round(innerWidth * devicePixelRatio / 2);
  level.height = Math.round(innerHeight * devicePixelRatio / 2);
  canvas.width = Math.round(innerWidth * devicePixelRatio);
  canvas.height = Math.round(innerHeight * devicePixelRatio);
  const below = level.getContext("webgl2", {alpha: false, antialias: false, depth: true, preserveDrawingBuffer: false});
  const over = canvas.getContext("webgl2", {alpha: true, antialias: false, depth: false, preserveDrawingBuffer: false});
  window.framesDrawn = 0;
  const frame = () => {
    below.clearColor(window.framesDrawn % 2, 0.3, 0.2, 1);
    below.clear(below.COLOR_BUFFER_BIT | below.DEPTH_BUFFER_BIT);
    over.clearColor(0, 0, 0, 0);
    over.clear(over.COLOR_BUFFER_BIT);
    ++window.framesDrawn;
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
</script>"""

# Times each pass of PASS_FRAMES frames: a pass runs from one drawing target's binding to the
# next, in either of the page's two contexts (the level's canvas, "L", and the HUD's over it, "H").
# Answers the passes of the frames that share the commonest sequence of targets, each with its
# target (L0 and H0 the canvases themselves), its viewport, its draws and its median milliseconds.
PASSES = """new Promise(resolve => {
  const contexts = [["L", document.getElementById("level-canvas")], ["H", Module.canvas]]
    .map(([letter, canvas]) => ({letter, gl: canvas.getContext("webgl2")}));
  const pixel = new Uint8Array(4);
  const drawn = gl => gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
  const names = new WeakMap();
  let named = 0;
  const nameOf = (context, target) => {
    if (target === null) return context.letter + 0;
    if (!names.has(target)) names.set(target, ++named);
    return context.letter + names.get(target);
  };
  let pass = null, passes = [], since = 0;
  const frames = [];
  const close = () => {
    const gl = pass.context.gl;
    drawn(gl);
    // A target of depth alone has no colour to read back: its drawing is waited for, and so
    // counted, at the end of the next pass.
    pass.waited = gl.getError() === gl.NO_ERROR;
    const now = performance.now();
    pass.ms = now - since;
    since = now;
    passes.push({target: pass.target, size: pass.size, draws: pass.draws, waited: pass.waited, ms: pass.ms});
  };
  const kept = [];
  for (const context of contexts) {
    const gl = context.gl;
    const bind = gl.bindFramebuffer.bind(gl), viewport = gl.viewport.bind(gl);
    const drawElements = gl.drawElements.bind(gl), drawArrays = gl.drawArrays.bind(gl);
    kept.push(gl);
    gl.bindFramebuffer = (kind, target) => {
      if (pass && kind !== gl.READ_FRAMEBUFFER) {
        close();
        pass = {context, target: nameOf(context, target), size: "", draws: 0};
      }
      bind(kind, target);
    };
    gl.viewport = (x, y, width, height) => {
      if (pass && pass.context === context) pass.size = width + " x " + height;
      viewport(x, y, width, height);
    };
    gl.drawElements = (...args) => { if (pass) ++pass.draws; drawElements(...args); };
    gl.drawArrays = (...args) => { if (pass) ++pass.draws; drawArrays(...args); };
  }
  Module.preMainLoop = () => {
    for (const context of contexts) drawn(context.gl);
    since = performance.now();
    passes = [];
    pass = {context: contexts[1], target: "-", size: "", draws: 0};
  };
  Module.postMainLoop = () => {
    close();
    pass = null;
    frames.push(passes);
    if (frames.length < %(frames)d) return;
    Module.preMainLoop = Module.postMainLoop = null;
    for (const gl of kept)
      for (const name of ["bindFramebuffer", "viewport", "drawElements", "drawArrays"]) delete gl[name];
    const shape = frame => frame.map(p => p.target + "/" + p.size).join(",");
    const counts = {};
    for (const frame of frames) counts[shape(frame)] = (counts[shape(frame)] || 0) + 1;
    const commonest = Object.keys(counts).sort((a, b) => counts[b] - counts[a])[0];
    const alike = frames.filter(frame => shape(frame) === commonest);
    const median = values => values.slice().sort((a, b) => a - b)[values.length >> 1];
    resolve({frames: alike.length,
             whole: median(alike.map(frame => frame.reduce((sum, p) => sum + p.ms, 0))),
             passes: alike[0].map((p, i) => Object.assign({}, p, {ms: median(alike.map(frame => frame[i].ms))}))});
  };
})"""


def figures(browser):
    return browser.evaluate("ashfront.figures()")


def frame_rates(count, windows):
    """Frames a second over `windows` windows of WINDOW_SECONDS, by the page's clock."""
    rates = []
    for _ in range(windows):
        first, start = count()
        time.sleep(WINDOW_SECONDS)
        last, end = count()
        rates.append((last - first) * 1000.0 / (end - start))
    return rates


def autoplay_at(session, ratio, windows):
    browser = session.browser
    browser.emulate_phone(scale=ratio)
    session.open("?autoplay=1")
    deadline = time.time() + 180
    while figures(browser)["framesDrawn"] < WARM_FRAMES:
        if time.time() > deadline:
            raise RuntimeError("the autoplay level did not get going; console: " + "\n".join(browser.console[-20:]))
        time.sleep(0.2)

    def count():
        answer = browser.evaluate("ashfront.figures().then(f => [f.framesDrawn, performance.now(), f.levelScale])")
        scales.append(answer[2])
        return answer[0], answer[1]

    scales = []
    rates = frame_rates(count, windows)
    size = browser.evaluate("[Module.canvas.width, Module.canvas.height]")
    level_size = browser.evaluate("(c => [c.width, c.height])(document.getElementById('level-canvas'))")
    passes = browser.evaluate(PASSES % {"frames": PASS_FRAMES})
    return {"rates": rates, "scales": scales, "size": size, "level_size": level_size, "passes": passes, "levels": figures(browser)["levelsPlayed"]}


def empty_page_at(browser, ratio, windows, page=EMPTY_PAGE):
    browser.emulate_phone(scale=ratio)
    browser.send("Page.navigate", url="data:text/html;base64," + base64.b64encode(page.encode()).decode())
    browser.wait_for("window.framesDrawn > 30", "the empty canvas's frames")
    size = browser.evaluate("[canvas.width, canvas.height]")
    return {"rates": frame_rates(lambda: tuple(browser.evaluate("[window.framesDrawn, performance.now()]")), windows),
            "size": size}


def spread(rates):
    return f"{min(rates):.1f} to {max(rates):.1f}"


def main():
    windows = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    print(f"load average at the start: {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores", flush=True)
    with Session() as session:
        games = {ratio: autoplay_at(session, ratio, windows) for ratio in RATIOS}
        empties = {ratio: empty_page_at(session.browser, ratio, windows) for ratio in RATIOS}
        layered = {ratio: empty_page_at(session.browser, ratio, windows, LAYERED_PAGE) for ratio in RATIOS}
    print(f"the autoplay level on a phone of 390 x 844 CSS px, frames a second over {windows} windows of "
          f"{WINDOW_SECONDS:g} s (median, and the windows' spread):")
    for ratio, game in games.items():
        width, height = game["size"]
        scales = sorted(set(game["scales"]))
        print(f"  ratio {ratio} ({width} x {height}): {median(game['rates']):.1f} fps ({spread(game['rates'])}), "
              f"render scale {' / '.join(f'{s:g}' for s in scales)} "
              f"(the level's canvas {game['level_size'][0]} x {game['level_size'][1]})", flush=True)
    ratio_1, ratio_3 = (median(games[ratio]["rates"]) for ratio in RATIOS)
    print(f"  ratio 3 against ratio 1: {ratio_3 / ratio_1:.2f} x")
    print("a page of one WebGL canvas that only clears itself, the same sizes:")
    for ratio, empty in empties.items():
        width, height = empty["size"]
        print(f"  ratio {ratio} ({width} x {height}): {median(empty['rates']):.1f} fps ({spread(empty['rates'])})")
    print("the same under a canvas of half its pixels across and down, as the game's page lays out a level:")
    for ratio, empty in layered.items():
        width, height = empty["size"]
        print(f"  ratio {ratio} ({width} x {height}): {median(empty['rates']):.1f} fps ({spread(empty['rates'])})")
    for ratio, game in games.items():
        passes = game["passes"]
        print(f"a level frame's passes at ratio {ratio}, each until the GPU has drawn it (median of "
              f"{passes['frames']} frames alike; L0 is the level's canvas, H0 the HUD's): {passes['whole']:.1f} ms in all")
        for drawing in passes["passes"]:
            print(f"  target {drawing['target']:>3} {drawing['size'] or '(same viewport)':>16} "
                  f"{drawing['draws']:>3} draws {drawing['ms']:6.1f} ms"
                  f"{'' if drawing['waited'] else ' (depth alone: its drawing counts in the next pass)'}")
    print(f"load average at the end: {os.getloadavg()[0]:.1f}")


if __name__ == "__main__":
    main()
