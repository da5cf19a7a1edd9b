"""The player's forearms in the first-person view: a gloved hand closed on a grip at the end of a
sleeved forearm, `arm_right` and `arm_left`, each its own root node at the scene's origin.

Each arm's origin is the middle of its closed hand, where a gun's grip socket goes; the forearm
runs from there towards the elbow along glTF +Z (Blender -Y), the back of the hand up (+Y), the
thumb to the inside. The game turns each arm from the socket towards its shoulder."""

import os
import sys

# The generators leave nothing beside themselves but their models.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as kit  # noqa: E402

COLOURS = {
    "glove": "2b2d2a", "glove_light": "45473f", "knuckle": "5a5c52", "sleeve": "5f6446",
    "sleeve_dark": "454a33", "cuff": "3a3d2c", "skin": "b9876a", "strap": "1d1f1c",
}


def arm(name, palette, side, sleeve):
    """One arm; `side` is 1 for the right (thumb towards -X) and -1 for the left; `sleeve` is the
    forearm's length from the cuff, metres."""
    p = palette
    parts = [
        # The glove: a palm wrapped round the grip, four fingers curled over its front, a thumb
        # along its inside, and knuckle pads across the back.
        kit.box(name + " palm", p, "glove", (0.05, 0.07, 0.075), (0, -0.01, 0.0), bevel=0.014, segments=2),
        kit.box(name + " fingers", p, "glove_light", (0.046, 0.032, 0.07), (0.0, 0.034, -0.004), bevel=0.012,
                segments=2),
        kit.box(name + " knuckles", p, "knuckle", (0.05, 0.04, 0.016), (0, 0.006, 0.04), bevel=0.006),
        kit.box(name + " thumb", p, "glove_light", (0.02, 0.06, 0.022), (-side * 0.03, 0.012, 0.022), (0, 0, -side * 12),
                bevel=0.008),
        kit.box(name + " wrist strap", p, "strap", (0.056, 0.022, 0.06), (0, -0.055, 0.004), bevel=0.008),
        # The forearm: a sleeve, folded once, and a cuff over the glove's wrist.
        kit.box(name + " cuff", p, "cuff", (0.064, 0.05, 0.066), (0, -0.09, 0.004), bevel=0.014, segments=2),
        kit.box(name + " sleeve", p, "sleeve", (0.07, sleeve, 0.074), (0, -0.11 - sleeve / 2, 0.008), bevel=0.022,
                segments=2),
        kit.box(name + " sleeve fold", p, "sleeve_dark", (0.076, 0.03, 0.08), (0, -0.2, 0.01), bevel=0.01),
    ]
    return kit.join(name, parts)


def main():
    out = kit.output_path()
    kit.reset_scene()
    palette = kit.Palette("arms", COLOURS)
    # The right forearm runs back past the eye, where a long one would only fill the screen with
    # what the gun hides; the left one reaches from under the handguard and must leave the screen.
    arm("arm_right", palette, 1, 0.3)
    arm("arm_left", palette, -1, 0.45)
    kit.export(out)


main()
