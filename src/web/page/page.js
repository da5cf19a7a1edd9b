// Ashfront's page: checks for WebGL 2, downloads the game with a progress bar, turns the
// address's options into the game's command line, keeps the player's files in IndexedDB, and
// offers the automation entry `ashfront.automation(line)`. As an installed web app it starts
// offline through its service worker, keeps the screen awake in a level, waits out a lost WebGL
// context, and says goodbye when the game quits. One tab of the browser holds the game at a time;
// inside a level the back button pauses it.
"use strict";

(function () {
  // The site builder (tools/site/build_site.py) fills in its version and the hashed name and
  // size of each file; unbuilt, the page loads the plain names.
  const site = /*SITE*/{"version": null, "files": {}, "sizes": {}, "packs": []}/*SITE*/;
  const built = name => site.files[name] || name;
  const params = new URLSearchParams(window.location.search);
  const automation = params.get("automation") === "1";
  const loading = document.getElementById("loading");
  const fill = document.getElementById("loading-fill");
  const label = document.getElementById("loading-text");
  const message = document.getElementById("message");
  const canvas = document.getElementById("canvas");  // the HUD's, on top, which takes the touches
  const levelCanvas = document.getElementById("level-canvas");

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

  // Bytes of the module and of the first asset pack, as they arrive. Each total is the file's own
  // size: the page counts bytes as they are decoded, and a server that compresses them says only
  // how many it sends.
  const progress = {wasm: [0, site.sizes["ashfront.wasm"] || 0]};
  function showProgress() {
    const parts = [progress.wasm, ...firstPacks().map(bytesOf)];
    const loaded = parts.reduce((sum, part) => sum + part[0], 0);
    const total = parts.reduce((sum, part) => sum + part[1], 0);
    const share = total > 0 ? Math.min(1, loaded / total) : 0;
    fill.style.width = (share * 100).toFixed(1) + "%";
    label.textContent = Math.floor(share * 100) + " %";
  }

  async function download(url, into, onChunk = showProgress) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ": HTTP " + response.status);
    if (!into[1] && !response.headers.get("Content-Encoding"))
      into[1] = Number(response.headers.get("Content-Length")) || 0;
    const reader = response.body.getReader();
    const chunks = [];
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      chunks.push(value);
      into[0] += value.length;
      onChunk();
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
      return startedPromise.then(packsForAutomation).then(() => {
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
    // What the page asked of the browser: the screen kept on, lasting storage.
    screenKeptOn: false,
    persistenceAsked: false,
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
  let tabLost = false;  // another tab has taken the game over: this one writes nothing more
  let syncing = false;
  let changed = false;
  function saveFiles() {
    if (!window.Module || !Module.FS || tabLost) return;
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
    canvas,
    arguments: commandLine(),
    print: text => console.log(text),
    printErr: text => console.log(text),
    preRun: [landFirstPacks, () => {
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
      tellGameOfPacks();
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
        fetchPacks(1);
        // Under automation time moves only inside commands, and the autoplay bot goes from the
        // splash straight into a story, never showing the menu that would ask for the stories.
        if (automation || params.get("autoplay") === "1") fetchPacks(2);
      });
      started.resolve();
      if (tabLost) Module._ashfront_tab_lost();  // taken over while the game was downloading
      else showUpdated();
    },
    onGameFailed: why => {
      showMessage("Ashfront could not start: " + why);
      started.reject(new Error(why));
    },
  };

  window.addEventListener("pagehide", saveFiles);

  // The assets come in packs (tools/site/build_site.py): stage 0 (the first drawn frame's) lands
  // before the game starts, stage 1 (the menu's) is fetched from the first drawn frame, and
  // stage 2 (the stories', side by side) once the game shows a scene of stage 1, so that none of
  // them slows the one before. Each pack is its files end to end; the page writes them into the
  // game's file system, then assets/landed/NAME, and tells the game, which waits for a scene's
  // pack where it needs one (assets/packs.json, written before the game starts, names every
  // pack's files).
  const packBytes = {};  // name -> [loaded, total]
  const packFetches = {};  // name -> promise of the pack's content
  const packLandings = {};  // name -> promise of the pack landed
  const landedPacks = [];
  window.ashfront.packsLandedAt = {};  // a pack's name: when it landed (for the load benchmark)
  // Under ?automation=1 time moves only inside a command, and a pack cannot land inside one:
  // every pack is fetched from the first drawn frame, and each command waits for them first.
  function packsForAutomation() { return automation ? Promise.all(Object.values(packLandings)) : null; }
  function firstPacks() { return site.packs.filter(pack => pack.stage === 0); }
  function packNamed(name) { return site.packs.find(pack => pack.name === name); }
  function bytesOf(pack) { return packBytes[pack.name] || [0, pack.size]; }

  // The content of a pack; a later pack that fails is fetched again 3 s later, as the game
  // waits for it meanwhile.
  function fetchPack(pack) {
    if (packFetches[pack.name]) return packFetches[pack.name];
    const bytes = packBytes[pack.name] = [0, pack.size];
    let done = download(pack.file, bytes, () => packChunk(pack));
    if (pack.stage > 0) done = done.catch(error => {
      console.log("[warning] " + error.message + ": fetching the " + pack.name + " pack again in 3 s");
      delete packFetches[pack.name];
      return new Promise(resolve => setTimeout(resolve, 3000)).then(() => fetchPack(pack));
    });
    return packFetches[pack.name] = done;
  }

  // Lands a pack once it is in and the packs it needs ("after": the stories' shared level
  // pack) have landed: the game takes a scene as there once its own pack has.
  function landing(pack) {
    if (!packLandings[pack.name]) {
      const before = (pack.after || []).map(name => landing(packNamed(name)));
      packLandings[pack.name] = Promise.all([fetchPack(pack), ...before]).then(([content]) => landPack(pack, content));
    }
    return packLandings[pack.name];
  }

  function fetchPacks(stage) {
    for (const pack of site.packs.filter(pack => pack.stage === stage)) landing(pack).catch(() => {});
  }

  // The first packs fill the page's own bar; a later pack's bytes go to the game's loading bar,
  // counted with those of the packs it needs.
  function packChunk(pack) {
    if (pack.stage === 0) return showProgress();
    for (const other of site.packs)
      if (other === pack || (other.after || []).includes(pack.name)) tellGameOfProgress(other);
  }

  function landPack(pack, content) {
    if (landedPacks.includes(pack.name)) return;
    const FS = Module.FS;
    for (const [path, at, length] of pack.files) {
      FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
      FS.writeFile(path, content.subarray(at, at + length));
    }
    FS.mkdirTree("/assets/landed");
    FS.writeFile("/assets/landed/" + pack.name, "");
    landedPacks.push(pack.name);
    window.ashfront.packsLandedAt[pack.name] = performance.now();
    if (answer) Module.ccall("ashfront_pack_landed", null, ["string"], [pack.name]);
    keepPacksOffline();
  }

  // Before main runs: the index of every pack, and the first packs written.
  function landFirstPacks() {
    if (!site.packs.length) return;  // unbuilt, there is nothing to pack
    const FS = Module.FS;
    const index = {};
    for (const pack of site.packs) {
      index[pack.name] = pack.files.map(file => file[0]).filter(path => path.startsWith("/assets/"))
        .map(path => path.slice("/assets/".length));
    }
    FS.mkdirTree("/assets");
    FS.writeFile("/assets/packs.json", JSON.stringify(index));
    Module.addRunDependency("first asset packs");
    Promise.all(firstPacks().map(landing)).then(
      () => Module.removeRunDependency("first asset packs"),
      error => showMessage("Ashfront could not be downloaded: " + error.message));
  }

  function tellGameOfProgress(pack) {
    const parts = [pack, ...(pack.after || []).map(packNamed)].map(bytesOf);
    const loaded = parts.reduce((sum, part) => sum + part[0], 0);
    const total = parts.reduce((sum, part) => sum + part[1], 0);
    if (answer) Module.ccall("ashfront_pack_downloading", null, ["string", "number", "number"], [pack.name, loaded, total]);
  }

  // Packs that landed while the game was starting: it finds them in the file system, but hears
  // of them only now.
  function tellGameOfPacks() {
    for (const name of landedPacks) Module.ccall("ashfront_pack_landed", null, ["string"], [name]);
  }

  Module.onSceneShown = name => {
    const path = "/assets/scenes/" + name + ".json";
    if (site.packs.some(pack => pack.stage === 1 && pack.files.some(file => file[0] === path))) fetchPacks(2);
  };

  // The worker stores each file the first time the page fetches it under its control; the packs
  // of a first visit come before it takes control, so it is asked to store those itself.
  function keepPacksOffline() {
    if (!site.version || !("serviceWorker" in navigator)) return;
    navigator.serviceWorker.ready.then(registration => {
      const files = site.packs.filter(pack => landedPacks.includes(pack.name)).map(pack => pack.file);
      if (registration.active) registration.active.postMessage({store: files});
    }).catch(() => {});
  }

  // A hidden page is silent: the game pauses a level itself, and the menu's music and sounds
  // stop with the whole of the page's audio until the page shows again.
  let silencedAudio = null;
  document.addEventListener("visibilitychange", () => {
    const audio = Module.ashfrontAudio && Module.ashfrontAudio.context;
    if (document.hidden) {
      saveFiles();
      if (audio && audio.state === "running") {
        silencedAudio = audio;
        audio.suspend();
      }
    } else {
      if (silencedAudio) silencedAudio.resume();
      silencedAudio = null;
      keepAwake();
    }
  });

  // A phone may take the GPU away from the page. Asking the browser to give a context back
  // (preventing the default) is what lets the game pause and draw again once it is restored.
  for (const drawn of [canvas, levelCanvas]) drawn.addEventListener("webglcontextlost", event => event.preventDefault());

  // The screen stays on while a level is played, where the browser offers a wake lock: the
  // player aims without touching the screen for long stretches. The browser lets the lock go
  // when the page is hidden; it is asked for again when the page shows.
  let playing = false;
  let wakeLock = null;
  function keepAwake() {
    if (!playing || wakeLock || !navigator.wakeLock || document.hidden) return;
    wakeLock = navigator.wakeLock.request("screen").then(lock => {
      window.ashfront.screenKeptOn = true;
      lock.addEventListener("release", () => {
        wakeLock = null;
        window.ashfront.screenKeptOn = false;
        keepAwake();
      });
      if (!playing) lock.release();
      return lock;
    }, () => { wakeLock = null; });
  }
  function letSleep() {
    if (wakeLock) wakeLock.then(lock => lock && lock.release());
  }
  // After the first level won the player has progress worth keeping: ask the browser not to
  // clear the site's storage when the phone runs short of space.
  let persistenceAsked = false;
  Module.onLevelChanged = (levelOpen, levelPlaying, won) => {
    holdBackButton(levelOpen);
    playing = levelPlaying;
    playing ? keepAwake() : letSleep();
    if (won && !persistenceAsked && navigator.storage && navigator.storage.persist) {
      persistenceAsked = true;
      window.ashfront.persistenceAsked = true;
      navigator.storage.persisted().then(kept => kept || navigator.storage.persist()).catch(() => {});
    }
  };

  // Inside a level the back button or gesture pauses the game, as a phone app's does, instead of
  // leaving the page: the page adds a history entry of its own as a level opens, and going back
  // from it presses the game's back (the pause in play, the resume on the pause screen), then
  // adds it again. The featured game's window over the menu holds the entry too, and going back
  // closes it. Otherwise the entry is gone and going back leaves the page as usual.
  let backHeld = false;
  let droppingEntry = false;
  function holdBackButton(levelOpen) {
    if (levelOpen && !backHeld) {
      backHeld = true;
      history.pushState({ashfront: "level"}, "");
    } else if (!levelOpen && backHeld) {
      backHeld = false;
      droppingEntry = true;
      history.back();
    }
  }
  window.addEventListener("popstate", () => {
    if (droppingEntry) {
      droppingEntry = false;  // the page's own entry, taken off as the level closed
      return;
    }
    if (!backHeld || tabLost) return;
    backHeld = false;
    Module._ashfront_back();
    holdBackButton(true);
  });

  // The edges of the screen a notch, rounded corners or a home bar take, in CSS pixels, as
  // [left, top, right, bottom]: page.css sets custom properties on :root from
  // env(safe-area-inset-*), and ?safe-area=L,T,R,B stands in for them. The game asks at each
  // frame, so a phone that turns gets the insets of its new side.
  const givenSafeArea = (params.get("safe-area") || "").split(",").map(Number);
  const rootStyle = getComputedStyle(document.documentElement);
  Module.safeArea = () => {
    if (givenSafeArea.length === 4 && givenSafeArea.every(v => v >= 0)) return givenSafeArea;
    return ["left", "top", "right", "bottom"].map(side =>
      parseFloat(rootStyle.getPropertyValue("--safe-area-" + side)) || 0);
  };

  // The game has ended in this page: its sound, its wake lock, the pointer and full screen are let
  // go, what it wrote is saved, and the canvas makes way for what the page says instead.
  function gameEnded() {
    playing = false;
    letSleep();
    const audio = Module.ashfrontAudio && Module.ashfrontAudio.context;
    if (audio) audio.suspend();
    saveFiles();
    if (document.pointerLockElement) document.exitPointerLock();
    if (document.fullscreenElement && document.exitFullscreen) document.exitFullscreen().catch(() => {});
    canvas.hidden = levelCanvas.hidden = true;
  }

  // A page cannot close its own tab: when the player quits, it says goodbye and offers another
  // game, instead of standing on the last frame.
  Module.onGameQuit = () => {
    gameEnded();
    document.getElementById("goodbye").hidden = false;
  };
  document.getElementById("play-again").addEventListener("click", () => window.location.reload());

  // A run stopped by a fault in the game's data says why, where the player sees it.
  Module.onGameStopped = why => {
    gameEnded();
    showMessage(why);
  };

  // A new version says so once, at its first start.
  function showUpdated() {
    if (!site.version) return;
    let last = null;
    try {
      last = localStorage.getItem("ashfront.site");
      localStorage.setItem("ashfront.site", site.version);
    } catch (error) {
      return;  // storage turned off: the store says so itself
    }
    if (!last || last === site.version) return;
    const note = document.getElementById("updated");
    note.hidden = false;
    setTimeout(() => note.classList.add("fading"), 2500);
    setTimeout(() => { note.hidden = true; }, 3200);
  }

  // The built site starts offline after the first visit: its worker keeps the files.
  if (site.version && "serviceWorker" in navigator) {
    window.addEventListener("load", () => {
      navigator.serviceWorker.register("sw.js").catch(error =>
        console.log("[warning] The game cannot be kept for playing offline: " + error.message));
    });
  }

  // Browsers hold a page's sound until the player first touches it; the first tap also asks
  // for full screen, where the browser allows it. An older iPad's Safari names it
  // webkitRequestFullscreen; an iPhone's has neither, and the game plays in the page as it
  // stands (installed to the home screen, it has the whole screen).
  function requestFullscreen() {
    const page = document.documentElement;
    if (typeof page.requestFullscreen === "function") {
      if (document.fullscreenEnabled && !document.fullscreenElement)
        page.requestFullscreen({navigationUI: "hide"}).catch(() => {});
    } else if (typeof page.webkitRequestFullscreen === "function" && !document.webkitFullscreenElement) {
      page.webkitRequestFullscreen();
    }
  }
  function firstTouch() {
    const audio = Module.ashfrontAudio;
    if (audio && audio.context && audio.context.state === "suspended") audio.context.resume();
    if (!automation) requestFullscreen();
  }
  for (const type of ["pointerup", "touchend", "keydown"]) window.addEventListener(type, firstTouch, {capture: true});

  // A new build's worker, installed in the background during an earlier visit, takes over now,
  // before this start loads anything: the page starts again under it, with the new build's files.
  async function takeNewBuild() {
    if (!site.version || !("serviceWorker" in navigator) || !navigator.serviceWorker.controller) return;
    const registration = await navigator.serviceWorker.getRegistration();
    if (!registration || !registration.waiting) return;
    await new Promise(resolve => {
      navigator.serviceWorker.addEventListener("controllerchange", resolve, {once: true});
      registration.waiting.postMessage("take over");
    });
    window.location.reload();
    await new Promise(() => {});  // the page is being replaced
  }

  // One tab holds the game (a Web Lock, let go when the tab closes); another tab of the same
  // site shows that it is open elsewhere and never starts it, so two games never write the same
  // storage. Its button takes the game over: the page starts again and steals the lock, and the
  // tab that held it stops saving at once and shows the same screen, to take it back in turn.
  // Without Web Locks the page cannot know of other tabs and plays as before.
  const kGameLock = "ashfront.game";
  const kTakeOver = "#take-over";  // the address's mark of a start asked for by that button
  function holdGame() {
    const takeOver = window.location.hash === kTakeOver;
    if (takeOver) history.replaceState(null, "", window.location.pathname + window.location.search);
    if (!navigator.locks) {
      console.log("[warning] This browser cannot tell whether the game is open in another tab");
      return Promise.resolve(true);
    }
    // The page before this one in the same tab (a reload, another address of the game) may
    // still be letting go of the lock while this one starts: a lock found held is asked for
    // again for a while before the game counts as open elsewhere.
    const kLetGoMs = 3000, kAskAgainMs = 100;
    const givenUpAt = performance.now() + kLetGoMs;
    return new Promise(resolve => {
      let held = false;
      const ask = () => navigator.locks.request(kGameLock, takeOver ? {steal: true} : {ifAvailable: true}, lock => {
        held = lock !== null;
        if (!held && performance.now() < givenUpAt) {
          setTimeout(ask, kAskAgainMs);
          return null;
        }
        resolve(held);
        return held ? new Promise(() => {}) : null;  // held for the page's whole life
      }).catch(error => {
        if (held) {
          loseTab();  // stolen by another tab
        } else {
          console.log("[warning] The game cannot be kept to one tab: " + error.message);
          resolve(true);
        }
      });
      ask();
    });
  }
  function showOpenElsewhere() {
    loading.hidden = true;
    canvas.hidden = levelCanvas.hidden = true;
    document.getElementById("other-tab").hidden = false;
  }
  function loseTab() {
    if (tabLost) return;
    tabLost = true;
    playing = false;
    letSleep();
    const audio = Module.ashfrontAudio && Module.ashfrontAudio.context;
    if (audio) audio.suspend();
    if (Module._ashfront_tab_lost) Module._ashfront_tab_lost();
    if (document.pointerLockElement) document.exitPointerLock();
    showOpenElsewhere();
  }
  window.ashfront.tabLost = () => tabLost;
  document.getElementById("take-over").addEventListener("click", () => {
    window.location.replace(kTakeOver);  // no new history entry: the same page, marked
    window.location.reload();
  });

  takeNewBuild().catch(() => {}).then(holdGame).then(held => {
    if (!held) {
      // The game is the other tab's: this one never starts it, and its automation says why.
      showOpenElsewhere();
      startedPromise.catch(() => {});
      started.reject(new Error("Ashfront is open in another tab"));
      return new Promise(() => {});
    }
    // The first packs come side by side with the module.
    for (const pack of firstPacks()) fetchPack(pack).catch(() => {});  // landed before main runs
    return download(built("ashfront.wasm"), progress.wasm);
  }).then(bytes => {
    Module.wasmBinary = bytes;
    const script = document.createElement("script");
    script.src = built("ashfront.js");
    script.onerror = () => showMessage("Ashfront could not be downloaded.");
    document.body.appendChild(script);
  }, error => showMessage("Ashfront could not be downloaded: " + error.message));
})();
