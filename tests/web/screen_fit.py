"""What a finger and an eye need of a screen on a phone: every button, tab, toggle and slider at
least 44 CSS pixels (7 mm) across each way and 8 from its neighbours, no text drawn under 12 CSS
pixels, and all of it on the screen, inside its safe area. The game is read through automation
alone (`get`), so the same check runs in the browser and against the desktop game."""

MIN_TARGET = 44.0
MIN_GAP = 8.0
MIN_FONT = 12.0
# Rectangles come back as floats of a layout in canvas units: a hair's rounding is no fault.
SLACK = 0.05


def _gap(a, b):
    """The distance between two rectangles, 0 where they touch or overlap."""
    across = max(0.0, b["x"] - (a["x"] + a["w"]), a["x"] - (b["x"] + b["w"]))
    down = max(0.0, b["y"] - (a["y"] + a["h"]), a["y"] - (b["y"] + b["h"]))
    return max(across, down)


def _inside(rect, area):
    return (rect["x"] >= area["x"] - 0.5 and rect["y"] >= area["y"] - 0.5 and
            rect["x"] + rect["w"] <= area["x"] + area["w"] + 0.5 and rect["y"] + rect["h"] <= area["y"] + area["h"] + 0.5)


class ScreenFit:
    """Checks the visible elements under one screen's root object.

    command(line) answers one automation command as a dict; pixels_per_css is the screen's
    pixels to a CSS pixel (the device pixel ratio); safe is the safe area in screen pixels,
    {x, y, w, h}. With sizes False only the places are checked: a phone narrower than the one
    the layouts are drawn for shows everything a little smaller, but must cut nothing off."""

    def __init__(self, command, pixels_per_css, safe, sizes=True):
        self._command = command
        self._ratio = pixels_per_css
        self._safe = safe
        self._sizes = sizes

    def faults(self, root):
        """What is wrong with the screen under root, one line each; empty when it is fine."""
        resolved = self._command("get " + root)
        if not resolved.get("visible"):
            return [f"{root} is not showing"]
        elements = list(self._visible(resolved["path"], resolved["path"], resolved))
        # A backdrop that takes every tap, so that none reaches the screens under it, is no target.
        targets = [(path, answer) for path, answer in elements
                   if ("interactable" in answer or "value" in answer) and not _inside(self._safe, answer["rect"])]
        faults = []
        for path, answer in targets:
            rect = answer["rect"]
            w, h = rect["w"] / self._ratio, rect["h"] / self._ratio
            if self._sizes and (w < MIN_TARGET - SLACK or h < MIN_TARGET - SLACK):
                faults.append(f"{path}: {w:.1f} x {h:.1f} CSS px, under {MIN_TARGET:g}")
            if not _inside(rect, self._safe):
                faults.append(f"{path}: at {rect}, outside the safe area {self._safe}")
        for i, (path, answer) in enumerate(targets if self._sizes else ()):
            for other, other_answer in targets[i + 1:]:
                # A button on another's face (a close box on a picture) is part of it.
                if other.startswith(path + "/") or path.startswith(other + "/"):
                    continue
                gap = _gap(answer["rect"], other_answer["rect"]) / self._ratio
                if gap < MIN_GAP - SLACK:
                    faults.append(f"{path} and {other}: {gap:.1f} CSS px apart, under {MIN_GAP:g}")
        for path, answer in elements:
            if "fontSize" not in answer or not answer["text"].strip():
                continue
            size = answer["fontSize"] / self._ratio
            if self._sizes and size < MIN_FONT - SLACK:
                faults.append(f"{path} ({answer['text']!r}): text of {size:.1f} CSS px, under {MIN_FONT:g}")
            if not self._sizes and not _inside(answer["rect"], self._safe):
                faults.append(f"{path} ({answer['text']!r}): at {answer['rect']}, cut off by the edge {self._safe}")
        return faults

    def _visible(self, lookup, shown, answer):
        """The object and every visible one under it, as (path, answer of get). Children are
        looked up by their place, since clones share their template's name, and shown by name."""
        if not answer["visible"]:
            return
        yield shown, answer
        for index, name in enumerate(answer["children"]):
            child = f"{lookup}/#{index}"
            yield from self._visible(child, f"{shown}/{name}", self._command("get " + child))


MENU = "Canvas/"


def walk_every_screen(do, look):
    """Takes a new player (adverts waiting for the player) through every screen of the game,
    calling look(name, root) on each while it shows. do(line) runs a command that must succeed."""
    def advert():
        """Looks at an advert the last step put up, and closes it."""
        showing = do("ads")["showing"]
        if showing == "interstitial":
            look("interstitial", "AdOverlay/Interstitial")
            do("ads close")
        elif showing == "rewarded":
            look("advert video", "AdOverlay/RewardedVideo")
            do("ads finish 0")

    do("step")
    look("advert consent", "**/GDPR")
    do("press AdsManager.Personal")
    do("until scene Menu")
    do("step")
    look("main menu", MENU + "menuScreen")
    do("click " + MENU + "menuScreen/MoreGamesPanel/ShowAdButton")
    do("step 10")
    look("featured game", "CanvasCrossPromotion")
    do("press CrossPromotion.CloseAd")
    do("step")
    for tile, panel in (("QuestsButton", "medalScreen"), ("RecordsButton", "scoreScreen"),
                        ("SettingButton", "settingScreen"), ("ShopButton", "inventoryScreen")):
        do("click " + MENU + "menuScreen/" + tile)
        look(panel, MENU + panel)
        do("click " + MENU + panel + "/Header/BackButton")
    do("click " + MENU + "menuScreen/ExitButton")
    advert()
    look("exit dialog", MENU + "exitScreen")
    do("click " + MENU + "exitScreen/Panel/NoButton")
    do("click " + MENU + "menuScreen/PlayButton")
    look("campaign", MENU + "storyAndLevelScreen")
    do("click " + MENU + "storyAndLevelScreen/levelContent/0/0")
    do("click " + MENU + "storyAndLevelScreen/levelPlayButton")
    advert()
    look("loading", MENU + "loadingScreen")
    do("until scene Story1")
    do("step 30")
    do("ai off")
    look("level HUD", "LevelCanvas/gameControllerUi")
    do("press GameController.PauseGame")
    advert()
    look("pause", "LevelCanvas/gamePauseScreen")
    do("press GameController.ResumeGame")
    for enemy in do("enemies")["enemies"]:
        do(f"kill {enemy['index']} Chest 12 Player")
    do("until visible LevelCanvas/gameCompleteScreen 600")
    do("step 240")
    advert()
    look("mission complete", "LevelCanvas/gameCompleteScreen")
    do("press GameController.RestartLevel")
    look("level loading", "LevelCanvas/gameLoadingScreen")
    advert()
    do("until visible LevelCanvas/gameControllerUi 600")
    do("step 30")
    do("damage 1000")
    do("until visible LevelCanvas/gameFailScreen 600")
    advert()
    look("mission failed", "LevelCanvas/gameFailScreen")
