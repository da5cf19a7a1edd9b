#!/usr/bin/env python3
"""A small local HTTPS promotion server for tests and demos.

    python3 tools/promo-server/promo_server.py --dir FOLDER [--port N] [--version N]
        [--catalogue-fault KIND] [--picture-fault KIND] [--catalogue FILE]

It makes a test certificate authority and a certificate for 127.0.0.1 and localhost in FOLDER
(with the openssl command; kept and reused when they are already there), listens on 127.0.0.1,
and prints one line of JSON on standard output once it is ready:

    {"port": 40123, "base": "https://127.0.0.1:40123/GamesData/Velmarin/", "ca": "FOLDER/ca.pem", "pid": 4242}

Start the game with `--promo-url BASE --ca-file CA` to promote the games it serves.

What it serves, under /GamesData/Velmarin/:
  Velmarin-android-ads.txt, Velmarin-ios-ads.txt   the catalogue
  pictures/NAME-WxH.png                             a W x H PNG, coloured after NAME
  redirect/N/REST                                   N redirects, then REST

The catalogue lists com.velmarin.ashfront (at --version, default 3) promoting alpha, bravo and
charlie, and a fourth game, delta. --catalogue FILE serves a document of your own instead; every
"{base}" in it becomes the server's base address.

Every request re-reads FOLDER/config.json when it exists, so a test can change the server between
two runs of the game without restarting it. Its keys, all optional, are those of the options:
{"version": 3, "catalogue": {...} or "raw text", "catalogueFault": KIND, "pictureFault": KIND,
 "pictureFaults": {"alpha-icon-64x64.png": KIND}, "catalogueDelay": SECONDS, "trickleSeconds": SECONDS}. Every request is appended to
FOLDER/requests.log as one line, "GET /path".

Catalogue faults: not-found, server-error, reset (the connection breaks mid-body), over-cap (a
body over 1 MiB with its length declared), over-cap-chunked (the same without a length), not-json,
other-shape, no-entry (this game is not listed), bad-ad (ad3 names no game), redirect-5 (five
redirects, then the catalogue), redirect-6 (one too many), redirect-http (to a plain http address),
hang (never answers; for demos of a slow network), trickle (the catalogue at one byte every
trickleSeconds, default 4: never silent long enough to look stalled).
Picture faults: not-found, truncated (the connection breaks mid-body), stall (half the body, then
silence with the connection left open), not-a-picture, enormous (a PNG whose header claims
100000 x 100000 pixels), huge (a real 2048 x 2048 PNG of some 15 KB, the largest the game takes),
bomb (a PNG of some 1 MB whose header claims 2048 x 2048 pixels and whose pixels inflate to 1 GiB),
trickle (the picture at one byte every trickleSeconds), http (the catalogue lists plain http
addresses).
"""

import argparse
import hashlib
import http.server
import json
import os
import pathlib
import re
import socket
import ssl
import struct
import subprocess
import sys
import threading
import time
import zlib

APP_ID = "com.velmarin.ashfront"
PREFIX = "/GamesData/Velmarin/"
CATALOGUE_FILES = ("Velmarin-android-ads.txt", "Velmarin-ios-ads.txt")
PROMOTED = ("alpha", "bravo", "charlie", "delta")
CAP = 1 << 20

CATALOGUE_FAULTS = ("not-found", "server-error", "reset", "over-cap", "over-cap-chunked", "not-json",
                    "other-shape", "no-entry", "bad-ad", "redirect-5", "redirect-6", "redirect-http", "hang", "trickle")
PICTURE_FAULTS = ("not-found", "truncated", "stall", "not-a-picture", "enormous", "huge", "bomb", "trickle", "http")
# How long a stalled answer stays silent before the server gives up on it.
STALL_SECONDS = 600


# ---- Certificates -----------------------------------------------------------------------------

def openssl(*arguments, folder):
    subprocess.run(["openssl", *arguments], cwd=folder, check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)


def make_certificates(folder):
    """A test authority and a server certificate it signed, for 127.0.0.1 and localhost."""
    if (folder / "server.pem").exists() and (folder / "server.key").exists() and (folder / "ca.pem").exists():
        return
    openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "3650", "-subj", "/CN=Ashfront test authority",
            "-keyout", "ca.key", "-out", "ca.pem", "-addext", "basicConstraints=critical,CA:TRUE",
            "-addext", "keyUsage=critical,keyCertSign,cRLSign", folder=folder)
    openssl("req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1", "-keyout", "server.key",
            "-out", "server.csr", folder=folder)
    (folder / "server.ext").write_text("basicConstraints=CA:FALSE\nkeyUsage=digitalSignature,keyEncipherment\n"
                                       "extendedKeyUsage=serverAuth\nsubjectAltName=IP:127.0.0.1,DNS:localhost\n")
    openssl("x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
            "-days", "3650", "-extfile", "server.ext", "-out", "server.pem", folder=folder)


# ---- Pictures ---------------------------------------------------------------------------------

def png(width, height, rgb):
    row = b"\x00" + bytes(rgb) * width
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(row * height)) +
            chunk(b"IEND", b""))


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)


def enormous_png():
    """A well-formed header claiming 100000 x 100000 pixels, and a few bytes of them."""
    header = struct.pack(">IIBBBBB", 100000, 100000, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"\x00" * 64)) +
            chunk(b"IEND", b""))


def huge_png():
    """2048 x 2048 pixels of one colour: small to download, a great deal of work to decode."""
    row = b"\x00" + bytes((200, 110, 40)) * 2048
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 2048, 2048, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(row * 2048, 9)) + chunk(b"IEND", b""))


def zeros_stream(total, step=1 << 20):
    """A zlib stream of `total` zero bytes (a multiple of `step`), made in milliseconds: after a
    full flush the compressor starts afresh, so every further step compresses to the same bytes."""
    compressor = zlib.compressobj(9)
    first = compressor.compress(bytes(step)) + compressor.flush(zlib.Z_FULL_FLUSH)
    again = compressor.compress(bytes(step)) + compressor.flush(zlib.Z_FULL_FLUSH)
    end = compressor.flush()[:-4]
    # The checksum of zeros: its low half stays 1, its high half counts the bytes.
    return first + again * (total // step - 1) + end + struct.pack(">I", ((total % 65521) << 16) | 1)


BOMB = None
BOMB_LOCK = threading.Lock()


def bomb_png():
    """A header of 2048 x 2048 RGB pixels (12 MiB inflated) over a stream of 1 GiB of zeros."""
    global BOMB
    with BOMB_LOCK:
        if BOMB is None:
            BOMB = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 2048, 2048, 8, 2, 0, 0, 0)) +
                    chunk(b"IDAT", zeros_stream(1 << 30)) + chunk(b"IEND", b""))
        return BOMB


def picture_for(name):
    match = re.fullmatch(r"(.+)-(\d{1,4})x(\d{1,4})\.png", name)
    if not match or int(match[2]) == 0 or int(match[3]) == 0:
        return None
    colour = hashlib.sha256(match[1].encode()).digest()[:3]
    return png(int(match[2]), int(match[3]), colour)


# ---- The catalogue ----------------------------------------------------------------------------

def default_catalogue(base, version, picture_scheme_base):
    def entry(game):
        pictures = picture_scheme_base + "pictures/" + game
        return {"version": 1, "appId": "com.velmarin." + game, "appIconUrl": pictures + "-icon-64x64.png",
                "appFGUrl_l": pictures + "-fg_l-128x64.png", "appFGUrl_p": pictures + "-fg_p-64x128.png",
                "appUrl": "https://play.google.com/store/apps/details?id=com.velmarin." + game,
                "ad1": "", "ad2": "", "ad3": ""}

    own = {"version": version, "appId": APP_ID, "appIconUrl": "", "appFGUrl_l": "", "appFGUrl_p": "",
           "appUrl": "https://play.google.com/store/apps/details?id=" + APP_ID,
           "ad1": "com.velmarin.alpha", "ad2": "com.velmarin.bravo", "ad3": "com.velmarin.charlie"}
    return {"gameInfo": [entry(game) for game in PROMOTED] + [own]}


class Settings:
    """What the server answers now: its options, overridden by config.json."""

    def __init__(self, options, folder):
        self.options = options
        self.folder = folder
        self.lock = threading.Lock()

    def current(self):
        settings = {"version": self.options.version, "catalogue": None, "catalogueFault": self.options.catalogue_fault,
                    "pictureFault": self.options.picture_fault, "pictureFaults": {}}
        if self.options.catalogue:
            settings["catalogue"] = pathlib.Path(self.options.catalogue).read_text(encoding="utf-8")
        config = self.folder / "config.json"
        if config.exists():
            settings.update(json.loads(config.read_text(encoding="utf-8")))
        return settings

    def record(self, line):
        with self.lock, open(self.folder / "requests.log", "a", encoding="utf-8") as log:
            log.write(line + "\n")


def catalogue_text(settings, base, http_base):
    fault = settings["catalogueFault"]
    given = settings["catalogue"]
    if given is not None:
        text = given if isinstance(given, str) else json.dumps(given)
        return text.replace("{base}", base)
    picture_base = http_base if settings["pictureFault"] == "http" else base
    document = default_catalogue(base, settings["version"], picture_base)
    if fault == "no-entry":
        document["gameInfo"] = [entry for entry in document["gameInfo"] if entry["appId"] != APP_ID]
    elif fault == "bad-ad":
        document["gameInfo"][-1]["ad3"] = "com.velmarin.nothing"
    elif fault == "other-shape":
        return json.dumps({"gameInfo": {"appId": APP_ID, "version": "three"}})
    elif fault == "not-json":
        return "<html><body>Velmarin games</body></html>"
    return json.dumps(document, indent=1)


# ---- The server -------------------------------------------------------------------------------

class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "VelmarinPromo/1"

    def log_message(self, format, *args):
        pass

    def do_GET(self):
        server = self.server
        server.settings.record("GET " + self.path)
        settings = server.settings.current()
        if not self.path.startswith(PREFIX):
            return self.plain(404, b"not found\n")
        rest = self.path[len(PREFIX):]
        redirect = re.fullmatch(r"redirect/(\d+)/(.*)", rest)
        if redirect:
            left = int(redirect[1])
            target = PREFIX + (f"redirect/{left - 1}/{redirect[2]}" if left > 1 else redirect[2])
            return self.redirect(server.base_url_of(target))
        if rest in CATALOGUE_FILES:
            return self.catalogue(rest, settings)
        if rest.startswith("served/") and rest[len("served/"):] in CATALOGUE_FILES:
            # The end of a redirect chain: the catalogue itself, whatever the redirect fault.
            return self.send(200, catalogue_text(settings, server.base, server.http_base).encode(), "text/plain")
        if rest.startswith("pictures/"):
            return self.picture(rest[len("pictures/"):], settings)
        return self.plain(404, b"not found\n")

    def catalogue(self, name, settings):
        fault = settings["catalogueFault"]
        time.sleep(float(settings.get("catalogueDelay", 0)))
        if fault == "not-found":
            return self.plain(404, b"not found\n")
        if fault == "server-error":
            return self.plain(500, b"internal error\n")
        if fault == "hang":
            time.sleep(3600)
            return None
        if fault == "trickle":
            return self.trickle(catalogue_text(settings, self.server.base, self.server.http_base).encode(), settings)
        if fault in ("redirect-5", "redirect-6"):
            # This answer is the first redirect; the chain makes up the rest.
            hops = 5 if fault == "redirect-5" else 6
            return self.redirect(self.server.base_url_of(f"{PREFIX}redirect/{hops - 1}/served/{name}"))
        if fault == "redirect-http":
            return self.redirect(self.server.http_base + name)
        if fault == "over-cap":
            return self.send(200, b" " * (CAP + 1), "text/plain")
        if fault == "over-cap-chunked":
            return self.chunked(b" " * (CAP + 1))
        body = catalogue_text(settings, self.server.base, self.server.http_base).encode()
        if fault == "reset":
            return self.cut(body)
        return self.send(200, body, "text/plain")

    def picture(self, name, settings):
        fault = settings["pictureFaults"].get(name, settings["pictureFault"])
        if fault == "not-found":
            return self.plain(404, b"not found\n")
        if fault == "not-a-picture":
            return self.send(200, b"this is no picture\n" * 8, "image/jpeg")
        if fault == "enormous":
            return self.send(200, enormous_png(), "image/png")
        if fault == "huge":
            return self.send(200, huge_png(), "image/png")
        if fault == "bomb":
            return self.send(200, bomb_png(), "image/png")
        body = picture_for(name)
        if body is None:
            return self.plain(404, b"not found\n")
        if fault == "truncated":
            return self.cut(body)
        if fault == "stall":
            return self.stall(body)
        if fault == "trickle":
            return self.trickle(body, settings)
        return self.send(200, body, "image/png")

    def end_headers(self):
        # Every answer may be read by a page of any origin: the browser build's tests fetch
        # from a page served elsewhere on 127.0.0.1.
        self.send_header("Access-Control-Allow-Origin", "*")
        super().end_headers()

    def send(self, status, body, kind):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def plain(self, status, body):
        self.send(status, body, "text/plain")

    def redirect(self, location):
        self.send_response(302)
        self.send_header("Location", location)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def chunked(self, body):
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        step = 64 * 1024
        for start in range(0, len(body), step):
            part = body[start:start + step]
            self.wfile.write(f"{len(part):x}\r\n".encode() + part + b"\r\n")
        self.wfile.write(b"0\r\n\r\n")

    def half(self, body, kind):
        """Declares the whole body and sends half of it."""
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body[:max(1, len(body) // 2)])
        self.wfile.flush()

    def stall(self, body):
        """Half the body, then silence with the connection left open."""
        self.half(body, "image/png")
        time.sleep(STALL_SECONDS)
        self.close_connection = True

    def trickle(self, body, settings):
        """The whole body, declared, one byte at a time with a pause before each."""
        pause = float(settings.get("trickleSeconds", 4))
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.flush()
        for byte in body:
            time.sleep(pause)
            self.wfile.write(bytes((byte,)))
            self.wfile.flush()

    def cut(self, body):
        """Half the body, then a reset connection."""
        self.half(body, "application/octet-stream")
        raw = self.connection
        raw.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        raw.close()
        self.close_connection = True


class PromoServer(http.server.ThreadingHTTPServer):
    daemon_threads = True
    # The nine pictures of an update connect at once; with the default backlog of five the
    # kernel drops the last connections' first packets and the client only retries a second later.
    request_queue_size = 64

    def __init__(self, port, settings, context):
        super().__init__(("127.0.0.1", port), Handler)
        self.settings = settings
        self.context = context
        actual = self.server_address[1]
        self.base = f"https://127.0.0.1:{actual}{PREFIX}"
        self.http_base = f"http://127.0.0.1:{actual}{PREFIX}"

    def base_url_of(self, path):
        return f"https://127.0.0.1:{self.server_address[1]}{path}"

    def get_request(self):
        connection, address = self.socket.accept()
        return connection, address

    def finish_request(self, request, client_address):
        # The handshake runs on the request's own thread, so a client that never finishes one
        # (or refuses the certificate) holds up nobody else.
        try:
            secure = self.context.wrap_socket(request, server_side=True)
        except (ssl.SSLError, OSError):
            return
        try:
            self.RequestHandlerClass(secure, client_address, self)
        finally:
            try:
                secure.close()
            except OSError:
                pass

    def handle_error(self, request, client_address):
        # Clients that hang up mid-answer are part of the faults this server plays.
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--dir", required=True, help="folder for the certificates, config.json and requests.log")
    parser.add_argument("--port", type=int, default=0, help="port on 127.0.0.1 (default: any free one)")
    parser.add_argument("--version", type=int, default=3, help="artwork version of this game's entry")
    parser.add_argument("--catalogue", help="serve this catalogue file instead of the built-in one")
    parser.add_argument("--catalogue-fault", choices=CATALOGUE_FAULTS)
    parser.add_argument("--picture-fault", choices=PICTURE_FAULTS)
    options = parser.parse_args()

    folder = pathlib.Path(options.dir).resolve()
    folder.mkdir(parents=True, exist_ok=True)
    make_certificates(folder)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(folder / "server.pem", folder / "server.key")

    server = PromoServer(options.port, Settings(options, folder), context)
    print(json.dumps({"port": server.server_address[1], "base": server.base, "ca": str(folder / "ca.pem"),
                      "pid": os.getpid()}), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
