#!/usr/bin/env python3
"""Writes the menu scenes assets/scenes/Loading.json and assets/scenes/Menu.json.

"Loading" is the short stop between the splash and the menu, where the menu music starts. "Menu"
holds the menu controller, the screen filler wired to every screen, the campaign components with
their catalogues, and one canvas laid out on 1280 x 720: the main menu, the quests, the career
record, the armory (shop), the campaign (story and level) screen, the settings, the exit
confirmation, the loading screen and the two purchase pop-ups, with the row templates the
campaign components clone. Every screen also has a layout of its own for a phone held upright
(720 x 1280): the same objects, each with its portrait place, the main buttons low on the screen
under the thumbs. Run from anywhere: python3 tools/scenegen/menuscene.py
"""

import json
import pathlib

from scenekit import binding, both, button, canvas, image, label, obj, placed, rect, stretch, write

ROOT = pathlib.Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"

CANVAS = "Canvas"
MENU = "Menu"
TEMPLATES = CANVAS + "/Templates"

PANEL = (0.07, 0.07, 0.08, 0.92)
CARD = (0.12, 0.12, 0.13, 0.95)
HEADER = (0.04, 0.04, 0.05, 0.95)
ACCENT = (0.92, 0.48, 0.16, 1)
STEEL = (0.36, 0.39, 0.44, 1)
GREEN = (0.3, 0.65, 0.3, 1)
TEXT = (0.95, 0.93, 0.9, 1)
DIM = (0.7, 0.7, 0.72, 1)
DARK = (0.08, 0.07, 0.07, 1)
WHITE = (1, 1, 1, 1)
BACKDROP = (0, 0, 0, 0.7)

# Colours of the chosen story's button and of the others.
STORY_ACTIVE = [1, 1, 1, 1]
STORY_INACTIVE = [0.55, 0.55, 0.58, 0.85]

SCREEN_W, SCREEN_H = 1280, 720
# The advert banner takes the bottom 64 pixels of a landscape screen; whatever a player must press
# or read ends above this line, a little clear of the banner's edge.
BANNER_TOP = SCREEN_H - 64
CLEAR_BOTTOM = BANNER_TOP - 12

# Held upright the screen is 720 x 1280 and its banner takes the bottom 100 pixels.
PORTRAIT_W, PORTRAIT_H = 720, 1280
PORTRAIT_CLEAR_BOTTOM = PORTRAIT_H - 100 - 12
# The header of a screen: the back button and title, and held upright the balances under them.
HEADER_H = 100
PORTRAIT_HEADER_H = 168

# What a finger needs, in canvas units: on a phone of 390 x 844 CSS pixels a unit is 0.54 CSS
# pixels either way up, so a button of 84 is 45 pixels (7 mm) across and buttons 16 apart keep
# 8 pixels between them; no text is set under 24 (13 pixels).
TARGET = 84
GAP = 16
SMALLEST_TEXT = 24


def tl(x, y, w, h, up=None, side="left"):
    """A rectangle placed by its top-left corner, x right and y down from the parent's top left;
    up, as (x, y, w, h) in the same terms, is its place on a screen held upright. Sideways a
    phone is wider than the 1280 the layout is drawn on: side "right" keeps the rectangle as far
    from the right edge as it is drawn, "middle" as far from the middle."""
    anchor_x = {"left": 0, "middle": 0.5, "right": 1}[side]
    landscape = rect((anchor_x, 1), pivot=(0, 1), position=(x - anchor_x * SCREEN_W, -y), size=(w, h))
    return both(landscape, tl(*up)) if up else landscape


def bar(h, upright_h):
    """A bar across the top of the screen, from edge to edge however wide the screen is."""
    return both(rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, h)), rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, upright_h)))


def centred(x, y, w, h, up=None, side="left"):
    """A rectangle placed by its centre, x right and y down from the parent's top left; up and
    side as for tl."""
    anchor_x = {"left": 0, "middle": 0.5, "right": 1}[side]
    landscape = rect((anchor_x, 1), pivot=(0.5, 0.5), position=(x - anchor_x * SCREEN_W, -y), size=(w, h))
    return both(landscape, centred(*up)) if up else landscape


def icon(name, layout, picture, active=True):
    return image(name, layout, WHITE, picture, raycast=False, active=active)


def menu_button(name, layout, caption, method, arg=None, color=ACCENT, size=30, picture="ui/button.png",
                extra_children=None, text_color=TEXT, interactable=True):
    return button(name, layout, caption, [binding(MENU, "Menu." + method, arg)], color, text_color, size,
                  picture=picture, extra_children=extra_children, interactable=interactable)


def screen(name, title, children, back=("BackToMenuScreen", None), balances=()):
    """A full-screen panel with a header bar: a back button, the title and balance chips."""
    header_children = []
    if back:
        header_children.append(menu_button("BackButton", tl(16, 8, TARGET, TARGET), "<", back[0], back[1], STEEL, 36,
                                           "ui/button_round.png"))
    header_children.append(label("Title", tl(116, 18, 480, 64, up=(116, 18, 588, 64)), title, 40, ACCENT,
                                 "MiddleLeft"))
    # Sideways the balance chips stand at the header's right end; upright they share its second line.
    chips = len(balances)
    upright_chip_w = (PORTRAIT_W - 32 - (chips - 1) * 8) // chips if chips else 0
    x = SCREEN_W - 16
    for i, (field, marker) in reversed(list(enumerate(balances))):
        x -= 170
        upright_x = 16 + i * (upright_chip_w + 8)
        # A chip is marked by its currency's icon, or by a word where there is no icon.
        mark = (icon("Icon", tl(6, 6, 40, 40), marker) if marker.endswith(".png")
                else label("Icon", tl(6, 0, 76, 52), marker, SMALLEST_TEXT, DIM))
        width = 40 if marker.endswith(".png") else 76
        header_children.append(obj(field + "Chip", [*placed(tl(x, 24, 160, 52, up=(upright_x, 104, upright_chip_w, 52),
                                                               side="right")),
                                                    {"type": "Image", "color": list(CARD), "raycastTarget": False}], [
            mark, label(field, tl(12 + width, 0, 144 - width, 52, up=(12 + width, 0, upright_chip_w - 16 - width, 52)),
                        "0", 28, TEXT, "MiddleLeft"),
        ]))
    upright_header_h = PORTRAIT_HEADER_H if chips else HEADER_H
    return image(name, stretch(), PANEL, children=[
        image("Header", bar(HEADER_H, upright_header_h), HEADER, children=header_children),
        *children], active=False)


# ---- Main menu --------------------------------------------------------------------------------

def main_menu():
    # Sideways: the play button and the tiles on the left, the props in the middle, the free
    # supplies and the featured games on the right, the links along the bottom. Upright: the
    # title and settings on the header's first line, the balances on its second; the supplies,
    # the featured games and the props next; then, under the thumbs, the menu's tiles and lowest
    # of all the play button.
    chip = {"type": "Image", "color": list(CARD), "raycastTarget": False}
    header = image("Header", bar(HEADER_H, PORTRAIT_HEADER_H), HEADER, children=[
        label("GameTitle", tl(28, 12, 420, 76, up=(24, 12, 500, 76)), "ASHFRONT", 56, ACCENT, "MiddleLeft"),
        obj("MedalChip", [*placed(tl(582, 22, 170, 56, up=(16, 104, 200, 56), side="right")), chip], [
            icon("Icon", tl(6, 6, 44, 44), "currency/medal.png"),
            label("menuMedalText", tl(56, 0, 110, 56, up=(56, 0, 140, 56)), "0", 30, TEXT, "MiddleLeft")]),
        obj("CashChip", [*placed(tl(768, 22, 200, 56, up=(228, 104, 250, 56), side="right")), chip], [
            icon("Icon", tl(6, 6, 44, 44), "currency/cash.png"),
            label("menuCashText", tl(56, 0, 140, 56, up=(56, 0, 190, 56)), "0", 30, TEXT, "MiddleLeft")]),
        obj("StarChip", [*placed(tl(984, 22, 180, 56, up=(490, 104, 214, 56), side="right")), chip], [
            icon("Icon", tl(6, 6, 44, 44), "currency/star.png"),
            label("menuStarsText", tl(56, 0, 120, 56, up=(56, 0, 154, 56)), "0/105 ", 30, TEXT, "MiddleLeft")]),
        menu_button("SettingsButton", tl(1180, 8, TARGET, TARGET, up=(620, 8, TARGET, TARGET), side="right"), "SET",
                    "GoToSettingScreen", color=STEEL, size=SMALLEST_TEXT, picture="ui/button_round.png"),
    ])
    badge = image("menuClaimReward", tl(236, -14, 48, 48, up=(300, -14, 48, 48)), WHITE, "ui/badge.png",
                  raycast=False, active=False, children=[label("menuClaimRewardText", stretch(), "0", 24, WHITE)])
    tiles = [
        menu_button("PlayButton", tl(40, 116, 520, 140, up=(32, 952, 656, 196)), "PLAY", "GoToStoryAndLevelScreen",
                    size=64),
        menu_button("ShopButton", tl(40, 272, 252, 104, up=(32, 696, 320, 112)), "ARMORY", "GoToInventoryScreen", 1,
                    STEEL, 32, "ui/button_secondary.png"),
        menu_button("QuestsButton", tl(308, 272, 252, 104, up=(368, 696, 320, 112)), "QUESTS", "GoToMedalScreen",
                    None, STEEL, 32, "ui/button_secondary.png", [badge]),
        menu_button("RecordsButton", tl(40, 392, 252, 104, up=(32, 824, 320, 112)), "RECORDS", "GoToScoreScreen",
                    None, STEEL, 32, "ui/button_secondary.png"),
        menu_button("SettingButton", tl(308, 392, 252, 104, up=(368, 824, 320, 112)), "SETTINGS",
                    "GoToSettingScreen", None, STEEL, 32, "ui/button_secondary.png"),
    ]
    # The two offers side by side, each its icon, its caption and what it pays.
    offer_w = (360 - 3 * GAP) // 2
    offers = image("Offers", tl(880, 116, 360, 200, up=(32, 184, 656, 180), side="right"), CARD, raycast=False,
                   children=[
        label("Caption", tl(0, 8, 360, 40, up=(0, 6, 656, 44)), "FREE SUPPLIES", 28, ACCENT),
        menu_button("FreeCashButton", tl(GAP, 60, offer_w, 124, up=(16, 62, 304, 100)), "FREE CASH",
                    "ShowRewardedVideCash", color=GREEN, size=SMALLEST_TEXT,
                    extra_children=[icon("Icon", tl(8, 8, 40, 40), "currency/cash.png"),
                                    label("Amount", rect((1, 0), pivot=(1, 0), position=(-8, 4), size=(64, 32)), "+25",
                                          SMALLEST_TEXT, WHITE, "MiddleRight")]),
        menu_button("FreeMedalsButton", tl(2 * GAP + offer_w, 60, offer_w, 124, up=(336, 62, 304, 100)), "FREE MEDALS",
                    "ShowRewardedVideMedal", color=GREEN, size=SMALLEST_TEXT,
                    extra_children=[icon("Icon", tl(8, 8, 40, 40), "currency/medal.png"),
                                    label("Amount", rect((1, 0), pivot=(1, 0), position=(-8, 4), size=(64, 32)), "+3",
                                          SMALLEST_TEXT, WHITE, "MiddleRight")]),
    ])
    link_w = (PORTRAIT_W - 32 - 3 * GAP) // 4
    upright_link = lambda i: (16 + i * (link_w + GAP), 580, link_w, TARGET)
    links = [
        menu_button("RateButton", tl(40, 548, 180, TARGET, up=upright_link(0)), "RATE US", "RateUs", color=STEEL,
                    size=SMALLEST_TEXT, picture="ui/button_secondary.png"),
        menu_button("MoreGamesButton", tl(236, 548, 210, TARGET, up=upright_link(1)), "MORE GAMES", "MoreGames",
                    color=STEEL, size=SMALLEST_TEXT, picture="ui/button_secondary.png"),
        menu_button("PrivacyButton", tl(462, 548, 180, TARGET, up=upright_link(2)), "PRIVACY", "PrivacyPolicy",
                    color=STEEL, size=SMALLEST_TEXT, picture="ui/button_secondary.png"),
        menu_button("ExitButton", tl(1060, 548, 180, TARGET, up=upright_link(3), side="right"), "EXIT",
                    "GoToExitScreen", color=(0.7, 0.2, 0.18, 1), size=SMALLEST_TEXT,
                    picture="ui/button_secondary.png"),
    ]
    # Props with a motion of their own: the unit's badge swinging, a compass tilting with the
    # steering and a medal spinning. None of them reads as a status or takes a tap. Upright they
    # stand in a row beside the featured games.
    props = obj("Decorations", placed(tl(592, 116, 272, 400, up=(408, 380, 296, 184), side="middle")), [
        icon("SwingingEmblem", centred(136, 90, 160, 160, up=(80, 92, 150, 150)), "ui/unit_badge.png"),
        icon("TiltingCompass", centred(70, 300, 112, 112, up=(224, 50, 88, 88)), "ui/compass.png"),
        icon("SpinningMedal", centred(202, 300, 96, 96, up=(224, 140, 76, 76)), "rewards/medal.png"),
    ])
    props["children"][0]["components"].append({"type": "MoveUp"})
    props["children"][1]["components"].append({"type": "Rotation"})
    props["children"][2]["components"].append({"type": "RotateThis", "SpeedOfRotation": 3, "Angles": [0, 0, -15]})
    return image("menuScreen", stretch(), (0, 0, 0, 0.25), raycast=False,
                 children=[header, *tiles, offers, props, more_games_panel(), *links], active=False)


def more_games_panel():
    """The main menu's panel of the publisher's other games, under the free-supplies card.

    Its three promoted games and its advert buttons belong to the cross-promotion screens; they
    are built here and nowhere else in the menu. The icons sit in a holder of their own, since
    the holder shows one of its children at random and the advert buttons must stay in view. The
    featured game, once open, lies over the whole menu and carries its own HIDE FEATURED button."""
    holder = CANVAS + "/menuScreen/MoreGamesPanel/MoreGamesIcons"
    icons = [button(f"appIcon_{slot}", stretch(), None, [binding(holder, "MoreGames.GoToGameStore", slot)], WHITE)
             for slot in (1, 2, 3)]
    side = 2 * TARGET + GAP
    return obj("MoreGamesPanel", placed(tl(880, 332, 360, side, up=(32, 380, 360, side), side="right")), [
        obj("MoreGamesIcons", [tl(0, 0, side, side), {"type": "MoreGames"}], icons),
        button("ShowAdButton", tl(side + GAP, 0, 360 - side - GAP, TARGET), "FEATURED GAME",
               [binding(holder, "MoreGames.ShowAd")], STEEL, TEXT, SMALLEST_TEXT, picture="ui/button_secondary.png"),
    ])


# ---- Quests -----------------------------------------------------------------------------------

# Sideways three columns of four quests, upright two columns of six, each cell with a claim
# button a finger can take.
QUEST_CELL = (394, 100)
UPRIGHT_QUEST_CELL = (336, 148)


def quest_template():
    w, h = QUEST_CELL
    uw, uh = UPRIGHT_QUEST_CELL
    claim_w = 92
    return obj("questRef", [tl(0, 0, w, h)], [
        image("BG", stretch(), CARD, "ui/panel.png", raycast=False, children=[
            label("QuestDescription", tl(14, 4, 190, h - 8, up=(14, 8, 178, 92)), "", SMALLEST_TEXT, TEXT,
                  "MiddleLeft"),
            *[icon(name, tl(208, 30, 40, 40, up=(14, uh - 48, 40, 40)), picture, active=False)
              for name, picture in (("MedalIcon", "rewards/medal.png"), ("GrenadeIcon", "rewards/grenade.png"),
                                    ("HealthIcon", "rewards/health.png"))],
            label("MedalReward", tl(252, 30, 44, 40, up=(58, uh - 48, 80, 40)), "0", SMALLEST_TEXT, ACCENT,
                  "MiddleLeft"),
            button("ClaimBtn", tl(w - claim_w - 8, (h - TARGET) / 2, claim_w, TARGET,
                                  up=(uw - 124 - 14, (uh - TARGET) / 2, 124, TARGET)), None, [], GREEN,
                   picture="ui/button.png", extra_children=[label("ClaimBtnText", stretch(), "", SMALLEST_TEXT, WHITE)]),
        ]),
    ])


def quests_screen():
    upright_top = PORTRAIT_HEADER_H + 8
    upright_w = 2 * UPRIGHT_QUEST_CELL[0] + GAP
    upright = ((PORTRAIT_W - upright_w) // 2, upright_top, upright_w, PORTRAIT_CLEAR_BOTTOM - upright_top)
    width = 3 * QUEST_CELL[0] + 2 * GAP
    content = obj("questContent", [*placed(tl((SCREEN_W - width) // 2, HEADER_H + 16, width, 4 * (QUEST_CELL[1] + GAP),
                                              up=upright, side="middle")),
                                   {"type": "RowLayout", "cellSize": list(QUEST_CELL), "spacing": [GAP, GAP],
                                    "padding": [0, 0], "columns": 3, "portraitColumns": 2,
                                    "portraitCellSize": list(UPRIGHT_QUEST_CELL)}])
    return screen("medalScreen", "QUESTS", [content],
                  balances=[("questMedalText", "currency/medal.png"), ("questCashText", "currency/cash.png"),
                            ("questHealthText", "rewards/health.png")])


# ---- Career record ----------------------------------------------------------------------------

RECORD_ROWS = [("scoreMedalText", "Medals", ""), ("scoreCashText", "Cash", ""),
               ("scoreTotalKillsText", "Enemies killed", ""), ("scoreTotalHeadShotsText", "Headshot kills", ""),
               ("scoreOverallAccuracyText", "Accuracy", "%"), ("scoreLongestShotDistanceText", "Longest shot", "m"),
               ("scoreTotalTimePlayedText", "Time on the front", ""), ("scoreTotalMedalsText", "Medals earned", "")]


def record_screen():
    cards = []
    for i, (field, caption, unit) in enumerate(RECORD_ROWS):
        column, row = i % 2, i // 2
        upright = ((PORTRAIT_W - 540) // 2, 112 + i * 124, 540, 100)
        cards.append(image(field + "Row", tl(80 + column * 580, 130 + row * 120, 540, 100, up=upright, side="middle"), CARD,
                           "ui/panel.png",
                           raycast=False, children=[
                               label("Caption", tl(24, 0, 280, 100), caption, 28, DIM, "MiddleLeft"),
                               label(field, tl(300, 0, 180, 100), "0", 40, TEXT, "MiddleRight"),
                               label("Unit", tl(484, 0, 44, 100), unit, 28, DIM, "MiddleLeft")]))
    return screen("scoreScreen", "SERVICE RECORD", cards)


# ---- Armory (the shop) ------------------------------------------------------------------------

SHOP_CELL = (248, 120)
SHOP_ROWS = 4
DETAIL_X = 816
DETAIL_W = 424
GUN_Y = 126  # the centre of the weapon on its stand, in the detail card
# Upright: the detail card across the top, the weapons under it in two columns of wider cells.
# Upright the detail card takes the six stat rows under the weapon, and the five rows of weapons
# below it share what height is left.
UPRIGHT_SHOP_CELL = (336, 84)
UPRIGHT_DETAIL = (16, PORTRAIT_HEADER_H + 8, PORTRAIT_W - 32, 492)
UPRIGHT_GUN_X = UPRIGHT_DETAIL[2] / 2
UPRIGHT_GUN_Y = 124


def inventory_template():
    w, h = SHOP_CELL
    uw, uh = UPRIGHT_SHOP_CELL
    return obj("inventoryRef", [tl(0, 0, w, h)], [
        button("Inventory", stretch(), None, [], CARD, picture="ui/panel.png", extra_children=[
            # The weapon's picture keeps its own size, 256 x 128.
            image("ItemIcon", centred(w / 2, h / 2 + 4, 256, 128, up=(uw / 2, uh / 2 + 4, 256, 128)), WHITE,
                  raycast=False),
            obj("Title", placed(tl(10, 4, w - 20, 32, up=(10, 2, uw - 20, 32))),
                [label("Text", stretch(), "", SMALLEST_TEXT, TEXT, "MiddleLeft")]),
            obj("BuyInfo", placed(tl(w - 120, h - 38, 112, 32, up=(uw - 120, uh - 36, 112, 32))), [
                icon("CashImage", tl(0, 2, 28, 28), "currency/cash.png", active=False),
                icon("MedalImage", tl(0, 2, 28, 28), "currency/medal.png", active=False),
                label("AmountText", tl(32, 0, 80, 32), "0", SMALLEST_TEXT, ACCENT, "MiddleLeft")]),
            obj("SelectInfo", placed(tl(w - 124, h - 38, 116, 32, up=(uw - 124, uh - 36, 116, 32))),
                [label("InfoText", stretch(), "", SMALLEST_TEXT, GREEN, "MiddleRight")], active=False),
        ]),
    ])


STAT_STEP = 32
# Each row's label, the field it fills and its bar, in the shop's order.
STATS = [("accuracy", "accImage"), ("fireRate", "fireImage"), ("reloadTime", "reloadImage"), ("magazine", "magaImage"),
         ("damage", "damageImage"), ("range", "rangeImage")]
STATS_H = len(STATS) * STAT_STEP


STAT_W, UPRIGHT_STAT_W = 244, 354


def stat_row(name, bar_name, y):
    return obj(name + "Row", placed(tl(0, y, STAT_W, STAT_STEP, up=(0, y, UPRIGHT_STAT_W, STAT_STEP))), [
        label(name, tl(0, 0, STAT_W, 25, up=(0, 0, UPRIGHT_STAT_W, 25)), "", SMALLEST_TEXT, DIM, "MiddleLeft"),
        image(bar_name + "Back", tl(0, 25, STAT_W, 6, up=(0, 25, UPRIGHT_STAT_W, 6)), WHITE, "ui/bar_back.png", raycast=False, children=[
            image(bar_name, stretch(), WHITE, "ui/bar_fill.png", filled=True, raycast=False)]),
    ])


def inventory_screen():
    rows = SHOP_ROWS * SHOP_CELL[1] + (SHOP_ROWS - 1) * GAP
    dx, dy, dw, dh = UPRIGHT_DETAIL
    uw, uh = UPRIGHT_SHOP_CELL
    upright_rows = (dx, dy + dh + GAP, 2 * uw + GAP, PORTRAIT_CLEAR_BOTTOM - (dy + dh + GAP))
    top = HEADER_H + 12
    content = obj("inventoryContent", [*placed(tl(24, top, 3 * SHOP_CELL[0] + 2 * GAP, rows, up=upright_rows)),
                                       {"type": "RowLayout", "cellSize": list(SHOP_CELL), "spacing": [GAP, GAP],
                                        "padding": [0, 0], "columns": 3, "portraitColumns": 2,
                                        "portraitCellSize": list(UPRIGHT_SHOP_CELL)}])
    # Sideways the card holds, from the top: the weapon between its arrows, its stats with the
    # buy or equip button and the price beside them, and its description. Upright it has two columns under the
    # weapon, its stats on the left and its price with the buy or equip button on the right, and
    # the description across the card under them.
    side_x, side_w = 400, dw - 400 - 16
    gy, ugy = GUN_Y, UPRIGHT_GUN_Y
    action = (STAT_W + 32, 240, DETAIL_W - STAT_W - 48, TARGET)
    upright_action = (side_x, 252, side_w, TARGET)
    detail = image("Detail", tl(DETAIL_X, top, DETAIL_W, CLEAR_BOTTOM - top, up=UPRIGHT_DETAIL, side="right"), CARD,
                   raycast=False, children=[
        label("gunHeading", tl(16, 6, DETAIL_W - 32, 38, up=(16, 8, dw - 32, 40)), "", 30, ACCENT, "MiddleLeft"),
        # The stand keeps its picture's own size, 360 x 160.
        image("mainGunImage", centred(DETAIL_W / 2, gy, 360, 160, up=(UPRIGHT_GUN_X, ugy, 360, 160)), WHITE,
              "ui/gun_stand.png", raycast=False),
        menu_button("PreviousButton", tl(8, gy - TARGET / 2, TARGET, TARGET, up=(40, ugy - TARGET / 2, TARGET, TARGET)),
                    "<", "PreviousInventoryWeapon", color=STEEL, size=30, picture="ui/button_round.png"),
        menu_button("NextButton", tl(DETAIL_W - 8 - TARGET, gy - TARGET / 2, TARGET, TARGET,
                                     up=(dw - 40 - TARGET, ugy - TARGET / 2, TARGET, TARGET)),
                    ">", "NextInventoryWeapon", color=STEEL, size=30, picture="ui/button_round.png"),
        label("gunTitle", tl(16, 208, DETAIL_W - 32, 30, up=(16, 206, 370, 32)), "", SMALLEST_TEXT, TEXT,
              "MiddleLeft"),
        obj("Stats", placed(tl(16, 240, STAT_W, STATS_H, up=(16, 244, UPRIGHT_STAT_W, STATS_H))),
            [stat_row(name, bar_name, k * STAT_STEP) for k, (name, bar_name) in enumerate(STATS)]),
        obj("Price", placed(tl(action[0], action[1] + TARGET + 8, action[2], 40, up=(side_x, 206, side_w, 40))), [
            icon("gunPriceCashIcon", tl(0, 4, 32, 32), "currency/cash.png"),
            icon("gunPriceMedalIcon", tl(0, 4, 32, 32), "currency/medal.png", active=False),
            label("gunPriceValue", tl(40, 0, 120, 40), "0", 28, ACCENT, "MiddleLeft")]),
        menu_button("gunBuyButton", tl(*action, up=upright_action), "BUY", "ItemBuyFromInventory", size=26),
        menu_button("gunUseButton", tl(*action, up=upright_action), "EQUIP", "ItemUseFromInventory", color=GREEN,
                    size=26),
        image("gunTypeInfo", tl(*action, up=upright_action), CARD, "ui/button_secondary.png", raycast=False, children=[
            label("Caption", tl(0, 8, action[2], 30, up=(0, 8, side_w, 30)), "EQUIPPED", SMALLEST_TEXT, DIM),
            label("Text", tl(0, 40, action[2], 36, up=(0, 40, side_w, 36)), "", SMALLEST_TEXT, GREEN)], active=False),
        label("gunDescription", tl(16, 248 + STATS_H, DETAIL_W - 32, CLEAR_BOTTOM - top - 248 - STATS_H - 4,
                                   up=(16, 248 + STATS_H, dw - 32, dh - 252 - STATS_H)), "", SMALLEST_TEXT, DIM,
              "UpperLeft"),
    ])
    # Left from the main menu, the way back leads to the main menu; from the campaign screen,
    # back to the campaign.
    return screen("inventoryScreen", "ARMORY", [content, detail], back=("GoToStoryAndLevelScreen", None),
                  balances=[("invMedalText", "currency/medal.png"), ("invCashText", "currency/cash.png"),
                            ("invHealthText", "rewards/health.png"), ("invGernadeText", "rewards/grenade.png"),
                            ("invArmorText", "ARMOR")])


def gun_display(weapons):
    """The weapon display over the armory's detail card: one model per item, shown one at a time."""
    dx, dy, dw, _ = UPRIGHT_DETAIL
    models = [icon(f"gun3dmodel{n}", centred(DETAIL_W / 2, GUN_Y, 256, 128, up=(UPRIGHT_GUN_X, UPRIGHT_GUN_Y, 256, 128)),
                   weapon["inventorySprite"], active=False)
              for n, weapon in enumerate(weapons)]
    return obj("guns", placed(tl(DETAIL_X, HEADER_H + 12, DETAIL_W, 260, up=(dx, dy, dw, 260), side="right")), models,
               active=False)


# ---- Campaign (story and level) ---------------------------------------------------------------

LEVEL_ROW_H = TARGET
LEVEL_ROW_GAP = GAP
MARK = 56  # the open, chosen and locked marks at the end of a level row
ROW_STAR = 20


def story_template():
    return obj("storyRef", [tl(0, 0, 300, TARGET)], [
        button("StoryBtn", stretch(), None, [], WHITE, extra_children=[label("Text", stretch(), "", 24, WHITE)]),
    ])


# The level rows stand in two columns, sideways beside the chosen level and upright under it.
LEVEL_ROW_W = 268
UPRIGHT_LEVEL_ROW_W = 336


def level_place(j, width):
    return ((j % 2) * (width + LEVEL_ROW_GAP), (j // 2) * (LEVEL_ROW_H + LEVEL_ROW_GAP), width, LEVEL_ROW_H)


def level_row(j):
    name = str(j)
    handler = [binding("GameStoryAndLevel", "GameStoryAndLevel.LevelButtonClicked")]
    at_end = lambda width: (width - 16 - MARK, (LEVEL_ROW_H - MARK) / 2, MARK, MARK)
    mark = tl(*at_end(LEVEL_ROW_W), up=at_end(UPRIGHT_LEVEL_ROW_W))
    return obj(name, placed(tl(*level_place(j, LEVEL_ROW_W), up=level_place(j, UPRIGHT_LEVEL_ROW_W))), [
        button(name, stretch(), None, handler, CARD, picture="ui/panel.png", extra_children=[
            label("Caption", tl(20, 0, 90, LEVEL_ROW_H), "LEVEL", SMALLEST_TEXT, DIM, "MiddleLeft"),
            label("LevelTitle", tl(112, 0, 80, LEVEL_ROW_H, up=(112, 0, 140, LEVEL_ROW_H)), "", 30, TEXT,
                  "MiddleLeft"),
            # The best stars the level earned, under its number; the filler dims the rest.
            obj("Stars", [tl(20, 58, 3 * ROW_STAR + 2 * 4, ROW_STAR)], [
                icon(f"star{i}", tl(i * (ROW_STAR + 4), 0, ROW_STAR, ROW_STAR), "currency/star.png")
                for i in range(3)]),
            icon("LevelImage", mark, "ui/level_open.png"),
            icon("Selected", mark, "ui/selected.png", active=False),
            icon("LockIcon", mark, "ui/lock.png", active=False),
        ]),
    ])


def story_screen(stories):
    levels = max(len(story["allLevelInformation"]) for story in stories)
    # Sideways the story tabs stand in the header, the level rows on the left, the chosen
    # level's picture, briefing and the play and loadout buttons on the right. Upright, from the
    # top: the story tabs, the chosen level's picture with its briefing beside it, its level
    # rows, and lowest, under the thumbs, the play and loadout buttons. A tab's caption breaks
    # onto a second line rather than shrinking.
    count = len(stories)
    tab_w = 250
    upright_tab_w = (PORTRAIT_W - 32 - (count - 1) * GAP) // count
    tabs = []
    for i, story in enumerate(stories):
        tabs.append(button(str(i), tl(i * (tab_w + GAP), 0, tab_w, TARGET,
                                      up=(i * (upright_tab_w + GAP), 0, upright_tab_w, TARGET)),
                           story["storyName"].upper(), [
            binding("GameStoryAndLevel", "GameStoryAndLevel.StoryButtonClicked"),
            binding("UpdateUI", "UpdateUI.GameStoryAndLevleScreenUI"),
            binding(CANVAS + "/storyAndLevelScreen/StorySelector", "StorySelector.ShowChosenStory"),
        ], WHITE, WHITE, SMALLEST_TEXT, picture=story["stroryImage"], interactable=story["stroySatuts"]))
    tabs_w = count * tab_w + (count - 1) * GAP
    upright_tabs = (16, HEADER_H + 12, PORTRAIT_W - 32, TARGET)
    selector = obj("StorySelector", [*placed(tl(SCREEN_W - 16 - tabs_w, 8, tabs_w, TARGET, up=upright_tabs,
                                                side="right")),
                                     {"type": "StorySelector"}], tabs)
    lines = (levels + 1) // 2
    rows_height = lines * (LEVEL_ROW_H + LEVEL_ROW_GAP) - LEVEL_ROW_GAP
    rows_width, upright_rows_width = 2 * LEVEL_ROW_W + LEVEL_ROW_GAP, 2 * UPRIGHT_LEVEL_ROW_W + LEVEL_ROW_GAP
    upright_buttons_y = PORTRAIT_CLEAR_BOTTOM - TARGET
    upright_rows_y = upright_buttons_y - GAP - rows_height
    top = HEADER_H + 16
    rows = obj("levelContent", placed(tl(32, top, rows_width, rows_height,
                                         up=((PORTRAIT_W - upright_rows_width) // 2, upright_rows_y, upright_rows_width,
                                             rows_height))),
               [level_row(j) for j in range(levels)])
    # The rows the story component builds, kept hidden; the selector above stands in for them.
    story_rows = obj("storyContent", placed(tl(32, 8, 960, TARGET, up=upright_tabs)))
    # The chosen level's picture keeps its own size (640 x 360), its name and briefing under it.
    picture_top = upright_tabs[1] + TARGET + GAP
    detail_x = 600
    detail = [
        image("levelImage", tl(detail_x, top, 640, 360, up=(40, picture_top, 640, 360), side="right"), WHITE,
              raycast=False),
        label("levelName", tl(detail_x, top + 368, 640, 40, up=(40, picture_top + 368, 640, 40), side="right"), "",
              32, ACCENT, "MiddleLeft"),
        label("levelDescription", tl(detail_x, top + 412, 640, CLEAR_BOTTOM - top - 412,
                                     up=(40, picture_top + 412, 640, upright_rows_y - 8 - picture_top - 412),
                                     side="right"), "", SMALLEST_TEXT, DIM, "UpperLeft"),
    ]
    # The play and loadout buttons sit under the level rows.
    buttons_y = top + rows_height + GAP
    play = menu_button("levelPlayButton", tl(32, buttons_y, LEVEL_ROW_W, TARGET,
                                             up=(32, upright_buttons_y, 400, TARGET)), "PLAY", "GamePlayButtonClicked",
                       size=36)
    loadout = menu_button("LoadoutButton", tl(32 + LEVEL_ROW_W + LEVEL_ROW_GAP, buttons_y, LEVEL_ROW_W, TARGET,
                                              up=(448, upright_buttons_y, 240, TARGET)),
                          "LOADOUT", "GoToInventoryScreen", 0, STEEL, 26, "ui/button_secondary.png")
    return screen("storyAndLevelScreen", "CAMPAIGN", [story_rows, selector, rows, *detail, play, loadout])


# ---- Settings, exit, loading and pop-ups ------------------------------------------------------

SETTING_PAIRS = [("SOUND", "soundOn", "soundOff", "Sound", "ON", "OFF"),
                 ("MUSIC", "musicOn", "musicOff", "Music", "ON", "OFF"),
                 ("GRAPHICS", "graphicHigh", "graphicLow", "Graphic", "HIGH", "LOW"),
                 ("AUTO FIRE", "autoFireOn", "autoFireOff", "AutoFire", "ON", "OFF")]


SETTING_ROW = (800, TARGET + 8)
SETTING_STEP = SETTING_ROW[1] + 8
UPRIGHT_SETTING_ROW = (PORTRAIT_W - 32, 160)
UPRIGHT_SETTING_STEP = 196


def slider(name, layout, value, handler):
    """A slider whose grab area is as tall as a button, over a thin track drawn under it: the
    track, then the slider, whose own drawing is its fill and handle."""
    track = obj(name + "Track", placed(layout), [
        image("Track", rect((0, 0.5), (1, 0.5), size=(0, 28)), WHITE, "ui/bar_back.png", raycast=False)])
    return [track, obj(name, [*placed(layout), {"type": "Image", "color": [1, 1, 1, 0]},
                              {"type": "Slider", "minValue": 0, "maxValue": 1, "value": value,
                               "onValueChanged": [binding(MENU, handler)]}])]


def settings_screen():
    # Each setting takes a row with its two buttons, the aim slider last; upright the rows run
    # across the screen with bigger buttons.
    w, h = SETTING_ROW
    uw, uh = UPRIGHT_SETTING_ROW
    button_y, upright_button_y = (h - TARGET) / 2, (uh - TARGET) / 2
    rows = []
    for i, (caption, on, off, handler, on_text, off_text) in enumerate(SETTING_PAIRS):
        on_method = handler + ("High" if on_text == "HIGH" else "On") + "ButtonClicked"
        off_method = handler + ("Low" if off_text == "LOW" else "Off") + "ButtonClicked"
        upright = (16, 112 + i * UPRIGHT_SETTING_STEP, uw, uh)
        rows.append(image(caption.replace(" ", "") + "Row", tl(240, 112 + i * SETTING_STEP, w, h, up=upright,
                                                               side="middle"), CARD,
                          "ui/panel.png", raycast=False, children=[
                              label("Caption", tl(28, 0, 300, h, up=(24, 0, 260, uh)), caption, 30, TEXT,
                                    "MiddleLeft"),
                              menu_button(on, tl(420, button_y, 172, TARGET, up=(292, upright_button_y, 180, TARGET)),
                                          on_text, on_method, color=WHITE, size=SMALLEST_TEXT, text_color=DARK),
                              menu_button(off, tl(608, button_y, 172, TARGET, up=(488, upright_button_y, 180, TARGET)),
                                          off_text, off_method, color=WHITE, size=SMALLEST_TEXT, text_color=DARK)]))
    aim_y = 112 + len(SETTING_PAIRS) * SETTING_STEP
    upright_aim = (16, 112 + len(SETTING_PAIRS) * UPRIGHT_SETTING_STEP, uw, uh)
    aim = image("AimRow", tl(240, aim_y, w, h, up=upright_aim, side="middle"), CARD, "ui/panel.png", raycast=False,
                children=[
        label("Caption", tl(28, 0, 360, h, up=(24, 0, 260, uh)), "AIM SENSITIVITY", 30, TEXT, "MiddleLeft"),
        *slider("aimSensitivity", tl(420, button_y, 360, TARGET, up=(292, upright_button_y, 376, TARGET)), 0.5,
                "Menu.AIMSensitivityButtonClicked"),
    ])
    return screen("settingScreen", "SETTINGS", [*rows, aim])


# Upright a pop-up's panel fills most of the screen, its buttons stacked at the bottom.
UPRIGHT_DIALOG = (PORTRAIT_W - 48, 640)


def upright_dialog_button(from_bottom):
    """The place of a pop-up's button upright: from_bottom 0 is the lowest, nearest the thumb."""
    w, h = UPRIGHT_DIALOG
    return (40, h - 40 - 100 - from_bottom * 124, w - 80, 100)


def dialog(name, title, message, buttons, active=False):
    """A pop-up over whatever is showing: its backdrop covers the screen and takes every tap."""
    w, h = UPRIGHT_DIALOG
    return image(name, stretch(), BACKDROP, children=[
        image("Panel", centred(640, 360, 640, 360, up=(PORTRAIT_W / 2, (PORTRAIT_CLEAR_BOTTOM + 12) / 2, w, h),
                               side="middle"), CARD,
              "ui/panel.png", children=[
                  label("Title", tl(0, 24, 640, 60, up=(0, 40, w, 64)), title, 40, ACCENT),
                  label("Message", tl(40, 96, 560, 110, up=(40, 130, w - 80, 160)), message, 26, TEXT),
                  *buttons]),
    ], active=active)


def exit_screen():
    # Staying is the answer nearest the thumb.
    return dialog("exitScreen", "LEAVE ASHFRONT?", "Your progress is saved. Come back soon, soldier.", [
        menu_button("YesButton", tl(100, 252, 200, TARGET, up=upright_dialog_button(1)), "YES", "_Yes_ExitGame",
                    color=(0.7, 0.2, 0.18, 1)),
        menu_button("NoButton", tl(340, 252, 200, TARGET, up=upright_dialog_button(0)), "NO", "_No_ExitGame", color=GREEN),
    ])


def popups():
    ok = lambda: [menu_button("OkButton", tl(220, 252, 200, TARGET, up=upright_dialog_button(0)), "OK",
                              "BackFromPopUpScreen")]
    return [dialog("popUpSuccessfulScreen", "PURCHASE COMPLETE", "The weapon is yours and ready for your next mission.", ok()),
            dialog("popUpFaildScreen", "NOT ENOUGH FUNDS", "Complete missions and quests to earn more.", ok())]


def loading_panel():
    middle = PORTRAIT_W / 2, PORTRAIT_H / 2
    return image("loadingScreen", stretch(), (0.03, 0.03, 0.04, 1), children=[
        label("Caption", centred(640, 300, 600, 60, up=(middle[0], middle[1] - 60, 600, 60), side="middle"), "LOADING",
              44, ACCENT),
        image("LoadingBar", centred(640, 360, 640, 24, up=(middle[0], middle[1], 600, 24), side="middle"), WHITE,
              "ui/bar_back.png",
              children=[image("loadingTopImage", stretch(2), WHITE, "ui/progress_fill.png", filled=True,
                              raycast=False)]),
        label("loadingScreenProgress", centred(640, 410, 200, 40, up=(middle[0], middle[1] + 50, 200, 40), side="middle"),
              "0 %", 28,
              TEXT),
    ], active=False)


# ---- The scenes -------------------------------------------------------------------------------

def screen_fields(weapon_count):
    """The fields of UpdateUI, grouped by the screen that one filler writes."""
    menu = f"{CANVAS}/menuScreen"
    quests = f"{CANVAS}/medalScreen"
    score = f"{CANVAS}/scoreScreen"
    shop = f"{CANVAS}/inventoryScreen"
    detail = f"{shop}/Detail"
    stories = f"{CANVAS}/storyAndLevelScreen"
    settings = f"{CANVAS}/settingScreen"
    groups = {
        "menu": {
            "menuMedalText": f"{menu}/Header/MedalChip/menuMedalText",
            "menuCashText": f"{menu}/Header/CashChip/menuCashText",
            "menuStarsText": f"{menu}/Header/StarChip/menuStarsText",
            "menuClaimReward": f"{menu}/QuestsButton/menuClaimReward",
            "menuClaimRewardText": f"{menu}/QuestsButton/menuClaimReward/menuClaimRewardText",
        },
        "quests": {"questContent": f"{quests}/questContent", "questRef": f"{TEMPLATES}/questRef"},
        "score": {},
        "shop": {
            "inventoryContent": f"{shop}/inventoryContent", "inventoryRef": f"{TEMPLATES}/inventoryRef",
            "gun3dmodel": [f"{CANVAS}/guns/gun3dmodel{n}" for n in range(weapon_count)],
            "mainGunImage": f"{detail}/mainGunImage", "gunHeading": f"{detail}/gunHeading",
            "gunDescription": f"{detail}/gunDescription", "gunTitle": f"{detail}/gunTitle",
            "gunPriceCashIcon": f"{detail}/Price/gunPriceCashIcon",
            "gunPriceMedalIcon": f"{detail}/Price/gunPriceMedalIcon",
            "gunPriceValue": f"{detail}/Price/gunPriceValue", "gunBuyButton": f"{detail}/gunBuyButton",
            "gunUseButton": f"{detail}/gunUseButton", "gunTypeInfo": f"{detail}/gunTypeInfo",
        },
        "stories": {
            "storyContent": f"{stories}/storyContent", "storyRef": f"{TEMPLATES}/storyRef",
            "buttonActiveColor": STORY_ACTIVE, "buttonDeactiveColor": STORY_INACTIVE,
            "levelContent": f"{stories}/levelContent", "levelName": f"{stories}/levelName",
            "levelDescription": f"{stories}/levelDescription", "levelImage": f"{stories}/levelImage",
            "levelPlayButton": f"{stories}/levelPlayButton",
        },
        "settings": {"aimSensitivity": f"{settings}/AimRow/aimSensitivity"},
    }
    for field in ["questMedalText", "questCashText", "questHealthText"]:
        groups["quests"][field] = f"{quests}/Header/{field}Chip/{field}"
    for field in ["invMedalText", "invCashText", "invHealthText", "invGernadeText", "invArmorText"]:
        groups["shop"][field] = f"{shop}/Header/{field}Chip/{field}"
    for field, _, _ in RECORD_ROWS:
        groups["score"][field] = f"{score}/{field}Row/{field}"
    for stat, bar in STATS:
        groups["shop"][stat] = f"{detail}/Stats/{stat}Row/{stat}"
        groups["shop"][bar] = f"{detail}/Stats/{stat}Row/{bar}Back/{bar}"
    for caption, on, off, *_ in SETTING_PAIRS:
        row = f"{settings}/{caption.replace(' ', '')}Row"
        groups["settings"][on] = f"{row}/{on}"
        groups["settings"][off] = f"{row}/{off}"
    return groups


PANELS = ["menuScreen", "medalScreen", "scoreScreen", "inventoryScreen", "storyAndLevelScreen", "settingScreen",
          "loadingScreen", "exitScreen", "popUpSuccessfulScreen", "popUpFaildScreen", "guns"]


def menu_controller(stand_in=None):
    """The menu controller; a test scene without some panel points it at stand_in instead."""
    fields = {name: f"{CANVAS}/{name}" for name in PANELS}
    if stand_in:
        fields.update(stand_in)
    fields["loadingTopImage"] = f"{CANVAS}/loadingScreen/LoadingBar/loadingTopImage"
    fields["loadingScreenProgress"] = f"{CANVAS}/loadingScreen/loadingScreenProgress"
    return obj(MENU, [dict({"type": "Menu"}, **fields)])


def screen_filler(groups):
    fields = {"type": "UpdateUI"}
    for group in groups.values():
        fields.update(group)
    return obj("UpdateUI", [fields])


def templates():
    # The templates stay active so that their clones are; their holder keeps them out of sight.
    return obj("Templates", [stretch()], [story_template(), inventory_template(), quest_template()], active=False)


def campaign_components():
    return [obj("GameStoryAndLevel", [{"type": "GameStoryAndLevel"}]),
            obj("GameInventory", [{"type": "GameInventory", "allInventoryInformation": {"$content": "weapons.json"}}]),
            obj("GameQuests", [{"type": "GameQuests", "allQuestsInformation": {"$content": "quests.json"}}])]


def menu_scene(stories, weapons):
    ui = canvas(CANVAS, portrait=(PORTRAIT_W, PORTRAIT_H), children=[
        image("Background", stretch(), WHITE, "ui/menu_background.png", raycast=False),
        main_menu(), quests_screen(), record_screen(), inventory_screen(), gun_display(weapons), story_screen(stories),
        settings_screen(), exit_screen(), loading_panel(), *popups(), templates(),
    ])
    return [menu_controller(), screen_filler(screen_fields(len(weapons))), *campaign_components(), ui]


def loading_scene():
    return [
        obj("Loading", [{"type": "Loading", "waitForSecond": 1.0}]),
        canvas("LoadingCanvas", portrait=(PORTRAIT_W, PORTRAIT_H), children=[
            image("Background", stretch(), WHITE, "ui/menu_background.png", raycast=False),
            label("Title", centred(640, 250, 900, 110, up=(360, 420, 680, 110), side="middle"), "ASHFRONT", 96, ACCENT),
            label("Caption", centred(640, 400, 700, 50, up=(360, 620, 680, 50), side="middle"), "Briefing the squad...",
                  30, TEXT),
            label("Tip", centred(640, 620, 1000, 40, up=(360, 1040, 680, 80), side="middle"),
                  "Headshots pay a bonus and count towards your quests.", 24, DIM),
        ]),
    ]


def main():
    content = ASSETS / "content"
    stories = json.loads((content / "stories.json").read_text(encoding="utf-8"))
    weapons = json.loads((content / "weapons.json").read_text(encoding="utf-8"))
    write(ASSETS / "scenes" / "Loading.json", loading_scene())
    write(ASSETS / "scenes" / "Menu.json", menu_scene(stories, weapons))


if __name__ == "__main__":
    main()
