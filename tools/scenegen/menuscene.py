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
# The header of a screen held upright: the back button and title, the balances under them.
PORTRAIT_HEADER_H = 136


def tl(x, y, w, h, up=None):
    """A rectangle placed by its top-left corner, x right and y down from the parent's top left;
    up, as (x, y, w, h) in the same terms, is its place on a screen held upright."""
    landscape = rect((0, 1), pivot=(0, 1), position=(x, -y), size=(w, h))
    return both(landscape, tl(*up)) if up else landscape


def centred(x, y, w, h, up=None):
    """A rectangle placed by its centre, x right and y down from the parent's top left; up as for tl."""
    landscape = rect((0, 1), pivot=(0.5, 0.5), position=(x, -y), size=(w, h))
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
        header_children.append(menu_button("BackButton", tl(16, 12, 72, 60), "<", back[0], back[1], STEEL, 36,
                                           "ui/button_round.png"))
    header_children.append(label("Title", tl(104, 10, 520, 64, up=(104, 10, 600, 64)), title, 40, ACCENT, "MiddleLeft"))
    # Upright, the balance chips share the header's second line.
    chips = len(balances)
    upright_chip_w = (PORTRAIT_W - 32 - (chips - 1) * 8) // chips if chips else 0
    x = SCREEN_W - 16
    for i, (field, marker) in reversed(list(enumerate(balances))):
        x -= 170
        upright_x = 16 + i * (upright_chip_w + 8)
        # A chip is marked by its currency's icon, or by a word where there is no icon.
        mark = (icon("Icon", tl(6, 6, 40, 40), marker) if marker.endswith(".png")
                else label("Icon", tl(4, 0, 60, 52), marker, 16, DIM))
        width = 40 if marker.endswith(".png") else 60
        header_children.append(obj(field + "Chip", [*placed(tl(x, 16, 160, 52, up=(upright_x, 78, upright_chip_w, 52))),
                                                    {"type": "Image", "color": list(CARD), "raycastTarget": False}], [
            mark, label(field, tl(12 + width, 0, 144 - width, 52, up=(12 + width, 0, upright_chip_w - 16 - width, 52)),
                        "0", 28, TEXT, "MiddleLeft"),
        ]))
    upright_header_h = PORTRAIT_HEADER_H if chips else 84
    return image(name, stretch(), PANEL, children=[
        image("Header", tl(0, 0, SCREEN_W, 84, up=(0, 0, PORTRAIT_W, upright_header_h)), HEADER,
              children=header_children),
        *children], active=False)


# ---- Main menu --------------------------------------------------------------------------------

def main_menu():
    # Upright: the title and settings on the header's first line, the balances on its second;
    # the supplies, the featured games and the props next; then, under the thumbs, the menu's
    # tiles and lowest of all the play button.
    chip = {"type": "Image", "color": list(CARD), "raycastTarget": False}
    header = image("Header", tl(0, 0, SCREEN_W, 96, up=(0, 0, PORTRAIT_W, 168)), HEADER, children=[
        label("GameTitle", tl(28, 10, 420, 76, up=(24, 8, 500, 76)), "ASHFRONT", 56, ACCENT, "MiddleLeft"),
        obj("MedalChip", [*placed(tl(600, 20, 170, 56, up=(16, 100, 200, 56))), chip], [
            icon("Icon", tl(6, 6, 44, 44), "currency/medal.png"),
            label("menuMedalText", tl(56, 0, 110, 56, up=(56, 0, 140, 56)), "0", 30, TEXT, "MiddleLeft")]),
        obj("CashChip", [*placed(tl(784, 20, 200, 56, up=(228, 100, 250, 56))), chip], [
            icon("Icon", tl(6, 6, 44, 44), "currency/cash.png"),
            label("menuCashText", tl(56, 0, 140, 56, up=(56, 0, 190, 56)), "0", 30, TEXT, "MiddleLeft")]),
        obj("StarChip", [*placed(tl(998, 20, 180, 56, up=(490, 100, 214, 56))), chip], [
            icon("Icon", tl(6, 6, 44, 44), "currency/star.png"),
            label("menuStarsText", tl(56, 0, 120, 56, up=(56, 0, 154, 56)), "0/105 ", 30, TEXT, "MiddleLeft")]),
        menu_button("SettingsButton", tl(1192, 16, 64, 64, up=(640, 16, 64, 64)), "SET", "GoToSettingScreen",
                    color=STEEL, size=20, picture="ui/button_round.png"),
    ])
    badge = image("menuClaimReward", tl(236, -14, 48, 48, up=(300, -14, 48, 48)), WHITE, "ui/badge.png",
                  raycast=False, active=False, children=[label("menuClaimRewardText", stretch(), "0", 24, WHITE)])
    tiles = [
        menu_button("PlayButton", tl(40, 140, 520, 150, up=(32, 952, 656, 196)), "PLAY", "GoToStoryAndLevelScreen",
                    size=64),
        menu_button("ShopButton", tl(40, 310, 250, 110, up=(32, 696, 320, 112)), "ARMORY", "GoToInventoryScreen", 1,
                    STEEL, 32, "ui/button_secondary.png"),
        menu_button("QuestsButton", tl(310, 310, 250, 110, up=(368, 696, 320, 112)), "QUESTS", "GoToMedalScreen",
                    None, STEEL, 32, "ui/button_secondary.png", [badge]),
        menu_button("RecordsButton", tl(40, 440, 250, 110, up=(32, 824, 320, 112)), "RECORDS", "GoToScoreScreen",
                    None, STEEL, 32, "ui/button_secondary.png"),
        menu_button("SettingButton", tl(310, 440, 250, 110, up=(368, 824, 320, 112)), "SETTINGS",
                    "GoToSettingScreen", None, STEEL, 32, "ui/button_secondary.png"),
    ]
    offers = image("Offers", tl(900, 140, 340, 300, up=(32, 184, 656, 180)), CARD, raycast=False, children=[
        label("Caption", tl(0, 8, 340, 44, up=(0, 6, 656, 44)), "FREE SUPPLIES", 28, ACCENT),
        menu_button("FreeCashButton", tl(20, 64, 300, 100, up=(16, 62, 304, 100)), "FREE CASH",
                    "ShowRewardedVideCash", color=GREEN, size=28,
                    extra_children=[icon("Icon", tl(12, 26, 48, 48), "currency/cash.png"),
                                    label("Amount", tl(210, 60, 84, 36), "+25", 24, WHITE, "MiddleRight")]),
        menu_button("FreeMedalsButton", tl(20, 180, 300, 100, up=(336, 62, 304, 100)), "FREE MEDALS",
                    "ShowRewardedVideMedal", color=GREEN, size=28,
                    extra_children=[icon("Icon", tl(12, 26, 48, 48), "currency/medal.png"),
                                    label("Amount", tl(210, 60, 84, 36), "+3", 24, WHITE, "MiddleRight")]),
    ])
    link_w = (PORTRAIT_W - 32 - 3 * 12) // 4
    upright_link = lambda i: (16 + i * (link_w + 12), 612, link_w, 60)
    links = [
        menu_button("RateButton", tl(40, 578, 170, 56, up=upright_link(0)), "RATE US", "RateUs", color=STEEL, size=22,
                    picture="ui/button_secondary.png"),
        menu_button("MoreGamesButton", tl(224, 578, 190, 56, up=upright_link(1)), "MORE GAMES", "MoreGames",
                    color=STEEL, size=22, picture="ui/button_secondary.png"),
        menu_button("PrivacyButton", tl(428, 578, 170, 56, up=upright_link(2)), "PRIVACY", "PrivacyPolicy",
                    color=STEEL, size=22, picture="ui/button_secondary.png"),
        menu_button("ExitButton", tl(1090, 578, 150, 56, up=upright_link(3)), "EXIT", "GoToExitScreen",
                    color=(0.7, 0.2, 0.18, 1), size=22, picture="ui/button_secondary.png"),
    ]
    # Props with a motion of their own: the unit's badge swinging, a compass tilting with the
    # steering and a medal spinning. None of them reads as a status or takes a tap. Upright they
    # stand in a row beside the featured games.
    props = obj("Decorations", placed(tl(600, 140, 280, 420, up=(384, 376, 320, 224))), [
        icon("SwingingEmblem", centred(140, 90, 160, 160, up=(86, 112, 150, 150)), "ui/unit_badge.png"),
        icon("TiltingCompass", centred(70, 300, 112, 112, up=(226, 62, 96, 96)), "ui/compass.png"),
        icon("SpinningMedal", centred(210, 300, 96, 96, up=(226, 170, 84, 84)), "rewards/medal.png"),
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
    the holder shows one of its children at random and the advert buttons must stay in view."""
    holder = CANVAS + "/menuScreen/MoreGamesPanel/MoreGamesIcons"
    icons = [button(f"appIcon_{slot}", stretch(), None, [binding(holder, "MoreGames.GoToGameStore", slot)], WHITE)
             for slot in (1, 2, 3)]
    return obj("MoreGamesPanel", placed(tl(900, 456, 340, 104, up=(32, 440, 340, 104))), [
        obj("MoreGamesIcons", [tl(0, 0, 104, 104), {"type": "MoreGames"}], icons),
        button("ShowAdButton", tl(116, 0, 224, 46), "FEATURED GAME", [binding(holder, "MoreGames.ShowAd")], STEEL,
               TEXT, 20, picture="ui/button_secondary.png"),
        button("CloseAdButton", tl(116, 58, 224, 46), "HIDE FEATURED", [binding(holder, "MoreGames.CloseAd")], STEEL,
               TEXT, 20, picture="ui/button_secondary.png"),
    ])


# ---- Quests -----------------------------------------------------------------------------------

QUEST_CELL = (596, 76)


def quest_template():
    w, h = QUEST_CELL
    return obj("questRef", [tl(0, 0, w, h)], [
        image("BG", stretch(), CARD, "ui/panel.png", raycast=False, children=[
            label("QuestDescription", tl(20, 6, 340, 64), "", 24, TEXT, "MiddleLeft"),
            icon("MedalIcon", tl(372, 18, 40, 40), "rewards/medal.png", active=False),
            icon("GrenadeIcon", tl(372, 18, 40, 40), "rewards/grenade.png", active=False),
            icon("HealthIcon", tl(372, 18, 40, 40), "rewards/health.png", active=False),
            label("MedalReward", tl(416, 18, 40, 40), "0", 24, ACCENT, "MiddleLeft"),
            button("ClaimBtn", tl(462, 14, 122, 48), None, [], GREEN, picture="ui/button.png",
                   extra_children=[label("ClaimBtnText", stretch(), "", 20, WHITE)]),
        ]),
    ])


def quests_screen():
    # Upright the quests stand in one column, from under the header to above the banner.
    upright_top = PORTRAIT_HEADER_H + 8
    upright = ((PORTRAIT_W - QUEST_CELL[0]) // 2, upright_top, QUEST_CELL[0], PORTRAIT_CLEAR_BOTTOM - upright_top)
    content = obj("questContent", [*placed(tl(32, 100, 1216, 560, up=upright)),
                                   {"type": "RowLayout", "cellSize": list(QUEST_CELL), "spacing": [24, 10],
                                    "padding": [0, 0], "columns": 2, "portraitColumns": 1}])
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
        cards.append(image(field + "Row", tl(80 + column * 580, 130 + row * 120, 540, 100, up=upright), CARD,
                           "ui/panel.png",
                           raycast=False, children=[
                               label("Caption", tl(24, 0, 280, 100), caption, 28, DIM, "MiddleLeft"),
                               label(field, tl(300, 0, 180, 100), "0", 40, TEXT, "MiddleRight"),
                               label("Unit", tl(484, 0, 44, 100), unit, 28, DIM, "MiddleLeft")]))
    return screen("scoreScreen", "SERVICE RECORD", cards)


# ---- Armory (the shop) ------------------------------------------------------------------------

SHOP_CELL = (272, 124)
SHOP_ROWS = 4
DETAIL_X = 878
GUN_Y = 124  # the centre of the weapon on its stand, in the detail card
# Upright: the detail card across the top, the weapons under it in two columns of wider cells.
UPRIGHT_SHOP_CELL = (340, 110)
UPRIGHT_DETAIL = (16, PORTRAIT_HEADER_H + 8, PORTRAIT_W - 32, 440)
UPRIGHT_GUN_X = UPRIGHT_DETAIL[2] / 2


def inventory_template():
    w, h = SHOP_CELL
    uw, uh = UPRIGHT_SHOP_CELL
    return obj("inventoryRef", [tl(0, 0, w, h)], [
        button("Inventory", stretch(), None, [], CARD, picture="ui/panel.png", extra_children=[
            image("ItemIcon", centred(w / 2, h / 2 + 2, 240, 120, up=(uw / 2, uh / 2 + 2, 240, 120)), WHITE,
                  raycast=False),
            obj("Title", placed(tl(8, 4, w - 16, 30, up=(8, 4, uw - 16, 30))),
                [label("Text", stretch(), "", 20, TEXT, "MiddleLeft")]),
            obj("BuyInfo", placed(tl(w - 120, h - 38, 112, 32, up=(uw - 120, uh - 38, 112, 32))), [
                icon("CashImage", tl(0, 2, 28, 28), "currency/cash.png", active=False),
                icon("MedalImage", tl(0, 2, 28, 28), "currency/medal.png", active=False),
                label("AmountText", tl(32, 0, 80, 32), "0", 22, ACCENT, "MiddleLeft")]),
            obj("SelectInfo", placed(tl(w - 124, h - 38, 116, 32, up=(uw - 124, uh - 38, 116, 32))),
                [label("InfoText", stretch(), "", 22, GREEN, "MiddleRight")], active=False),
        ]),
    ])


def stat_row(name, bar, y):
    return obj(name + "Row", [tl(0, y, 370, 40)], [
        label(name, tl(0, 0, 370, 22), "", 18, DIM, "MiddleLeft"),
        image(bar + "Back", tl(0, 24, 370, 12), WHITE, "ui/bar_back.png", raycast=False, children=[
            image(bar, stretch(), WHITE, "ui/bar_fill.png", filled=True, raycast=False)]),
    ])


def inventory_screen():
    rows = SHOP_ROWS * SHOP_CELL[1] + (SHOP_ROWS - 1) * 6
    dx, dy, dw, dh = UPRIGHT_DETAIL
    uw, uh = UPRIGHT_SHOP_CELL
    upright_rows = (dx, dy + dh + 8, 2 * uw + 8, PORTRAIT_CLEAR_BOTTOM - (dy + dh + 8))
    content = obj("inventoryContent", [*placed(tl(24, 100, 832, rows, up=upright_rows)),
                                       {"type": "RowLayout", "cellSize": list(SHOP_CELL), "spacing": [8, 6],
                                        "padding": [0, 0], "columns": 3, "portraitColumns": 2,
                                        "portraitCellSize": list(UPRIGHT_SHOP_CELL)}])
    # Upright the card has two columns under the weapon: its stats on the left; its price, the
    # buy or equip button and its description on the right.
    side_x, side_w = 410, dw - 410 - 16
    gun_y = GUN_Y
    detail = image("Detail", tl(DETAIL_X, 96, 386, CLEAR_BOTTOM - 96, up=UPRIGHT_DETAIL), CARD, raycast=False, children=[
        label("gunHeading", tl(16, 8, 354, 40, up=(16, 8, dw - 32, 40)), "", 30, ACCENT, "MiddleLeft"),
        image("mainGunImage", centred(193, GUN_Y, 360, 140, up=(UPRIGHT_GUN_X, gun_y, 360, 140)), WHITE,
              "ui/gun_stand.png", raycast=False),
        menu_button("PreviousButton", tl(4, GUN_Y - 22, 44, 44, up=(40, gun_y - 32, 64, 64)), "<",
                    "PreviousInventoryWeapon", color=STEEL, size=26, picture="ui/button_round.png"),
        menu_button("NextButton", tl(338, GUN_Y - 22, 44, 44, up=(dw - 104, gun_y - 32, 64, 64)), ">",
                    "NextInventoryWeapon", color=STEEL, size=26, picture="ui/button_round.png"),
        label("gunTitle", tl(16, 196, 354, 28, up=(16, 206, 370, 28)), "", 22, TEXT, "MiddleLeft"),
        obj("Stats", placed(tl(8, 228, 370, 166, up=(16, 244, 370, 166))),
            [stat_row("accuracy", "accImage", 0), stat_row("fireRate", "fireImage", 42),
             stat_row("reloadTime", "reloadImage", 84), stat_row("magazine", "magaImage", 126)]),
        obj("Price", placed(tl(16, 400, 200, 40, up=(side_x, 206, side_w, 40))), [
            icon("gunPriceCashIcon", tl(0, 4, 32, 32), "currency/cash.png"),
            icon("gunPriceMedalIcon", tl(0, 4, 32, 32), "currency/medal.png", active=False),
            label("gunPriceValue", tl(40, 0, 160, 40), "0", 28, ACCENT, "MiddleLeft")]),
        menu_button("gunBuyButton", tl(214, 396, 156, 48, up=(side_x, 254, side_w, 64)), "BUY",
                    "ItemBuyFromInventory", size=26),
        menu_button("gunUseButton", tl(214, 396, 156, 48, up=(side_x, 254, side_w, 64)), "EQUIP",
                    "ItemUseFromInventory", color=GREEN, size=26),
        image("gunTypeInfo", tl(214, 396, 156, 48, up=(side_x, 254, side_w, 64)), CARD, "ui/button_secondary.png",
              raycast=False, children=[
                  label("Caption", tl(0, 2, 156, 16, up=(0, 4, side_w, 18)), "EQUIPPED", 14, DIM),
                  label("Text", tl(0, 16, 156, 30, up=(0, 24, side_w, 36)), "", 22, GREEN)], active=False),
        label("gunDescription", tl(16, 452, 354, 86, up=(side_x, 328, side_w, dh - 328 - 8)), "", 18, DIM,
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
    models = [icon(f"gun3dmodel{n}", centred(193, GUN_Y, 256, 128, up=(UPRIGHT_GUN_X, GUN_Y, 256, 128)),
                   weapon["inventorySprite"], active=False)
              for n, weapon in enumerate(weapons)]
    return obj("guns", placed(tl(DETAIL_X, 96, 386, 260, up=(dx, dy, dw, 260))), models, active=False)


# ---- Campaign (story and level) ---------------------------------------------------------------

LEVEL_ROW_H = 68
LEVEL_ROW_GAP = 8
MARK = 56  # the open, chosen and locked marks at the end of a level row


def story_template():
    return obj("storyRef", [tl(0, 0, 300, 64)], [
        button("StoryBtn", stretch(), None, [], WHITE, extra_children=[label("Text", stretch(), "", 24, WHITE)]),
    ])


def level_row(j):
    name = str(j)
    handler = [binding("GameStoryAndLevel", "GameStoryAndLevel.LevelButtonClicked")]
    mark = tl(468, (LEVEL_ROW_H - MARK) / 2, MARK, MARK)
    return obj(name, [tl(0, j * (LEVEL_ROW_H + LEVEL_ROW_GAP), 540, LEVEL_ROW_H)], [
        button(name, stretch(), None, handler, CARD, picture="ui/panel.png", extra_children=[
            label("Caption", tl(24, 0, 100, LEVEL_ROW_H), "LEVEL", 24, DIM, "MiddleLeft"),
            label("LevelTitle", tl(124, 0, 200, LEVEL_ROW_H), "", 30, TEXT, "MiddleLeft"),
            icon("LevelImage", mark, "ui/level_open.png"),
            icon("Selected", mark, "ui/selected.png", active=False),
            icon("LockIcon", mark, "ui/lock.png", active=False),
        ]),
    ])


def story_screen(stories):
    levels = max(len(story["allLevelInformation"]) for story in stories)
    # Upright, from the top: the story tabs, the chosen level's picture and briefing, its level
    # rows, and lowest, under the thumbs, the play and loadout buttons.
    tab_w = (PORTRAIT_W - 32 - (len(stories) - 1) * 8) // len(stories)
    tabs = []
    for i, story in enumerate(stories):
        tabs.append(button(str(i), tl(i * 316, 0, 300, 64, up=(i * (tab_w + 8), 0, tab_w, 64)),
                           story["storyName"].upper(), [
            binding("GameStoryAndLevel", "GameStoryAndLevel.StoryButtonClicked"),
            binding("UpdateUI", "UpdateUI.GameStoryAndLevleScreenUI"),
            binding(CANVAS + "/storyAndLevelScreen/StorySelector", "StorySelector.ShowChosenStory"),
        ], WHITE, WHITE, 22, picture=story["stroryImage"], interactable=story["stroySatuts"]))
    upright_tabs = (16, 96, PORTRAIT_W - 32, 64)
    selector = obj("StorySelector", [*placed(tl(32, 96, 316 * len(stories), 64, up=upright_tabs)),
                                     {"type": "StorySelector"}], tabs)
    rows_height = levels * (LEVEL_ROW_H + LEVEL_ROW_GAP) - LEVEL_ROW_GAP
    upright_buttons_y = PORTRAIT_CLEAR_BOTTOM - 72
    upright_rows_y = upright_buttons_y - 12 - rows_height
    rows = obj("levelContent", placed(tl(32, 176, 540, rows_height, up=(90, upright_rows_y, 540, rows_height))),
               [level_row(j) for j in range(levels)])
    # The rows the story component builds, kept hidden; the selector above stands in for them.
    story_rows = obj("storyContent", placed(tl(32, 96, 960, 64, up=upright_tabs)))
    detail = [
        image("levelImage", both(rect((0, 1), pivot=(0, 1), position=(600, -176), size=(640, 360)),
                                 rect((0, 1), pivot=(0, 1), position=(40, -172), size=(640, 360))), WHITE,
              raycast=False),
        label("levelName", tl(600, 540, 640, 42, up=(40, 540, 640, 42)), "", 32, ACCENT, "MiddleLeft"),
        label("levelDescription", tl(600, 584, 640, CLEAR_BOTTOM - 584, up=(40, 584, 640, upright_rows_y - 8 - 584)),
              "", 20, DIM, "UpperLeft"),
    ]
    # The play and loadout buttons sit under the level rows, clear of the banner.
    buttons_y = 176 + rows_height + 20
    play = menu_button("levelPlayButton", tl(32, buttons_y, 300, 64, up=(32, upright_buttons_y, 400, 72)), "PLAY",
                       "GamePlayButtonClicked", size=36)
    loadout = menu_button("LoadoutButton", tl(348, buttons_y, 224, 64, up=(448, upright_buttons_y, 240, 72)),
                          "LOADOUT", "GoToInventoryScreen", 0, STEEL, 26, "ui/button_secondary.png")
    return screen("storyAndLevelScreen", "CAMPAIGN", [story_rows, selector, rows, *detail, play, loadout])


# ---- Settings, exit, loading and pop-ups ------------------------------------------------------

SETTING_PAIRS = [("SOUND", "soundOn", "soundOff", "Sound", "ON", "OFF"),
                 ("MUSIC", "musicOn", "musicOff", "Music", "ON", "OFF"),
                 ("GRAPHICS", "graphicHigh", "graphicLow", "Graphic", "HIGH", "LOW"),
                 ("AUTO FIRE", "autoFireOn", "autoFireOff", "AutoFire", "ON", "OFF")]


UPRIGHT_SETTING_ROW = (PORTRAIT_W - 32, 160)
UPRIGHT_SETTING_STEP = 196


def settings_screen():
    # Upright each setting takes a row across the screen with big buttons, the aim slider last.
    uw, uh = UPRIGHT_SETTING_ROW
    rows = []
    for i, (caption, on, off, handler, on_text, off_text) in enumerate(SETTING_PAIRS):
        on_method = handler + ("High" if on_text == "HIGH" else "On") + "ButtonClicked"
        off_method = handler + ("Low" if off_text == "LOW" else "Off") + "ButtonClicked"
        upright = (16, 112 + i * UPRIGHT_SETTING_STEP, uw, uh)
        rows.append(image(caption.replace(" ", "") + "Row", tl(240, 120 + i * 96, 800, 80, up=upright), CARD,
                          "ui/panel.png", raycast=False, children=[
                              label("Caption", tl(28, 0, 300, 80, up=(24, 0, 260, uh)), caption, 30, TEXT,
                                    "MiddleLeft"),
                              menu_button(on, tl(420, 12, 170, 56, up=(292, (uh - 80) / 2, 180, 80)), on_text,
                                          on_method, color=WHITE, size=24, text_color=DARK),
                              menu_button(off, tl(604, 12, 170, 56, up=(484, (uh - 80) / 2, 180, 80)), off_text,
                                          off_method, color=WHITE, size=24, text_color=DARK)]))
    upright_aim = (16, 112 + len(SETTING_PAIRS) * UPRIGHT_SETTING_STEP, uw, uh)
    aim = image("AimRow", tl(240, 504, 800, 96, up=upright_aim), CARD, "ui/panel.png", raycast=False, children=[
        label("Caption", tl(28, 0, 360, 96, up=(24, 0, 260, uh)), "AIM SENSITIVITY", 30, TEXT, "MiddleLeft"),
        obj("aimSensitivity", [*placed(tl(420, 34, 354, 28, up=(292, (uh - 28) / 2, 372, 28))),
                               {"type": "Image", "color": [1, 1, 1, 1], "picture": "ui/bar_back.png"},
                               {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0.5,
                                "onValueChanged": [binding(MENU, "Menu.AIMSensitivityButtonClicked")]}]),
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
        image("Panel", centred(640, 360, 640, 340, up=(PORTRAIT_W / 2, (PORTRAIT_CLEAR_BOTTOM + 12) / 2, w, h)), CARD,
              "ui/panel.png", children=[
                  label("Title", tl(0, 24, 640, 60, up=(0, 40, w, 64)), title, 40, ACCENT),
                  label("Message", tl(40, 96, 560, 110, up=(40, 130, w - 80, 160)), message, 26, TEXT),
                  *buttons]),
    ], active=active)


def exit_screen():
    # Staying is the answer nearest the thumb.
    return dialog("exitScreen", "LEAVE ASHFRONT?", "Your progress is saved. Come back soon, soldier.", [
        menu_button("YesButton", tl(100, 240, 200, 68, up=upright_dialog_button(1)), "YES", "_Yes_ExitGame",
                    color=(0.7, 0.2, 0.18, 1)),
        menu_button("NoButton", tl(340, 240, 200, 68, up=upright_dialog_button(0)), "NO", "_No_ExitGame", color=GREEN),
    ])


def popups():
    ok = lambda: [menu_button("OkButton", tl(220, 240, 200, 68, up=upright_dialog_button(0)), "OK",
                              "BackFromPopUpScreen")]
    return [dialog("popUpSuccessfulScreen", "PURCHASE COMPLETE", "The weapon is yours and ready for your next mission.", ok()),
            dialog("popUpFaildScreen", "NOT ENOUGH FUNDS", "Complete missions and quests to earn more.", ok())]


def loading_panel():
    middle = PORTRAIT_W / 2, PORTRAIT_H / 2
    return image("loadingScreen", stretch(), (0.03, 0.03, 0.04, 1), children=[
        label("Caption", centred(640, 300, 600, 60, up=(middle[0], middle[1] - 60, 600, 60)), "LOADING", 44, ACCENT),
        image("LoadingBar", centred(640, 360, 640, 24, up=(middle[0], middle[1], 600, 24)), WHITE, "ui/bar_back.png",
              children=[image("loadingTopImage", stretch(2), WHITE, "ui/progress_fill.png", filled=True,
                              raycast=False)]),
        label("loadingScreenProgress", centred(640, 410, 200, 40, up=(middle[0], middle[1] + 50, 200, 40)), "0 %", 28,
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
    for stat, bar in [("accuracy", "accImage"), ("fireRate", "fireImage"), ("reloadTime", "reloadImage"),
                      ("magazine", "magaImage")]:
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
            label("Title", centred(640, 250, 900, 110, up=(360, 420, 680, 110)), "ASHFRONT", 96, ACCENT),
            label("Caption", centred(640, 400, 700, 50, up=(360, 620, 680, 50)), "Briefing the squad...", 30, TEXT),
            label("Tip", centred(640, 620, 1000, 40, up=(360, 1040, 680, 80)),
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
