"""A drawn level frame in the browser on SwiftShader, at the phone's and the desktop's sizes."""

from webbench import Session, into_level


def frame_interval(browser):
    """The GPU works beside the page, so a frame's cost shows in how often the game's frames come:
    the median time between two of them (60 a second at most here)."""
    return browser.evaluate("""new Promise(resolve => {
        const times = [];
        let last = 0;
        Module.postMainLoop = () => {
            const now = performance.now();
            if (last) times.push(now - last);
            last = now;
            if (times.length === 300) {
                Module.postMainLoop = null;
                times.sort((a, b) => a - b);
                resolve(times[150]);
            }
        };
    })""")


def main():
    with Session() as session:
        browser = session.browser
        session.open()
        into_level(browser)
        for width, height, scale in ((390, 844, 3), (1280, 720, 1)):
            browser.emulate_phone(width=width, height=height, scale=scale, mobile=scale > 1, landscape=width > height)
            print(f"a drawn level frame at {width * scale} x {height * scale}: one every "
                  f"{frame_interval(browser):.1f} ms (median of 300)")


if __name__ == "__main__":
    main()
