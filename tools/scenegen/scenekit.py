"""Small builders for Ashfront scene files: objects, UI elements and button bindings.

Every builder returns plain dicts in the scene file format (see src/host/SceneBuilder.h), so a
generator composes a scene the way the game will build it.
"""

import json


def obj(name, components=None, children=None, active=True, position=None, rotation=None, scale=None, tag=None):
    node = {"name": name}
    if not active:
        node["active"] = False
    if tag:
        node["tag"] = tag
    if position is not None:
        node["position"] = [round(v, 3) for v in position]
    if rotation is not None:
        node["rotation"] = [round(v, 3) for v in rotation]
    if scale is not None:
        node["scale"] = scale
    if components:
        node["components"] = components
    if children:
        node["children"] = children
    return node


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), position=(0, 0), size=(100, 100)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
            "pivot": list(pivot), "anchoredPosition": list(position), "sizeDelta": list(size)}


def stretch(margin=0):
    return rect((0, 0), (1, 1), size=(-2 * margin, -2 * margin))


def both(landscape, portrait):
    """A layout with a place of its own on a screen held upright: the landscape rect, then the
    same kind of rect for portrait."""
    return [landscape, dict(portrait, type="PortraitRect")]


def placed(layout):
    """The layout components of an element: one rect, or a pair made by both()."""
    return list(layout) if isinstance(layout, list) else [layout]


def canvas(name, children, sort_order=0, reference=(1280, 720), portrait=None):
    """A canvas laid out for a landscape screen. Given a portrait reference it has a layout of
    its own on a screen held upright, from the portrait rects of its elements; without one,
    expanding, the whole landscape layout fits a portrait screen: across its width, from the top
    down."""
    surface = {"type": "Canvas", "referenceResolution": list(reference), "screenMatchMode": "Expand",
               "matchWidthOrHeight": 0.5, "sortOrder": sort_order}
    if portrait:
        surface["portraitReferenceResolution"] = list(portrait)
    return obj(name, [surface, {"type": "RectTransform"}], children)


def image(name, layout, color=(1, 1, 1, 1), picture=None, filled=False, raycast=True, children=None, active=True,
          rotation=None):
    component = {"type": "Image", "color": list(color), "raycastTarget": raycast}
    if picture:
        component["picture"] = picture
    if filled:
        component["kind"] = "Filled"
    return obj(name, [*placed(layout), component], children, active=active, rotation=rotation)


def label(name, layout, text="", size=28, color=(1, 1, 1, 1), align="MiddleCenter", active=True):
    return obj(name, [*placed(layout), {"type": "Label", "text": text, "fontSize": size, "color": list(color),
                               "alignment": align, "bestFit": True}], active=active)


def binding(target, method, arg=None):
    bound = {"target": target, "method": method}
    if arg is not None:
        bound["arg"] = arg
    return bound


def button(name, layout, caption, handlers, color=(0.85, 0.45, 0.15, 1), text_color=(1, 1, 1, 1), size=30,
           picture=None, active=True, interactable=True, extra_children=None):
    """A button with its own image and a caption child named "Text"."""
    picture_field = {"picture": picture} if picture else {}
    children = [label("Text", stretch(), caption, size, text_color)] if caption is not None else []
    children += extra_children or []
    return obj(name, [*placed(layout), dict({"type": "Image", "color": list(color)}, **picture_field),
                      {"type": "Button", "interactable": interactable,
                       "colors": {"normalColor": [1, 1, 1, 1], "highlightedColor": [0.95, 0.95, 0.95, 1],
                                  "pressedColor": [0.75, 0.75, 0.75, 1], "disabledColor": [0.6, 0.6, 0.6, 0.5],
                                  "colorMultiplier": 1, "fadeDuration": 0.1},
                       "onClick": handlers}], children, active=active)


def write(path, roots):
    with open(path, "w", encoding="utf-8") as out:
        json.dump({"objects": roots}, out, indent=1)
        out.write("\n")
