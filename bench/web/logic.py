"""A level frame's game logic in the browser: Story1's first level stepped under automation."""

from webbench import Session, into_level

FRAMES = 600


def main():
    with Session() as session:
        browser = session.browser
        session.open("?automation=1")
        into_level(browser)
        logic = browser.evaluate(f"""(async () => {{
            await ashfront.automation('step');
            const start = performance.now();
            await ashfront.automation('step {FRAMES}');
            return (performance.now() - start) / {FRAMES};
        }})()""")
        print(f"a level frame's logic (Story1 level 1, automation step): {logic * 1000:.1f} us")


if __name__ == "__main__":
    main()
