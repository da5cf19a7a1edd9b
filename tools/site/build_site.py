#!/usr/bin/env python3
"""Writes the browser build's site: the files a web host serves, and nothing of the build system.

    build_site.py BUILD SITE

Every file but the page (index.html) and the service worker (sw.js) is renamed after its content's
hash (ashfront.wasm becomes ashfront.3f9c2a1b7d4e.wasm), and the files that name others are
rewritten to match: the page names the stylesheet, the script and the manifest, the script names
the loader, the module and the asset package, the manifest names the icons, and the worker holds
the build's version and the list of files it stores at install. A new build so never pairs a new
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

# What the first menu frame needs: the service worker stores these when it installs.
FIRST_FRAME = ("index.html", "page.js", "page.css", "ashfront.js", "ashfront.wasm", "ashfront.data")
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


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    build, folder = argv[1], argv[2]
    if shutil.which("brotli") is None:
        print("build_site: brotli is not installed (scripts/setup installs it)", file=sys.stderr)
        return 1
    for name in ("ashfront.js", "ashfront.wasm", "ashfront.data", "page.js", "sw.js", "index.html"):
        if not os.path.exists(os.path.join(build, name)):
            print(f"build_site: {build} has no {name}: build it first (scripts/web)", file=sys.stderr)
            return 1
    site = Site(build, folder)

    for name in ("ashfront.js", "ashfront.wasm", "ashfront.data", "page.css"):
        site.write(name, site.read(name))
    for icon in sorted(os.listdir(os.path.join(build, "icons"))):
        site.write("icons/" + icon, site.read("icons/" + icon))
    manifest = rename_quoted(site.read("ashfront.webmanifest").decode(), site.names)
    site.write("ashfront.webmanifest", manifest.encode())

    loaded = {name: site.names[name] for name in ("ashfront.js", "ashfront.wasm", "ashfront.data")}
    version = hashlib.sha256(json.dumps(site.names, sort_keys=True).encode()).hexdigest()[:12]
    page_script = fill_in(site.read("page.js").decode(), {
        "version": version, "files": loaded,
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
