"""Page load: what a first visit downloads, served compressed as `scripts/web --serve` serves it,
before the game's first drawn frame and before the first menu frame; a return visit's time to
the first frame from the service worker's store; and page load to the first drawn menu frame,
with the splash's and the loading screen's authored waits stepped through under automation (as
the desktop's start-up benchmark measures it) and waited out."""

import os

from webbench import BUILD, Browser, PageServer, Session, median, until_menu

RETURN_VISITS = 5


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
        browser.open(server.url())
        browser.evaluate("new Promise(r => { const f = () => ashfront.firstFrameAt ? r() : requestAnimationFrame(f); f(); })")
        at_frame, codings = served(server)
        browser.ok("press AdsManager.Personal")
        until_menu(browser)
        at_menu, _ = served(server)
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


def site_sizes():
    """What the site's first-frame files weigh as they are, as gzip -9 and as brotli -q 11."""
    plain = gz = br = 0
    for name in os.listdir(BUILD):
        if name.endswith((".gz", ".br")) or not name.startswith(("ashfront.", "page.", "index.")):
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
