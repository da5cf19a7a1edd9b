"""The starting carbine as the first-person view holds it: one mesh, its origin at the pistol grip
where the right hand closes, the barrel pointing forward (glTF -Z, away from the eye), with
sockets for the muzzle flash, the ejected case and both hands."""

import os
import sys

# The generators leave nothing beside themselves but their models.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as kit  # noqa: E402

COLOURS = {
    "metal": "565c60", "metal_light": "7d8488", "polymer": "6b6a45", "polymer_dark": "4c4b31",
    "tan": "a48b5e", "sight": "d64f2a", "worn": "8a9092", "black": "1f2223",
}
# Blued steel that catches the sun, worn edges brighter still; the polymer furniture stays matt.
FINISHES = {"metal": (0.85, 0.38), "metal_light": (0.8, 0.42), "worn": (0.9, 0.3), "black": (0.6, 0.5),
            "polymer": (0.0, 0.65), "polymer_dark": (0.0, 0.7)}


def carbine(palette):
    p = palette
    parts = [
        # Receiver, upper and lower, and the rail along its top.
        kit.box("upper", p, "metal", (0.05, 0.28, 0.055), (0, 0.07, 0.045), bevel=0.008),
        kit.box("lower", p, "metal_light", (0.046, 0.2, 0.04), (0, 0.04, 0.0), bevel=0.008),
        kit.box("rail", p, "black", (0.026, 0.42, 0.014), (0, 0.16, 0.078), bevel=0.003,
                repeat=None),
        # Rail teeth, so the top reads as a picatinny rail in the first-person view.
        kit.box("teeth", p, "metal", (0.03, 0.01, 0.005), (0, 0.0, 0.086), bevel=0,
                repeat=(12, (0, 0.03, 0))),
        # Handguard: chunky, tan, with vent slots.
        kit.box("handguard", p, "tan", (0.062, 0.26, 0.062), (0, 0.34, 0.04), bevel=0.014, segments=2),
        kit.box("vents", p, "polymer_dark", (0.064, 0.03, 0.016), (0, 0.25, 0.05), bevel=0.004,
                repeat=(5, (0, 0.045, 0))),
        # Barrel, front sight post and a blocky muzzle brake.
        kit.cylinder("barrel", p, "metal", 0.011, 0.16, (0, 0.53, 0.045), (90, 0, 0), sides=8, bevel=0),
        kit.box("brake", p, "black", (0.03, 0.05, 0.03), (0, 0.62, 0.045), bevel=0.006),
        kit.box("front sight", p, "black", (0.012, 0.02, 0.05), (0, 0.465, 0.085), bevel=0.004),
        # A low rear aperture and an orange dot on the front post to line up on.
        kit.box("rear sight", p, "black", (0.03, 0.025, 0.022), (0, -0.015, 0.094), bevel=0.006),
        kit.box("sight dot", p, "sight", (0.008, 0.006, 0.008), (0, 0.454, 0.106), bevel=0),
        # Pistol grip, raked back.
        kit.box("grip", p, "polymer", (0.036, 0.05, 0.11), (0, -0.015, -0.05), (-18, 0, 0), bevel=0.01, segments=2),
        # Curved magazine, in two raked blocks.
        kit.box("magazine", p, "polymer_dark", (0.03, 0.07, 0.09), (0, 0.1, -0.05), (8, 0, 0), bevel=0.008),
        kit.box("magazine tip", p, "polymer_dark", (0.032, 0.074, 0.07), (0, 0.115, -0.125), (18, 0, 0), bevel=0.01),
        kit.box("trigger guard", p, "metal", (0.014, 0.07, 0.01), (0, 0.03, -0.035), bevel=0.003),
        # Buffer tube and an adjustable stock.
        kit.cylinder("buffer", p, "metal", 0.016, 0.16, (0, -0.13, 0.04), (90, 0, 0), sides=8, bevel=0.003),
        kit.box("stock", p, "polymer", (0.048, 0.16, 0.075), (0, -0.24, 0.03), bevel=0.012, segments=2,
                taper=(1.0, 0.8)),
        kit.box("butt pad", p, "black", (0.05, 0.03, 0.09), (0, -0.325, 0.025), bevel=0.01),
        # Charging handle and the ejection port on the right, seen from the eye.
        kit.box("charging handle", p, "worn", (0.06, 0.012, 0.012), (0, -0.065, 0.066), bevel=0.003),
        kit.box("port", p, "black", (0.006, 0.05, 0.022), (0.026, 0.07, 0.045), bevel=0.002),
        kit.box("mag release", p, "worn", (0.008, 0.014, 0.014), (0.025, 0.055, 0.005), bevel=0.002),
    ]
    return kit.join("carbine", parts)


def main():
    out = kit.output_path()
    kit.reset_scene()
    gun = carbine(kit.Palette("carbine", COLOURS, FINISHES))
    kit.socket("muzzle", "muzzle", (0, 0.65, 0.045), gun)
    kit.socket("eject", "eject", (0.03, 0.07, 0.045), gun)
    kit.socket("grip_right", "grip_right", (0, -0.02, -0.05), gun)
    kit.socket("grip_left", "grip_left", (0, 0.33, 0.0), gun)
    kit.export(out)


main()
