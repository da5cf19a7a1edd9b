#!/usr/bin/env python3
"""Serves the browser build's site as a real web host would:

    site_server.py SITE [PORT]    (127.0.0.1, port 8080 by default)

A file goes out brotli- or gzip-compressed (its .br or .gz beside it) when the browser's
Accept-Encoding allows, with Content-Encoding and Vary saying so. Hashed names are kept by
browsers for a year and never asked again; the page and the service worker are asked again at
every visit, so a new build is found at once.
"""

import http.server
import os
import re
import socketserver
import sys
import threading

HASHED = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")
TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".json": "application/json",
}
YEAR = 365 * 24 * 3600


def accepted_encodings(header):
    """The codings the browser takes, without those it refuses with q=0."""
    taken = set()
    for part in (header or "").split(","):
        coding, _, parameters = part.strip().partition(";")
        if coding and parameters.replace(" ", "") not in ("q=0", "q=0.0", "q=0.00", "q=0.000"):
            taken.add(coding.strip().lower())
    return taken


class SiteHandler(http.server.BaseHTTPRequestHandler):
    """GET and HEAD of the files under `folder`; set `folder` on a subclass."""

    folder = "."
    protocol_version = "HTTP/1.1"
    # Whoever wants to know what went out (a benchmark, a test): called with (path, encoding, bytes).
    on_sent = None
    # Whoever wants a file to come late (a test): called with its path before it is answered.
    before_answer = None

    def do_HEAD(self):
        self.answer(send_body=False)

    def do_GET(self):
        self.answer(send_body=True)

    def answer(self, send_body):
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        if path.endswith("/"):
            path += "index.html"
        relative = os.path.normpath(path.lstrip("/"))
        plain = os.path.join(self.folder, relative)
        if relative.startswith("..") or relative.endswith((".gz", ".br")) or not os.path.isfile(plain):
            self.send_error(404, "no such file")
            return
        if self.before_answer:
            self.before_answer(relative)
        encoding, file = None, plain
        taken = accepted_encodings(self.headers.get("Accept-Encoding"))
        for coding, suffix in (("br", ".br"), ("gzip", ".gz")):
            if coding in taken and os.path.isfile(plain + suffix):
                encoding, file = coding, plain + suffix
                break
        with open(file, "rb") as f:
            body = f.read()
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(plain)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(len(body)))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        if HASHED.search(relative):
            self.send_header("Cache-Control", f"public, max-age={YEAR}, immutable")
        else:
            self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        if send_body:
            self.wfile.write(body)
        if self.on_sent:
            self.on_sent(relative, encoding, len(body))

    def log_message(self, *args):
        pass


class _Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


class SiteServer:
    """The site served on 127.0.0.1 (a free port unless given), on a thread of its own."""

    def __init__(self, folder, port=0, on_sent=None, before_answer=None):
        handler = type("Handler", (SiteHandler,), {
            "folder": folder, "on_sent": staticmethod(on_sent) if on_sent else None,
            "before_answer": staticmethod(before_answer) if before_answer else None})
        self._server = _Server(("127.0.0.1", port), handler)
        self.port = self._server.server_address[1]
        threading.Thread(target=self._server.serve_forever, daemon=True).start()

    def close(self):
        self._server.shutdown()
        self._server.server_close()


def main(argv):
    if len(argv) not in (2, 3) or not os.path.isdir(argv[1]):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    handler = type("Handler", (SiteHandler,), {"folder": argv[1]})
    with _Server(("127.0.0.1", int(argv[2]) if len(argv) == 3 else 8080), handler) as server:
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
