#!/usr/bin/env python3
"""Tells how the guns' shots differ: for each sfx/shot-NAME.wav, the colour of its first 100 ms
(from its spectrum at log-spaced frequencies: the centroid, and how much of the power lies above
2 kHz, in dB), how long it rings (the time its envelope takes to fall 30 dB below its peak) and
how loud it is over its first 200 ms (RMS, dB below full scale); then how far apart each pair of
shots is on those four figures. Exits 1
when two shots are closer than --least apart, so no two guns can come to sound alike.

Usage: shotfigures.py [--audio DIR] [--least D]   (default: this source tree's assets/audio)
"""

import argparse
import cmath
import itertools
import math
import os
import struct
import sys
import wave

FREQUENCIES = [60.0 * (8000.0 / 60.0) ** (k / 23) for k in range(24)]


def read_wave(path):
    with wave.open(path, "rb") as clip:
        if clip.getsampwidth() != 2 or clip.getnchannels() != 1:
            raise SystemExit(f"{path}: not 16-bit mono")
        rate = clip.getframerate()
        frames = clip.readframes(clip.getnframes())
    return rate, [v / 32768.0 for v in struct.unpack(f"<{len(frames) // 2}h", frames)]


def spectrum(samples, rate):
    """The magnitude at each of FREQUENCIES over the first 100 ms, through a Hann window."""
    window = samples[: int(0.1 * rate)]
    count = len(window)
    weights = []
    for frequency in FREQUENCIES:
        turn = -2j * math.pi * frequency / rate
        hann = (0.5 - 0.5 * math.cos(2 * math.pi * i / count) for i in range(count))
        weights.append(abs(sum(w * v * cmath.exp(turn * i) for i, (w, v) in enumerate(zip(hann, window)))))
    return weights


def centroid(weights):
    """The magnitude-weighted mean of the frequencies sampled, on a log scale, in Hz."""
    total = sum(weights) or 1.0
    return 2.0 ** (sum(w * math.log2(f) for w, f in zip(weights, FREQUENCIES)) / total)


def high_share(weights):
    """The power above 2 kHz against all of it, in dB."""
    power = [w * w for w in weights]
    high = sum(p for p, f in zip(power, FREQUENCIES) if f >= 2000.0)
    return 10 * math.log10(max(high, 1e-12) / (sum(power) or 1.0))


def ring_time(samples, rate):
    """Seconds from the envelope's peak (10 ms RMS windows) until it stays 30 dB below it."""
    size = int(0.01 * rate)
    envelope = [math.sqrt(sum(v * v for v in samples[i:i + size]) / size) for i in range(0, len(samples) - size, size)]
    peak_at = max(range(len(envelope)), key=envelope.__getitem__)
    floor = envelope[peak_at] * 10 ** (-30 / 20)
    last = max((i for i, level in enumerate(envelope) if level > floor), default=peak_at)
    return (last - peak_at + 1) * size / rate


def loudness(samples, rate):
    head = samples[: int(0.2 * rate)]
    return 20 * math.log10(math.sqrt(sum(v * v for v in head) / len(head)) or 1e-9)


def figures(path):
    rate, samples = read_wave(path)
    weights = spectrum(samples, rate)
    return {"centroid": centroid(weights), "high": high_share(weights), "ring": ring_time(samples, rate),
            "loudness": loudness(samples, rate)}


def apart(a, b):
    """Octaves of colour, 6 dB steps of high share, doublings of ring time and 6 dB steps of
    loudness, as one distance."""
    return math.sqrt(math.log2(a["centroid"] / b["centroid"]) ** 2 + ((a["high"] - b["high"]) / 6.0) ** 2 +
                     math.log2(a["ring"] / b["ring"]) ** 2 + ((a["loudness"] - b["loudness"]) / 6.0) ** 2)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--audio", default=os.path.join(here, "..", "..", "assets", "audio"))
    parser.add_argument("--least", type=float, default=0.2)
    arguments = parser.parse_args()
    folder = os.path.join(arguments.audio, "sfx")
    names = sorted(n[len("shot-"):-len(".wav")] for n in os.listdir(folder) if n.startswith("shot-") and n.endswith(".wav"))
    if len(names) < 2:
        raise SystemExit(f"{folder}: fewer than two shots")
    shots = {name: figures(os.path.join(folder, f"shot-{name}.wav")) for name in names}
    print(f"{'shot':<14} {'centroid Hz':>11} {'>2 kHz dB':>10} {'ring ms':>8} {'RMS dBFS':>9}")
    for name, shot in shots.items():
        print(f"{name:<14} {shot['centroid']:>11.0f} {shot['high']:>10.1f} {1000 * shot['ring']:>8.0f} "
              f"{shot['loudness']:>9.1f}")
    pairs = sorted((apart(shots[a], shots[b]), a, b) for a, b in itertools.combinations(names, 2))
    print("closest pairs:", ", ".join(f"{a}/{b} {d:.2f}" for d, a, b in pairs[:5]))
    too_close = [(d, a, b) for d, a, b in pairs if d < arguments.least]
    for d, a, b in too_close:
        print(f"shotfigures: shot-{a} and shot-{b} are only {d:.2f} apart (least {arguments.least})", file=sys.stderr)
    return 1 if too_close else 0


if __name__ == "__main__":
    sys.exit(main())
