#!/usr/bin/env python3
"""Writes the browser build's site: the files a web host serves, and nothing of the build system.

    build_site.py BUILD SITE

Every file but the page (index.html) and the service worker (sw.js) is renamed after its content's
hash (ashfront.wasm becomes ashfront.3f9c2a1b7d4e.wasm), and the files that name others are
rewritten to match: the page names the stylesheet, the script and the manifest, the script names
the loader, the module and the asset packs (with each pack's files), the manifest names the
icons, and the worker holds the build's version and the list of files it stores at install.

The assets (BUILD/pack-sources.json says where they and the typeface are) go out in packs, each
one file of its files end to end, fetched by the page and written into the game's file system:
what the first drawn frame needs (the splash, the loading screen, the content, the UI sounds,
the typeface), the menu's (its scene, the UI art, the menu's and the results' music), then the level pack (the
sounds and HUD pictures the stories' levels share) and one pack for each story (its scene, its
levels' pictures, its music), which lands after the level pack. A new build so never pairs a new
loader with an old module in anyone's cache. Each file is written beside its .gz (gzip -9) and
its .br (brotli -q 11), which the server sends to browsers that accept them. A hashed file already
in SITE with both beside it is the same content, and is not compressed again; files of an earlier
build are removed.
"""

import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

# What the first drawn frame needs: the service worker stores these when it installs.
FIRST_FRAME = ("index.html", "page.js", "page.css", "ashfront.js", "ashfront.wasm", "start.pack")
UNHASHED = ("index.html", "sw.js")
# The part of page.js and sw.js that the builder fills in.
SITE_MARK = re.compile(r"/\*SITE\*/.*?/\*SITE\*/", re.S)


def hashed_name(name, content):
    stem, dot, extension = name.rpartition(".")
    return f"{stem}.{hashlib.sha256(content).hexdigest()[:12]}.{extension}"


def fill_in(text, value, name):
    filled, count = SITE_MARK.subn(lambda _: json.dumps(value, sort_keys=True), text)
    if count != 1:
        raise SystemExit(f"build_site: {name} has no /*SITE*/ part to fill in")
    return filled


def rename_quoted(text, names):
    """Every quoted mention of a file's plain name becomes its hashed name."""
    for plain, hashed in names.items():
        text = text.replace(f'"{plain}"', f'"{hashed}"')
    return text


class Site:
    def __init__(self, build, folder):
        self.build = build
        self.folder = folder
        self.names = {}  # plain name (relative to the site) -> name written
        self.sizes = {}

    def read(self, name):
        with open(os.path.join(self.build, name), "rb") as f:
            return f.read()

    def write(self, name, content, hashed=True):
        written = hashed_name(name, content) if hashed else name
        path = os.path.join(self.folder, written)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(content)
        self.names[name] = written
        self.sizes[name] = len(content)
        return written


def compress(folder, written):
    for name in written:
        path = os.path.join(folder, name)
        if name not in UNHASHED and os.path.exists(path + ".gz") and os.path.exists(path + ".br"):
            continue
        with open(path, "rb") as f:
            content = f.read()
        # mtime 0 keeps the same build's .gz the same bytes.
        with open(path + ".gz", "wb") as f:
            f.write(gzip.compress(content, 9, mtime=0))
        subprocess.run(["brotli", "--quality=11", "--force", "--keep", path], check=True)


def remove_others(folder, written):
    kept = {os.path.normpath(name + suffix) for name in written for suffix in ("", ".gz", ".br")}
    for root, _, files in os.walk(folder):
        for name in files:
            path = os.path.join(root, name)
            if os.path.relpath(path, folder) not in kept:
                os.remove(path)


# Not read by the browser's game: the notes beside the assets and the models' list of sources; the
# models themselves (.glb) go with the scenes that show them.
def left_out(relative):
    return relative.rpartition("/")[2] == "README.md" or (relative.startswith("models/") and not relative.endswith(".glb"))
FIRST_PACK = ("scenes/Splash.json", "scenes/Loading.json", "content/", "audio/ui/")
# Stage 0 lands before the game starts, stage 1 is fetched from the first drawn frame, stage 2 once
# the game shows a scene of stage 1 (the menu).
FIRST, MENU, BACKGROUND = 0, 1, 2


def find_key(document, key):
    if isinstance(document, dict):
        if key in document:
            return document[key]
        document = list(document.values())
    if isinstance(document, list):
        for item in document:
            found = find_key(item, key)
            if found is not None:
                return found
    return None


def named_files(document):
    """The asset files a scene or catalogue names: pictures below art/, sounds below audio/, models
    below models/."""
    found = set()
    if isinstance(document, dict):
        document = list(document.values())
    if isinstance(document, list):
        for item in document:
            found |= named_files(item)
    elif isinstance(document, str) and document.endswith((".png", ".jpg", ".wav", ".ogg")):
        found |= {"art/" + document, "audio/" + document}
    elif isinstance(document, str) and document.endswith(".glb"):
        found.add("models/" + document)
    return found


def read_json(assets, relative):
    with open(os.path.join(assets, relative)) as f:
        return json.load(f)


def level_files(assets, stories, every):
    """What the stories' levels share and nothing before them names: the level sounds, the HUD's
    pictures."""
    named_before = set()
    for relative in every:
        if relative.endswith(".json") and relative not in stories:
            named_before |= named_files(read_json(assets, relative))
    named_by_levels = set()
    for relative in stories:
        named_by_levels |= named_files(read_json(assets, relative))
    return sorted(named_by_levels - named_before)


def story_packs(assets):
    """Each story's files: its scene, its levels' pictures and its music (the splash's list of
    story tracks, in the stories' order)."""
    with open(os.path.join(assets, "content", "stories.json")) as f:
        stories = json.load(f)
    with open(os.path.join(assets, "scenes", "Splash.json")) as f:
        music = find_key(json.load(f), "storyMusicAudioClip") or []
    packs = []
    for index, story in enumerate(stories):
        files = ["scenes/" + story["storySceneName"] + ".json"]
        files += ["art/" + level["levelSprite"] for level in story.get("allLevelInformation", [])]
        if index < len(music):
            files.append("audio/" + music[index])
        packs.append((story["storySceneName"], BACKGROUND, files))
    return packs


LEVEL_PACK = "level"


def asset_packs(sources):
    """(name, stage, [(path in the game's file system, source file)], packs it needs) for every
    pack, in the order they are fetched. Every asset is in exactly one pack: what the first frame,
    the stories and their levels do not take goes with the menu. A story's pack lands after the
    level pack, which holds what every story's levels share."""
    assets = sources["assets"]
    every = []
    for root, _, files in os.walk(assets):
        for name in files:
            relative = os.path.relpath(os.path.join(root, name), assets).replace(os.sep, "/")
            if not left_out(relative):
                every.append(relative)
    every.sort()
    taken = set()

    def take(files):
        chosen = [f for f in files if f in every and f not in taken]
        taken.update(chosen)
        return [("/assets/" + f, os.path.join(assets, f)) for f in chosen]

    first = take([f for f in every if f.startswith(FIRST_PACK)])
    first.append(("/fonts/DejaVuSans.ttf", sources["typeface"]))
    stories = [(name, stage, take(files)) for name, stage, files in story_packs(assets)]
    story_scenes = [path[len("/assets/"):] for _, _, files in stories for path, _ in files if path.endswith(".json")]
    level = take(level_files(assets, story_scenes, every))
    menu = take(every)
    return [("start", FIRST, first, []), ("menu", MENU, menu, []), (LEVEL_PACK, BACKGROUND, level, [])] + \
        [(name, stage, files, [LEVEL_PACK]) for name, stage, files in stories]


def write_packs(site, sources):
    """Writes each pack and answers the page's index of them."""
    index = []
    for name, stage, files, after in asset_packs(sources):
        content = bytearray()
        entries = []
        for path, source in files:
            with open(source, "rb") as f:
                data = f.read()
            entries.append([path, len(content), len(data)])
            content += data
        written = site.write(name + ".pack", bytes(content))
        index.append({"name": name, "file": written, "size": len(content), "stage": stage, "after": after,
                      "files": entries})
    return index


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    build, folder = argv[1], argv[2]
    if shutil.which("brotli") is None:
        print("build_site: brotli is not installed (scripts/setup installs it)", file=sys.stderr)
        return 1
    for name in ("ashfront.js", "ashfront.wasm", "pack-sources.json", "page.js", "sw.js", "index.html"):
        if not os.path.exists(os.path.join(build, name)):
            print(f"build_site: {build} has no {name}: build it first (scripts/web)", file=sys.stderr)
            return 1
    site = Site(build, folder)

    for name in ("ashfront.js", "ashfront.wasm", "page.css"):
        site.write(name, site.read(name))
    packs = write_packs(site, json.loads(site.read("pack-sources.json")))
    for icon in sorted(os.listdir(os.path.join(build, "icons"))):
        site.write("icons/" + icon, site.read("icons/" + icon))
    manifest = rename_quoted(site.read("ashfront.webmanifest").decode(), site.names)
    site.write("ashfront.webmanifest", manifest.encode())

    loaded = {name: site.names[name] for name in ("ashfront.js", "ashfront.wasm")}
    version = hashlib.sha256(json.dumps(site.names, sort_keys=True).encode()).hexdigest()[:12]
    page_script = fill_in(site.read("page.js").decode(), {
        "version": version, "files": loaded, "packs": packs,
        "sizes": {"ashfront.wasm": site.sizes["ashfront.wasm"]}}, "page.js")
    site.write("page.js", page_script.encode())

    page = rename_quoted(site.read("index.html").decode(), site.names)
    site.write("index.html", page.encode(), hashed=False)

    # The page itself is stored as the site's address, which is what a visit asks for.
    precache = ["./"] + [site.names[name] for name in FIRST_FRAME if name != "index.html"]
    # The worker's version is the whole site's, the page included.
    version = hashlib.sha256(json.dumps(site.names, sort_keys=True).encode() + page.encode()).hexdigest()[:12]
    worker = fill_in(site.read("sw.js").decode(), {"version": version, "precache": precache}, "sw.js")
    site.write("sw.js", worker.encode(), hashed=False)

    written = list(site.names.values())
    compress(folder, written)
    remove_others(folder, written)
    total = sum(site.sizes.values())
    print(f"build_site: {len(site.names)} files, {total / 1e6:.2f} MB, in {folder}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
