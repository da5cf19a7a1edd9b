"""The wasm heap over a soak of level frames: the heap only ever grows, so its size after the
soak shows whether frames allocate for good."""

from webbench import Session, into_level


def main():
    with Session() as session:
        browser = session.browser
        session.open("?automation=1")
        into_level(browser)
        before = browser.evaluate("HEAP8.length")
        for _ in range(10):
            browser.ok("step 600")
        after = browser.evaluate("HEAP8.length")
        print(f"heap over a soak of 6000 level frames: {before} -> {after} bytes")


if __name__ == "__main__":
    main()
