#!/usr/bin/env python3
"""Draws Grey Beach in Godot 3.2 (Debian's godot3) and in our game, each in a 1280 x 720 window
of one Xvfb server on Mesa's llvmpipe, and prints both median frame times and their ratio.

    python3 bench/godot/compare.py [--frames N] [--keep DIR]

The Godot side is a project made afresh in a scratch folder: the level's boxes, its props, its
four soldiers playing their idle clip and the carbine in hand, all from assets/ (the same .glb
files), under a sun with one 1024-square shadow map, fog, a sky and the level's HUD (scene.gd
builds it from a description of the level written here). Ours is bench_render's
LevelFrameInAWindow: the same level at High, each frame presented. Both use two llvmpipe threads.
"""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
HERE = Path(__file__).resolve().parent
GREY_BEACH = 1  # AllLevels' child index: Level1
EYE_HEIGHT = 1.6
FIELD_OF_VIEW = 65.0  # degrees, upright, as FPSCamera has it


def godot_place(entry):
    """Our scenes are left-handed (+z forward), Godot's right-handed (-z forward): mirror z."""
    x, y, z = entry.get("position", [0, 0, 0])
    rx, ry, rz = entry.get("rotation", [0, 0, 0])
    return {"position": [x, y, -z], "rotation": [-rx, -ry, rz]}


def describe_grey_beach(frames):
    objects = json.loads((ROOT / "assets/scenes/Story1.json").read_text())["objects"]
    by_name = {entry["name"]: entry for entry in objects}
    level = by_name["AllLevels"]["children"][GREY_BEACH]
    parts = {child["name"]: child for child in level.get("children", [])}
    description = {"frames": frames, "boxes": [], "models": []}
    for box in parts["Geometry"].get("children", []):
        solid = next(c for c in box["components"] if c["type"] == "SolidBox")
        description["boxes"].append({**godot_place(box), "size": solid["size"]})
    for holder in ("Props", "LevelEnemy"):
        for thing in parts.get(holder, {}).get("children", []):
            shown = next((c for c in thing.get("components", []) if c["type"] == "ModelRenderer"), None)
            if not shown:
                continue
            model = {**godot_place(thing), "file": shown["model"]}
            if "node" in shown:
                model["node"] = shown["node"]
            if "clip" in shown:
                model["clip"] = shown["clip"]
            description["models"].append(model)
    start = godot_place(parts["PlayerPosition"])
    start["position"][1] += EYE_HEIGHT
    description["camera"] = {**start, "fov": FIELD_OF_VIEW}
    description["sun"] = godot_place(by_name["Sun"])
    return description


def write_project(folder, description):
    (folder / "project.godot").write_text(
        "config_version=4\n\n"
        '[application]\nrun/main_scene="res://main.tscn"\n\n'
        "[display]\nwindow/size/width=1280\nwindow/size/height=720\nwindow/vsync/use_vsync=false\n\n"
        "[debug]\nsettings/fps/force_fps=0\n\n"
        '[rendering]\nquality/driver/driver_name="GLES3"\n'
        "quality/directional_shadow/size=1024\nquality/shadows/filter_mode=1\n"
        "quality/filters/msaa=0\nenvironment/default_environment=\"\"\n"
    )
    (folder / "main.tscn").write_text(
        '[gd_scene load_steps=2 format=2]\n\n[ext_resource path="res://scene.gd" type="Script" id=1]\n\n'
        '[node name="Main" type="Spatial"]\nscript = ExtResource( 1 )\n'
    )
    shutil.copy(HERE / "scene.gd", folder / "scene.gd")
    (folder / "scene.json").write_text(json.dumps(description))
    for name in {model["file"] for model in description["models"]} | {"guns.glb"}:
        shutil.copy(ROOT / "assets/models" / name, folder / name)


def start_display():
    for number in range(93, 120):
        if not Path(f"/tmp/.X11-unix/X{number}").exists():
            server = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1280x720x24", "+extension", "GLX"],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            for _ in range(50):
                if Path(f"/tmp/.X11-unix/X{number}").exists():
                    return server, f":{number}"
                time.sleep(0.1)
            server.kill()
    sys.exit("compare: could not start an Xvfb server")


def godot_median(folder, environment):
    # Godot runs imported scenes, not .glb files: its editor imports them when it opens the
    # project, and is closed once every model has its imported scene (its --quit does not return).
    models = [path.name for path in folder.glob("*.glb")]
    editor = subprocess.Popen(["godot3", "--path", str(folder), "--editor"], env=environment,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + 600
    while not all(list((folder / ".import").glob(f"{name}-*.md5")) for name in models):
        if time.monotonic() > deadline or editor.poll() is not None:
            editor.kill()
            sys.exit("compare: Godot's editor did not import " + ", ".join(models))
        time.sleep(0.5)
    time.sleep(2)  # the last scene's file is written before its checksum; let the editor settle
    editor.terminate()
    editor.wait(timeout=60)
    run = subprocess.run(["godot3", "--path", str(folder)], env=environment, capture_output=True, text=True,
                         timeout=600)
    found = re.search(r"GODOT_MEDIAN_MS ([0-9.]+)", run.stdout)
    if not found:
        sys.exit("compare: Godot printed no frame time:\n" + run.stdout[-2000:] + run.stderr[-2000:])
    return float(found.group(1))


def our_median(environment):
    subprocess.run([str(ROOT / "scripts/build"), "--bench", "bench_render"], check=True, stdout=subprocess.DEVNULL)
    folder = subprocess.run([str(ROOT / "scripts/build"), "--dir", "--bench"], check=True, capture_output=True,
                            text=True).stdout.strip()
    program = ROOT / folder / "bench" / "bench_render"
    run = subprocess.run([str(program), "--benchmark_filter=LevelFrameInAWindow", "--benchmark_repetitions=5",
                          "--benchmark_report_aggregates_only=true", "--benchmark_format=json"],
                         env=environment, capture_output=True, text=True, timeout=900, check=True)
    for benchmark in json.loads(run.stdout)["benchmarks"]:
        if benchmark.get("aggregate_name") == "median":
            return benchmark["real_time"]
    sys.exit("compare: bench_render reported no median")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--frames", type=int, default=600, help="frames Godot times after its warm-up")
    parser.add_argument("--keep", type=Path, help="make the Godot project in this folder and keep it")
    options = parser.parse_args()
    if not shutil.which("godot3"):
        sys.exit("compare: godot3 is not installed (apt-get install godot3)")

    folder = options.keep or Path(tempfile.mkdtemp(prefix="ashfront-godot-"))
    folder.mkdir(parents=True, exist_ok=True)
    write_project(folder, describe_grey_beach(options.frames))
    server, display = start_display()
    environment = {**os.environ, "DISPLAY": display, "LP_NUM_THREADS": "2", "SDL_VIDEODRIVER": "x11"}
    try:
        godot = godot_median(folder, environment)
        print(f"Godot 3.2: {godot:.2f} ms a frame (median)", flush=True)
        ours = our_median(environment)
    finally:
        server.kill()
        if not options.keep:
            shutil.rmtree(folder, ignore_errors=True)
    print(f"Grey Beach at 1280 x 720 on llvmpipe, median frame: Godot 3.2 {godot:.2f} ms, Ashfront {ours:.2f} ms, "
          f"ratio {ours / godot:.2f}")


if __name__ == "__main__":
    main()
