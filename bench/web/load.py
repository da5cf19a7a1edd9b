"""Page load: what a first visit downloads, served compressed as `scripts/web --serve` serves it,
before the game's first drawn frame and before the first menu frame; a return visit's time to
the first frame from the service worker's store; first visits, return visits and an offline start
over phone networks (Chromium's network emulation); and page load to the first drawn menu frame,
with the splash's and the loading screen's authored waits stepped through under automation (as
the desktop's start-up benchmark measures it) and waited out."""

import os

from webbench import BUILD, Browser, PageServer, Session, median, until_menu

RETURN_VISITS = 5
# Download speed in bits a second and each request's latency, as DevTools emulates them.
NETWORKS = (("fast 4G", 9e6, 150), ("slow 3G", 400e3, 2000))
# The splash's and the loading screen's authored waits before the menu.
AUTHORED_WAITS_MS = 1500 + 1000
FIRST_FRAME = "new Promise(r => { const f = () => ashfront.firstFrameAt ? r(ashfront.firstFrameAt) : requestAnimationFrame(f); f(); })"


# The menu's pack is asked for at the first drawn frame, the stories' as the menu shows. To count
# what comes before each, the server holds them until it has been counted: a local server would
# otherwise send them out within the same moment.
MENU_PACK, BACKGROUND_PACKS = "menu.", ("level.", "Story")


def served(server):
    """Bytes on the wire so far, and by which coding each file went out."""
    return sum(size for _, _, size in server.sent), {path: encoding for path, encoding, _ in server.sent}


def first_visit():
    """A browser that has never seen the site: its downloads before the first drawn frame and the
    menu's, then its return visits from the worker's store."""
    server = PageServer(BUILD)
    browser = Browser()
    try:
        browser.emulate_phone()
        server.hold(MENU_PACK)
        for start in BACKGROUND_PACKS:
            server.hold(start)
        browser.open(server.url())
        browser.evaluate("new Promise(r => { const f = () => ashfront.firstFrameAt ? r() : requestAnimationFrame(f); f(); })")
        at_frame, codings = served(server)
        server.release(MENU_PACK)
        browser.ok("press AdsManager.Personal")
        until_menu(browser)
        at_menu, _ = served(server)
        for start in BACKGROUND_PACKS:
            server.release(start)
        print(f"first visit, bytes on the wire before the game's first drawn frame: {at_frame / 1e6:.2f} MB; "
              f"before the first menu frame: {at_menu / 1e6:.2f} MB")
        for path, coding in sorted(codings.items()):
            print(f"  {path}: {coding or 'as it is'}")
        # The worker has stored the first frame's files once it is ready; the next visits are its.
        browser.evaluate("navigator.serviceWorker.ready.then(() => true)")
        frames = []
        for _ in range(RETURN_VISITS):
            before = len(server.sent)
            browser.open(server.url())
            frames.append(browser.evaluate(
                "new Promise(r => { const f = () => ashfront.firstFrameAt ? r(ashfront.firstFrameAt) : "
                "requestAnimationFrame(f); f(); })"))
            controlled = browser.evaluate("navigator.serviceWorker.controller !== null")
        again = sum(size for _, _, size in server.sent[before:])
        print(f"return visit, from the worker's store (controlled: {controlled}): the game's first drawn frame "
              f"{median(frames):.0f} ms median of {RETURN_VISITS} (best {min(frames):.0f} ms), "
              f"{again} bytes on the wire")
    finally:
        browser.close()
        server.close()


def emulate(browser, bits_per_second, latency_ms, offline=False):
    browser.send("Network.enable")
    browser.send("Network.emulateNetworkConditions", offline=offline, latency=latency_ms,
                 downloadThroughput=bits_per_second / 8, uploadThroughput=bits_per_second / 8)


def over_networks():
    """A first visit on each phone network, answering the consent question at the first frame:
    the first drawn frame, the menu pack's landing and the menu's first frame; then, on the
    slowest, return visits from the worker's store and a start with no network."""
    for name, speed, latency in NETWORKS:
        server = PageServer(BUILD)
        browser = Browser()
        try:
            browser.emulate_phone()
            emulate(browser, speed, latency)
            # The worker's own downloads are not emulated: the first visit goes by the network alone.
            browser.send("Network.setBypassServiceWorker", bypass=True)
            browser.send("Page.navigate", url=server.url())
            browser.wait_for("window.ashfront && ashfront.firstFrameAt", "the first drawn frame", 120)
            first = browser.evaluate(FIRST_FRAME)
            browser.ok("press AdsManager.Personal")
            menu = until_menu(browser)
            landed = browser.evaluate("ashfront.packsLandedAt")
            print(f"{name} ({speed / 1e6:g} Mbps, {latency} ms), first visit: the first drawn frame at {first / 1000:.2f} s, "
                  f"the menu pack in at {landed['menu'] / 1000:.2f} s, the menu's first frame at {menu / 1000:.2f} s: "
                  f"{max(0, menu - first - AUTHORED_WAITS_MS) / 1000:.2f} s more than the authored waits")
            if name != NETWORKS[-1][0]:
                continue
            browser.send("Network.setBypassServiceWorker", bypass=False)
            browser.evaluate("navigator.serviceWorker.ready.then(() => true)")
            # Every pack in before the visits that follow start from the worker's store.
            packs = sum(name.endswith(".pack") for name in os.listdir(BUILD))
            browser.wait_for(f"Object.keys(ashfront.packsLandedAt).length === {packs}", "every pack", 300)
            frames = []
            for _ in range(3):
                browser.open(server.url())
                frames.append(browser.evaluate(FIRST_FRAME))
            print(f"{name}, return visit from the worker's store: the first drawn frame at "
                  f"{median(frames) / 1000:.2f} s median of 3 (worst {max(frames) / 1000:.2f} s)")
            emulate(browser, speed, latency, offline=True)
            browser.open(server.url())
            print(f"offline start: the first drawn frame at {browser.evaluate(FIRST_FRAME) / 1000:.2f} s")
        finally:
            browser.close()
            server.close()


def site_sizes():
    """What the site's first-frame files weigh as they are, as gzip -9 and as brotli -q 11."""
    plain = gz = br = 0
    for name in os.listdir(BUILD):
        if name.endswith((".gz", ".br")) or not name.startswith(("ashfront.", "page.", "index.", "start.")):
            continue
        if name.endswith(".webmanifest"):
            continue
        path = os.path.join(BUILD, name)
        plain += os.path.getsize(path)
        gz += os.path.getsize(path + ".gz")
        br += os.path.getsize(path + ".br")
    print(f"the first frame's files: {plain / 1e6:.2f} MB, {gz / 1e6:.2f} MB as gzip -9, {br / 1e6:.2f} MB as brotli")


def main():
    site_sizes()
    first_visit()
    over_networks()
    with Session() as session:
        browser = session.browser
        waited = []
        for _ in range(3):
            session.open()
            waited.append(until_menu(browser))
        print(f"page load to the first drawn menu frame, consent remembered, the authored waits waited out: "
              f"{median(waited):.0f} ms median of 3")
        stepped = []
        for _ in range(5):
            session.open("?automation=1")
            stepped.append(browser.evaluate("""(async () => {
                await ashfront.automation('until scene Menu');
                await ashfront.automation('step');
                return await new Promise(r => requestAnimationFrame(() => r(performance.now())));
            })()"""))
        print(f"page load to the first drawn menu frame, the authored waits stepped through: "
              f"{median(stepped):.0f} ms median of 5 (best {min(stepped):.0f} ms)")
        print(f"page load to the game's first drawn frame: {browser.evaluate('ashfront.firstFrameAt'):.0f} ms")


if __name__ == "__main__":
    main()
