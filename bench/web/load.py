"""Page load to the first drawn menu frame, with the splash's and the loading screen's authored
waits stepped through under automation (as the desktop's start-up benchmark measures it) and
waited out, and what the page downloads before it, compressed as a web server sends it."""

import gzip
import os

from webbench import BUILD, Session, median, until_menu

DOWNLOADED = ("index.html", "page.js", "page.css", "ashfront.js", "ashfront.wasm", "ashfront.data")


def main():
    compressed = sum(len(gzip.compress(open(os.path.join(BUILD, name), "rb").read(), 9)) for name in DOWNLOADED)
    print(f"download before the first menu frame, gzip -9: {compressed / 1e6:.2f} MB")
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
