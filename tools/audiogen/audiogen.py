#!/usr/bin/env python3
"""Synthesises Ashfront's music and sound effects into assets/audio.

Everything is made from sine tables, noise and envelopes, with fixed seeds, so a run always
writes the same files. Music tracks are rendered into a ring buffer the length of the loop:
whatever rings past the end lands on the start, so each track loops without a seam.

Usage: audiogen.py [--out DIR]   (default: the assets/audio folder of this source tree)
"""

import argparse
import math
import os
import random
import struct
import wave

RATE = 22050
TABLE_SIZE = 2048
TWO_PI = 2.0 * math.pi


def note(name):
    """Frequency of a note such as 'A3' or 'C#4' (A4 = 440 Hz)."""
    semitones = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    pitch, octave = name[:-1], int(name[-1])
    offset = semitones[pitch[0]] + (1 if pitch.endswith("#") else 0) - (1 if pitch.endswith("b") else 0)
    return 440.0 * 2.0 ** ((offset + 12 * (octave - 4)) / 12.0)


def table(partials):
    """One cycle of a waveform from (harmonic, amplitude) pairs, peak-normalised."""
    cycle = [sum(a * math.sin(TWO_PI * h * i / TABLE_SIZE) for h, a in partials) for i in range(TABLE_SIZE)]
    peak = max(abs(v) for v in cycle)
    return [v / peak for v in cycle]


PAD = table([(1, 1.0), (2, 0.45), (3, 0.25), (4, 0.12), (5, 0.08)])
BASS = table([(1, 1.0), (2, 0.5), (3, 0.2)])
PLUCK = table([(1, 1.0), (3, 0.3), (5, 0.1)])


class Loop:
    """A ring buffer of one loop's length; voices that run past the end wrap to the start."""

    def __init__(self, seconds):
        self.samples = [0.0] * int(round(seconds * RATE))

    def add(self, start_seconds, voice):
        size = len(self.samples)
        at = int(round(start_seconds * RATE))
        for i, value in enumerate(voice):
            self.samples[(at + i) % size] += value


def tone(wavetable, frequency, seconds, attack, release, level, detune=0.0):
    """A held note with a linear attack and release, optionally doubled slightly out of tune."""
    count = int(seconds * RATE)
    out = []
    steps = [frequency * TABLE_SIZE / RATE, frequency * (1.0 + detune) * TABLE_SIZE / RATE]
    phases = [0.0, 0.25 * TABLE_SIZE]
    voices = 2 if detune else 1
    for i in range(count):
        t = i / RATE
        envelope = min(1.0, t / attack) if attack > 0 else 1.0
        envelope *= min(1.0, (seconds - t) / release) if release > 0 else 1.0
        value = 0.0
        for v in range(voices):
            value += wavetable[int(phases[v]) % TABLE_SIZE]
            phases[v] += steps[v]
        out.append(level * envelope * value / voices)
    return out


def pluck(wavetable, frequency, seconds, level, decay):
    count = int(seconds * RATE)
    step = frequency * TABLE_SIZE / RATE
    phase = 0.0
    out = []
    for i in range(count):
        t = i / RATE
        out.append(level * min(1.0, t / 0.004) * math.exp(-t / decay) * wavetable[int(phase) % TABLE_SIZE])
        phase += step
    return out


def sweep(start_hz, end_hz, seconds, level, decay):
    """A sine whose pitch falls exponentially: drums and thumps."""
    count = int(seconds * RATE)
    phase = 0.0
    out = []
    for i in range(count):
        t = i / RATE
        frequency = end_hz + (start_hz - end_hz) * math.exp(-t / (decay * 0.5))
        phase += TWO_PI * frequency / RATE
        out.append(level * math.exp(-t / decay) * math.sin(phase))
    return out


def noise(rng, seconds, level, decay, brightness):
    """Decaying noise through a one-pole low-pass; brightness 0..1 opens the filter."""
    count = int(seconds * RATE)
    smoothed = 0.0
    out = []
    for i in range(count):
        t = i / RATE
        smoothed += brightness * (rng.uniform(-1.0, 1.0) - smoothed)
        out.append(level * math.exp(-t / decay) * smoothed)
    return out


def hat(rng, level):
    previous = 0.0
    out = []
    for i in range(int(0.05 * RATE)):
        white = rng.uniform(-1.0, 1.0)
        out.append(level * math.exp(-i / RATE / 0.012) * (white - previous))  # a crude high-pass
        previous = white
    return out


def mix(*voices):
    length = max(len(v) for v in voices)
    out = [0.0] * length
    for voice in voices:
        for i, value in enumerate(voice):
            out[i] += value
    return out


def delayed(seconds, voice):
    return [0.0] * int(seconds * RATE) + voice


def music(tempo, chords, bass_notes, seed, drive):
    """Four bars in 4/4: a pad per bar, a bass line in eighths, an arpeggio and a beat."""
    rng = random.Random(seed)
    beat = 60.0 / tempo
    bar = 4 * beat
    loop = Loop(4 * bar)
    for index, chord in enumerate(chords):
        start = index * bar
        for name in chord:
            loop.add(start, tone(PAD, note(name), bar + 0.6, 0.35, 0.6, 0.10, detune=0.004))
        for eighth in range(8):
            root = note(bass_notes[index]) * (2.0 if eighth in (3, 7) else 1.0)
            loop.add(start + eighth * beat / 2, pluck(BASS, root, beat / 2, 0.22, 0.18))
        arpeggio = [note(chord[k % len(chord)]) * 2.0 for k in (0, 1, 2, 1, 0, 2, 1, 2)]
        for step, frequency in enumerate(arpeggio):
            loop.add(start + step * beat / 2, pluck(PLUCK, frequency, beat, 0.07, 0.12))
        for quarter in range(4):
            at = start + quarter * beat
            if quarter in (0, 2) or (drive and quarter == 3):
                loop.add(at, sweep(130.0, 45.0, 0.35, 0.55, 0.12))
            if quarter in (1, 3):
                loop.add(at, mix(noise(rng, 0.2, 0.30, 0.05, 0.7), sweep(200.0, 170.0, 0.12, 0.12, 0.05)))
            loop.add(at, hat(rng, 0.10))
            loop.add(at + beat / 2, hat(rng, 0.06 if not drive else 0.09))
    return loop.samples


def click():
    rng = random.Random(11)
    return mix(pluck(PLUCK, 2400.0, 0.05, 0.5, 0.008), noise(rng, 0.02, 0.2, 0.004, 0.9))


def gun_shot():
    rng = random.Random(21)
    return mix(noise(rng, 0.45, 0.9, 0.07, 0.55), sweep(160.0, 50.0, 0.3, 0.7, 0.08))


def enemy_shot():
    rng = random.Random(31)
    return mix(noise(rng, 0.4, 0.7, 0.06, 0.25), sweep(120.0, 45.0, 0.3, 0.5, 0.07))


def reload():
    rng = random.Random(41)
    latch = mix(noise(rng, 0.03, 0.6, 0.006, 0.9), pluck(PLUCK, 3100.0, 0.04, 0.3, 0.01))
    slide = noise(rng, 0.12, 0.35, 0.05, 0.35)
    seat = mix(noise(rng, 0.04, 0.7, 0.008, 0.8), sweep(400.0, 220.0, 0.06, 0.4, 0.02))
    return mix(delayed(0.04, latch), delayed(0.22, slide), delayed(0.55, seat), [0.0] * int(0.7 * RATE))


def hit():
    rng = random.Random(51)
    return mix(sweep(110.0, 60.0, 0.18, 0.8, 0.05), noise(rng, 0.06, 0.35, 0.015, 0.4))


def player_death():
    rng = random.Random(61)
    seconds = 1.4
    out = []
    phase = 0.0
    for i in range(int(seconds * RATE)):
        t = i / RATE
        frequency = 55.0 + 165.0 * math.exp(-t / 0.45)
        phase += frequency * TABLE_SIZE / RATE
        tremolo = 0.75 + 0.25 * math.sin(TWO_PI * 7.0 * t)
        out.append(0.55 * tremolo * math.exp(-t / 0.6) * PAD[int(phase) % TABLE_SIZE])
    return mix(out, noise(rng, seconds, 0.25, 0.5, 0.08))


def write(path, samples, peak=0.89):
    """Soft-clips, scales to the given peak and writes 16-bit mono PCM."""
    shaped = [math.tanh(1.2 * v) for v in samples]
    mean = sum(shaped) / len(shaped)
    shaped = [v - mean for v in shaped]
    loudest = max(abs(v) for v in shaped) or 1.0
    frames = b"".join(struct.pack("<h", int(round(32767 * peak * v / loudest))) for v in shaped)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


CLIPS = {
    # Menu: heroic minor, steady.
    "music/menu.wav": lambda: music(104, [("A3", "C4", "E4"), ("F3", "A3", "C4"), ("C4", "E4", "G4"), ("G3", "B3", "D4")],
                                    ["A2", "F2", "C2", "G2"], seed=1, drive=False),
    # Story 1: tense, in D minor.
    "music/story1.wav": lambda: music(116, [("D3", "F3", "A3"), ("A#3", "D4", "F4"), ("G3", "A#3", "D4"), ("A3", "C#4", "E4")],
                                      ["D2", "A#1", "G2", "A2"], seed=2, drive=True),
    # Story 2: driving, in E minor.
    "music/story2.wav": lambda: music(124, [("E3", "G3", "B3"), ("C4", "E4", "G4"), ("D4", "F#4", "A4"), ("B3", "D#4", "F#4")],
                                      ["E2", "C2", "D2", "B1"], seed=3, drive=True),
    # Story 3: dark, in C minor.
    "music/story3.wav": lambda: music(98, [("C3", "D#3", "G3"), ("G#3", "C4", "D#4"), ("F3", "G#3", "C4"), ("G3", "B3", "D4")],
                                      ["C2", "G#1", "F2", "G2"], seed=4, drive=False),
    "ui/click.wav": click,
    "sfx/gun-shot.wav": gun_shot,
    "sfx/enemy-shot.wav": enemy_shot,
    "sfx/reload.wav": reload,
    "sfx/hit.wav": hit,
    "sfx/player-death.wav": player_death,
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "audio"))
    arguments = parser.parse_args()
    for name, make in CLIPS.items():
        path = os.path.normpath(os.path.join(arguments.out, name))
        samples = make()
        write(path, samples)
        print(f"{path}: {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
