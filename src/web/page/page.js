// Ashfront's page: checks for WebGL 2, downloads the game with a progress bar, turns the
// address's options into the game's command line, keeps the player's files in IndexedDB, and
// offers the automation entry `ashfront.automation(line)`.
"use strict";

(function () {
  const params = new URLSearchParams(window.location.search);
  const automation = params.get("automation") === "1";
  const loading = document.getElementById("loading");
  const fill = document.getElementById("loading-fill");
  const label = document.getElementById("loading-text");
  const message = document.getElementById("message");

  function showMessage(text) {
    loading.hidden = true;
    message.textContent = text;
    message.hidden = false;
  }

  // The page options are the game's own command-line options.
  function commandLine() {
    const args = [];
    const orientation = params.get("orientation");
    if (orientation) args.push("--orientation", orientation);
    const seed = params.get("seed");
    if (seed !== null) args.push("--seed", seed);
    const promo = params.get("promo-url");
    if (promo) args.push("--promo-url", promo);
    const ads = params.get("ads");
    if (ads) args.push("--ads", ads);
    if (automation) args.push("--automation");
    if (params.get("autoplay") === "1") args.push("--autoplay");
    if (params.get("verbose") === "1") args.push("--verbose");
    return args;
  }

  // Bytes of the module and of the asset package, as they arrive.
  const progress = {wasm: [0, 0], data: [0, 0]};
  function showProgress() {
    const loaded = progress.wasm[0] + progress.data[0];
    const total = progress.wasm[1] + progress.data[1];
    const share = total > 0 ? Math.min(1, loaded / total) : 0;
    fill.style.width = (share * 100).toFixed(1) + "%";
    label.textContent = Math.floor(share * 100) + " %";
  }

  async function download(url, into) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ": HTTP " + response.status);
    into[1] = Number(response.headers.get("Content-Length")) || 0;
    const reader = response.body.getReader();
    const chunks = [];
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      chunks.push(value);
      into[0] += value.length;
      showProgress();
    }
    const bytes = new Uint8Array(into[0]);
    let at = 0;
    for (const chunk of chunks) { bytes.set(chunk, at); at += chunk.length; }
    return bytes;
  }

  let started;
  const startedPromise = new Promise((resolve, reject) => { started = {resolve, reject}; });
  let answer = null;
  let figures = null;

  window.ashfront = {
    // One automation command in, its JSON answer (a text of one line) out; null for a note.
    automation(line) {
      return startedPromise.then(() => {
        const text = answer(String(line));
        return text === "" ? null : text;
      });
    },
    // What a soak watches: the allocator's bytes in use (heapInUse), the wasm memory's size
    // (heapSize), frames drawn and levels the autoplay bot has played.
    figures() {
      return startedPromise.then(() => Object.assign(JSON.parse(figures()), {heapSize: HEAP8.length}));
    },
    ready: startedPromise,
    loadedAt: null,
    firstFrameAt: null,
  };

  if (!document.createElement("canvas").getContext("webgl2")) {
    showMessage("Ashfront needs WebGL 2, which this browser does not offer. " +
                "Try a recent Chrome, Firefox or Safari, or turn on hardware acceleration.");
    started.reject(new Error("no WebGL 2"));
    return;
  }

  // The player's files (the promotion cache, the advert consent) live in IndexedDB: copied in
  // before the game starts, and written back as soon as one of them is renamed into place or
  // removed (IndexedDB only writes asynchronously, so a tab killed within those milliseconds
  // loses the change).
  let syncing = false;
  let changed = false;
  function saveFiles() {
    if (!window.Module || !Module.FS) return;
    if (syncing) {
      changed = true;
      return;
    }
    syncing = true;
    changed = false;
    Module.FS.syncfs(false, error => {
      syncing = false;
      if (error) console.error("[error] Could not save the game's files in the browser's storage: " + error);
      if (changed) saveFiles();
    });
  }
  function fileChanged(path) {
    if (String(path).startsWith("/data/")) setTimeout(saveFiles, 0);
  }

  window.Module = {
    canvas: document.getElementById("canvas"),
    arguments: commandLine(),
    print: text => console.log(text),
    printErr: text => console.log(text),
    setStatus: text => {
      const parts = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (parts) {
        progress.data = [Number(parts[1]), Number(parts[2])];
        showProgress();
      }
    },
    preRun: [() => {
      const FS = Module.FS;
      FS.mkdir("/data");
      FS.mount(Module.IDBFS || IDBFS, {}, "/data");
      Module.addRunDependency("player-files");
      FS.syncfs(true, error => {
        if (error) console.error("[error] Could not read the game's files from the browser's storage: " + error);
        Module.removeRunDependency("player-files");
      });
    }],
    onGameStarted: () => {
      answer = Module.cwrap("ashfront_automation", "string", ["string"]);
      figures = Module.cwrap("ashfront_figures", "string", []);
      // Watched only from here: the files copied in from IndexedDB are no change. The game
      // writes each file under a temporary name and renames it into place.
      const FS = Module.FS;
      const rename = FS.rename, unlink = FS.unlink;
      FS.rename = (from, to) => { rename(from, to); fileChanged(to); };
      FS.unlink = path => { unlink(path); fileChanged(path); };
      loading.hidden = true;
      window.ashfront.loadedAt = performance.now();
      requestAnimationFrame(() => {
        window.ashfront.firstFrameAt = performance.now();
      });
      started.resolve();
    },
    onGameFailed: why => {
      showMessage("Ashfront could not start: " + why);
      started.reject(new Error(why));
    },
  };

  document.addEventListener("visibilitychange", () => { if (document.hidden) saveFiles(); });
  window.addEventListener("pagehide", saveFiles);

  // Browsers hold a page's sound until the player first touches it; the first tap also asks
  // for full screen, where the browser allows it.
  function firstTouch() {
    const audio = Module.ashfrontAudio;
    if (audio && audio.context && audio.context.state === "suspended") audio.context.resume();
    if (!automation && document.fullscreenEnabled && !document.fullscreenElement) {
      document.documentElement.requestFullscreen({navigationUI: "hide"}).catch(() => {});
    }
  }
  for (const type of ["pointerup", "touchend", "keydown"]) window.addEventListener(type, firstTouch, {capture: true});

  download("ashfront.wasm", progress.wasm).then(bytes => {
    Module.wasmBinary = bytes;
    const script = document.createElement("script");
    script.src = "ashfront.js";
    script.onerror = () => showMessage("Ashfront could not be downloaded.");
    document.body.appendChild(script);
  }, error => showMessage("Ashfront could not be downloaded: " + error.message));
})();
