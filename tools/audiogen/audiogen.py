#!/usr/bin/env python3
"""Synthesises Ashfront's music and sound effects into assets/audio.

Everything is made from sine tables, noise and envelopes, with fixed seeds, so a run always
writes the same files. Music tracks are rendered in stereo into a ring buffer the length of the
track: whatever rings past the end lands on the start, so each track loops without a seam. Music
is encoded as Ogg Vorbis with oggenc (vorbis-tools), with a fixed stream serial; effects stay
16-bit mono WAV.

Usage: audiogen.py [--out DIR]   (default: the assets/audio folder of this source tree)
"""

import argparse
import math
import multiprocessing
import os
import random
import struct
import subprocess
import tempfile
import wave

RATE = 22050
TABLE_SIZE = 2048
MUSIC_SECONDS = 60.0   # the shortest a track may run before it repeats
OGG_QUALITY = "0"      # oggenc's scale; about 40 kbit/s for this stereo at 22050 Hz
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
    """Two ring buffers (left, right) of one loop's length; voices that run past the end wrap to
    the start. A voice is placed by its pan, -1 left to 1 right, at constant power."""

    def __init__(self, seconds):
        size = int(round(seconds * RATE))
        self.left = [0.0] * size
        self.right = [0.0] * size

    def add(self, start_seconds, voice, pan=0.0):
        size = len(self.left)
        at = int(round(start_seconds * RATE))
        angle = (pan + 1.0) * math.pi / 4.0
        left_gain, right_gain = math.cos(angle) * math.sqrt(2.0), math.sin(angle) * math.sqrt(2.0)
        left, right = self.left, self.right
        for i, value in enumerate(voice):
            k = (at + i) % size
            left[k] += left_gain * value
            right[k] += right_gain * value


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


# The arrangement of each 4-bar section, cycled until the track is long enough: which parts play
# and which of the two chord progressions they follow. An intro, the groove, a lead over the
# second progression, a breakdown, and the groove again with the lead an octave up.
SECTIONS = [
    {"progression": 0, "pad": True, "bass": False, "arpeggio": True, "beat": False, "lead": 0},
    {"progression": 0, "pad": True, "bass": True, "arpeggio": True, "beat": True, "lead": 0},
    {"progression": 1, "pad": True, "bass": True, "arpeggio": False, "beat": True, "lead": 1},
    {"progression": 1, "pad": True, "bass": True, "arpeggio": True, "beat": True, "lead": 1},
    {"progression": 0, "pad": True, "bass": False, "arpeggio": True, "beat": False, "lead": 0},
    {"progression": 0, "pad": True, "bass": True, "arpeggio": True, "beat": True, "lead": 2},
    {"progression": 1, "pad": True, "bass": True, "arpeggio": True, "beat": True, "lead": 2},
    {"progression": 0, "pad": True, "bass": True, "arpeggio": False, "beat": True, "lead": 1},
]


def lead_line(rng, chord, beats):
    """A phrase of one bar: chord tones and their neighbours, mostly on the beat."""
    tones = [note(name) * 2.0 for name in chord]
    rhythm = rng.choice([(0, 1, 2, 3), (0, 1.5, 2, 3), (0, 0.5, 1, 2.5, 3), (0, 2, 2.5, 3.5)])
    phrase = []
    for position in rhythm:
        frequency = rng.choice(tones)
        if rng.random() < 0.25:
            frequency *= 2.0 ** (rng.choice((-2, 2)) / 12.0)  # a passing note
        phrase.append((position * beats, frequency))
    return phrase


def music(tempo, chords, bass_notes, seed, drive):
    """Sections of four bars in 4/4 (pads, a bass line in eighths, an arpeggio, a beat and a lead),
    as many as make the track last MUSIC_SECONDS; the second progression starts on the third
    chord of the first."""
    rng = random.Random(seed)
    beat = 60.0 / tempo
    bar = 4 * beat
    progressions = [(chords, bass_notes), (chords[2:] + chords[:2], bass_notes[2:] + bass_notes[:2])]
    section_count = math.ceil(MUSIC_SECONDS / (4 * bar))
    loop = Loop(section_count * 4 * bar)
    for section_index in range(section_count):
        section = SECTIONS[section_index % len(SECTIONS)]
        section_chords, section_bass = progressions[section["progression"]]
        for index, chord in enumerate(section_chords):
            start = (section_index * 4 + index) * bar
            if section["pad"]:
                for voice, name in enumerate(chord):
                    held = tone(PAD, note(name), bar + 0.6, 0.35, 0.6, 0.10, detune=0.004)
                    loop.add(start, held, pan=(-0.6, 0.0, 0.6)[voice % 3])
            if section["bass"]:
                for eighth in range(8):
                    root = note(section_bass[index]) * (2.0 if eighth in (3, 7) else 1.0)
                    loop.add(start + eighth * beat / 2, pluck(BASS, root, beat / 2, 0.22, 0.18))
            else:
                loop.add(start, tone(BASS, note(section_bass[index]), bar, 0.2, 0.5, 0.12))
            if section["arpeggio"]:
                arpeggio = [note(chord[k % len(chord)]) * 2.0 for k in (0, 1, 2, 1, 0, 2, 1, 2)]
                for step, frequency in enumerate(arpeggio):
                    loop.add(start + step * beat / 2, pluck(PLUCK, frequency, beat, 0.07, 0.12),
                             pan=0.45 if step % 2 else -0.45)
            if section["lead"]:
                for at, frequency in lead_line(rng, chord, beat):
                    octave = 2.0 if section["lead"] == 2 else 1.0
                    loop.add(start + at, pluck(PAD, frequency * octave, beat * 1.2, 0.09, 0.3), pan=0.15)
            for quarter in range(4):
                at = start + quarter * beat
                if section["beat"]:
                    if quarter in (0, 2) or (drive and quarter == 3):
                        loop.add(at, sweep(130.0, 45.0, 0.35, 0.55, 0.12))
                    if quarter in (1, 3):
                        loop.add(at, mix(noise(rng, 0.2, 0.30, 0.05, 0.7), sweep(200.0, 170.0, 0.12, 0.12, 0.05)), pan=-0.1)
                loop.add(at, hat(rng, 0.10), pan=0.3)
                loop.add(at + beat / 2, hat(rng, 0.06 if not drive else 0.09), pan=0.3)
    return loop


def sting(chords, rising, seed):
    """A short flourish: chords struck one after another, the last one held with a cymbal."""
    rng = random.Random(seed)
    loop = Loop(3.6)
    step = 0.22
    for index, chord in enumerate(chords):
        last = index == len(chords) - 1
        length = 2.6 if last else step + 0.15
        for voice, name in enumerate(chord):
            loop.add(index * step, tone(PAD, note(name), length, 0.01, 1.2 if last else 0.1, 0.16, detune=0.006),
                     pan=(-0.5, 0.0, 0.5)[voice % 3])
        loop.add(index * step, sweep(150.0 if rising else 110.0, 50.0, 0.4, 0.5, 0.14))
    last_at = (len(chords) - 1) * step
    loop.add(last_at, noise(rng, 1.6, 0.25, 0.5, 0.9 if rising else 0.3), pan=0.2)
    # A sting is heard once: it ends in silence instead of wrapping round.
    fade_from = int(3.2 * RATE)
    for k in range(fade_from, len(loop.left)):
        loop.left[k] = loop.right[k] = 0.0
    return loop


def results_music():
    """Under the results: slow pads and a sparse arpeggio, no beat, long enough not to repeat soon."""
    tempo = 80
    beat = 60.0 / tempo
    bar = 4 * beat
    chords = [("F3", "A3", "C4"), ("D3", "F3", "A3"), ("A#2", "D3", "F3"), ("C3", "E3", "G3")]
    bars = math.ceil(MUSIC_SECONDS / bar)
    loop = Loop(bars * bar)
    for index in range(bars):
        chord = chords[index % len(chords)]
        start = index * bar
        for voice, name in enumerate(chord):
            loop.add(start, tone(PAD, note(name), bar + 1.0, 0.8, 1.0, 0.10, detune=0.003), pan=(-0.6, 0.0, 0.6)[voice])
        loop.add(start, tone(BASS, note(chord[0]) / 2.0, bar, 0.4, 0.8, 0.12))
        for step, k in enumerate((0, 2, 1, 2) if index % 2 else (0, 1, 2, 1)):
            loop.add(start + step * beat, pluck(PLUCK, note(chord[k]) * 2.0, beat * 2, 0.05, 0.4),
                     pan=0.4 if step % 2 else -0.4)
    return loop


def click():
    rng = random.Random(11)
    return mix(pluck(PLUCK, 2400.0, 0.05, 0.5, 0.008), noise(rng, 0.02, 0.2, 0.004, 0.9))


def shot(seed, seconds, brightness, crack_decay, boom_from, boom_to, boom_decay, tail=0.0):
    """A gunshot: the muzzle's crack (noise, brighter for a higher-velocity round), the thump of
    the charge (a falling sine, lower and longer for a bigger one) and, for the heavy guns, the
    report coming back off the surroundings as a dull tail."""
    rng = random.Random(seed)
    parts = [noise(rng, seconds, 0.9, crack_decay, brightness), sweep(boom_from, boom_to, seconds, 0.8, boom_decay)]
    if tail > 0.0:
        parts.append(delayed(0.06, noise(rng, seconds, 0.35, tail, 0.06)))
    return mix(*parts)


def gun_reload(seed, pitch, steps, seconds):
    """A reload as its mechanical steps: each (time, kind) is a 'click' of metal on metal, a
    'slide' of a magazine or belt, or a 'seat' as the part locks home; pitch scales the metal."""
    rng = random.Random(seed)
    parts = [[0.0] * int(seconds * RATE)]
    for at, kind in steps:
        if kind == "click":
            part = mix(noise(rng, 0.03, 0.6, 0.006, 0.9), pluck(PLUCK, 3100.0 * pitch, 0.04, 0.3, 0.01))
        elif kind == "slide":
            part = noise(rng, 0.12, 0.35, 0.05, 0.35)
        else:
            part = mix(noise(rng, 0.04, 0.7, 0.008, 0.8), sweep(400.0 * pitch, 220.0 * pitch, 0.06, 0.4, 0.02))
        parts.append(delayed(at, part))
    return mix(*parts)


# Each of the player's guns: its shot (seed, length, crack brightness and decay, thump from and to
# in Hz and its decay, tail) and its reload (seed, metal pitch, steps, length).
GUN_SOUNDS = {
    "pistol": ((101, 0.35, 0.6, 0.03, 220.0, 80.0, 0.05), (201, 1.2, [(0.05, "click"), (0.3, "slide"), (0.6, "seat")], 0.8)),
    "revolver": ((102, 0.7, 0.45, 0.06, 140.0, 50.0, 0.1, 0.22),
                 (202, 0.9, [(0.05, "click"), (0.4, "slide"), (0.9, "click"), (1.3, "seat")], 1.5)),
    "smg": ((103, 0.22, 0.7, 0.02, 260.0, 100.0, 0.03), (203, 1.1, [(0.05, "click"), (0.35, "slide"), (0.7, "seat")], 0.9)),
    "shotgun": ((104, 0.8, 0.3, 0.1, 90.0, 35.0, 0.14, 0.3),
                (204, 0.7, [(0.1, "slide"), (0.5, "slide"), (0.9, "slide"), (1.3, "seat"), (1.5, "click")], 1.7)),
    "rifle": ((105, 0.4, 0.65, 0.04, 180.0, 60.0, 0.06), (205, 1.0, [(0.05, "click"), (0.35, "slide"), (0.65, "seat"), (0.9, "click")], 1.1)),
    "marksman": ((106, 0.75, 0.75, 0.05, 150.0, 50.0, 0.09, 0.3), (206, 0.95, [(0.05, "click"), (0.4, "slide"), (0.8, "seat"), (1.1, "click")], 1.3)),
    "sniper": ((107, 1.3, 0.85, 0.06, 110.0, 40.0, 0.12, 0.55), (207, 0.8, [(0.1, "click"), (0.3, "slide"), (0.7, "seat"), (1.0, "slide"), (1.3, "click")], 1.5)),
    "machinegun": ((108, 0.3, 0.5, 0.035, 120.0, 45.0, 0.05), (208, 0.75, [(0.1, "click"), (0.4, "slide"), (0.7, "slide"), (1.0, "slide"), (1.5, "seat"), (1.8, "click")], 2.0)),
    "machinepistol": ((109, 0.2, 0.8, 0.018, 300.0, 120.0, 0.025), (209, 1.3, [(0.05, "click"), (0.25, "slide"), (0.5, "seat")], 0.7)),
    "carbine": ((110, 0.42, 0.6, 0.045, 170.0, 60.0, 0.07), (210, 1.05, [(0.05, "click"), (0.35, "slide"), (0.65, "seat")], 0.9)),
}


def explosion():
    """The grenade: a deep falling thump under a burst of noise, and a long low rumble with the
    blast's echoes that carries on for seconds after."""
    rng = random.Random(91)
    seconds = 3.0
    rumble = noise(rng, seconds, 0.7, 0.9, 0.04)
    echoes = [delayed(at, noise(rng, 1.2, level, 0.25, 0.08)) for at, level in ((0.25, 0.4), (0.55, 0.28), (0.9, 0.18))]
    return mix(sweep(90.0, 24.0, seconds, 1.0, 0.5), noise(rng, 1.0, 1.0, 0.12, 0.18), rumble, *echoes)


def impact_metal():
    """A bullet off steel: the clank of the strike and the ricochet whining away, falling in pitch
    as it goes."""
    rng = random.Random(121)
    seconds = 0.5
    whine = []
    phase = 0.0
    for i in range(int(seconds * RATE)):
        t = i / RATE
        frequency = 1500.0 + 1700.0 * math.exp(-t / 0.18)
        phase += TWO_PI * frequency / RATE
        whine.append(0.35 * min(1.0, t / 0.02) * math.exp(-t / 0.16) * math.sin(phase + 0.8 * math.sin(TWO_PI * 37.0 * t)))
    return mix(noise(rng, 0.04, 0.8, 0.006, 0.95), pluck(PLUCK, 2900.0, 0.2, 0.4, 0.04), delayed(0.015, whine))


def impact_stone():
    """On concrete and stone: a hard, bright crack and the grit that falls after it."""
    rng = random.Random(122)
    return mix(noise(rng, 0.06, 0.9, 0.008, 0.9), sweep(320.0, 140.0, 0.06, 0.35, 0.015),
               delayed(0.02, noise(rng, 0.2, 0.25, 0.06, 0.45)))


def impact_wood():
    """Into wood: a hollow knock and the crack of splintering."""
    rng = random.Random(123)
    return mix(sweep(260.0, 120.0, 0.14, 0.7, 0.035), pluck(PLUCK, 620.0, 0.1, 0.3, 0.02),
               noise(rng, 0.08, 0.45, 0.015, 0.5))


def impact_soft():
    """Into sand, earth or cloth: a muffled thump and the spray of grains."""
    rng = random.Random(124)
    return mix(sweep(110.0, 55.0, 0.12, 0.6, 0.03), noise(rng, 0.1, 0.55, 0.025, 0.12),
               delayed(0.03, noise(rng, 0.18, 0.2, 0.06, 0.3)))


def impact_water():
    """Into water: the plop of the bullet going in and the splash falling back."""
    rng = random.Random(125)
    seconds = 0.12
    plop = []
    phase = 0.0
    for i in range(int(seconds * RATE)):
        t = i / RATE
        phase += TWO_PI * (380.0 + 900.0 * t / seconds) / RATE
        plop.append(0.6 * math.exp(-t / 0.03) * math.sin(phase))
    return mix(plop, noise(rng, 0.35, 0.4, 0.1, 0.55))


def impact_flesh():
    """Into a body: a dull, wet thud."""
    rng = random.Random(126)
    return mix(sweep(140.0, 60.0, 0.12, 0.8, 0.03), noise(rng, 0.06, 0.4, 0.015, 0.15))


def footstep():
    """A boot on hard ground: a short soft thud and the grit under it."""
    rng = random.Random(95)
    return mix(sweep(150.0, 70.0, 0.12, 0.6, 0.025), noise(rng, 0.1, 0.35, 0.02, 0.3))


def enemy_shot():
    rng = random.Random(31)
    return mix(noise(rng, 0.4, 0.7, 0.06, 0.25), sweep(120.0, 45.0, 0.3, 0.5, 0.07))


def hit():
    rng = random.Random(51)
    return mix(sweep(110.0, 60.0, 0.18, 0.8, 0.05), noise(rng, 0.06, 0.35, 0.015, 0.4))


def hit_tick():
    """A dry, bright tick: the bullet found its mark."""
    rng = random.Random(71)
    return mix(pluck(PLUCK, 3600.0, 0.04, 0.45, 0.006), noise(rng, 0.015, 0.25, 0.003, 0.95))


def kill_confirm():
    """Lower and fuller than the tick, with a second rising note: the enemy is down."""
    rng = random.Random(81)
    first = pluck(PLUCK, 1320.0, 0.12, 0.5, 0.04)
    second = pluck(PLUCK, 1980.0, 0.2, 0.45, 0.07)
    return mix(first, delayed(0.06, second), sweep(300.0, 140.0, 0.12, 0.4, 0.04), noise(rng, 0.03, 0.2, 0.008, 0.8))


def count_tick():
    """The results figures counting up: soft enough to repeat quickly."""
    return pluck(PLUCK, 1760.0, 0.03, 0.3, 0.006)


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


def write_wave(path, channels, peak=0.89):
    """Soft-clips each channel, removes any offset, scales all of them as one to the given peak
    (so stereo keeps its balance) and writes 16-bit PCM."""
    shaped = []
    for samples in channels:
        curved = [math.tanh(1.2 * v) for v in samples]
        mean = sum(curved) / len(curved)
        shaped.append([v - mean for v in curved])
    loudest = max(max(abs(v) for v in channel) for channel in shaped) or 1.0
    scale = 32767 * peak / loudest
    interleaved = [int(round(scale * value)) for frame in zip(*shaped) for value in frame]
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as out:
        out.setnchannels(len(shaped))
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(struct.pack(f"<{len(interleaved)}h", *interleaved))


def write_ogg(path, loop, serial):
    """Ogg Vorbis through oggenc, from a temporary WAV; the fixed serial keeps the bytes the same."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.TemporaryDirectory() as scratch:
        source = os.path.join(scratch, "music.wav")
        write_wave(source, [loop.left, loop.right])
        subprocess.run(["oggenc", "--quiet", "-q", OGG_QUALITY, "--serial", str(serial), "-o", path, source], check=True)


MUSIC = {
    # Menu: heroic minor, steady.
    "music/menu.ogg": lambda: music(104, [("A3", "C4", "E4"), ("F3", "A3", "C4"), ("C4", "E4", "G4"), ("G3", "B3", "D4")],
                                    ["A2", "F2", "C2", "G2"], seed=1, drive=False),
    # Story 1: tense, in D minor.
    "music/story1.ogg": lambda: music(116, [("D3", "F3", "A3"), ("A#3", "D4", "F4"), ("G3", "A#3", "D4"), ("A3", "C#4", "E4")],
                                      ["D2", "A#1", "G2", "A2"], seed=2, drive=True),
    # Story 2: driving, in E minor.
    "music/story2.ogg": lambda: music(124, [("E3", "G3", "B3"), ("C4", "E4", "G4"), ("D4", "F#4", "A4"), ("B3", "D#4", "F#4")],
                                      ["E2", "C2", "D2", "B1"], seed=3, drive=True),
    # Story 3: dark, in C minor.
    "music/story3.ogg": lambda: music(98, [("C3", "D#3", "G3"), ("G#3", "C4", "D#4"), ("F3", "G#3", "C4"), ("G3", "B3", "D4")],
                                      ["C2", "G#1", "F2", "G2"], seed=4, drive=False),
    # Won: rising to a bright major chord.
    "music/level-complete.ogg": lambda: sting([("C4", "E4", "G4"), ("D4", "F4", "A4"), ("E4", "G4", "C5"),
                                               ("G4", "C5", "E5")], rising=True, seed=5),
    # Lost: falling to a low minor chord.
    "music/level-failed.ogg": lambda: sting([("E4", "G4", "B4"), ("C4", "E4", "G4"), ("A3", "C4", "E4"),
                                             ("D3", "F3", "A3")], rising=False, seed=6),
    "music/results.ogg": results_music,
}

EFFECTS = {
    "ui/click.wav": click,
    "ui/count-tick.wav": count_tick,
    "sfx/enemy-shot.wav": enemy_shot,
    "sfx/hit.wav": hit,
    "sfx/hit-tick.wav": hit_tick,
    "sfx/kill-confirm.wav": kill_confirm,
    "sfx/player-death.wav": player_death,
    "sfx/explosion.wav": explosion,
    "sfx/footstep.wav": footstep,
    "sfx/impact-metal.wav": impact_metal,
    "sfx/impact-stone.wav": impact_stone,
    "sfx/impact-wood.wav": impact_wood,
    "sfx/impact-soft.wav": impact_soft,
    "sfx/impact-water.wav": impact_water,
    "sfx/impact-flesh.wav": impact_flesh,
}
for _gun, (_shot, _reload) in GUN_SOUNDS.items():
    EFFECTS[f"sfx/shot-{_gun}.wav"] = lambda figures=_shot: shot(*figures)
    EFFECTS[f"sfx/reload-{_gun}.wav"] = lambda figures=_reload: gun_reload(*figures)


def make_music(job):
    name, out, serial = job
    path = os.path.normpath(os.path.join(out, name))
    loop = MUSIC[name]()
    write_ogg(path, loop, serial)
    return f"{path}: {len(loop.left) / RATE:.2f} s stereo, {os.path.getsize(path)} bytes"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "audio"))
    arguments = parser.parse_args()
    for name, make in EFFECTS.items():
        path = os.path.normpath(os.path.join(arguments.out, name))
        samples = make()
        write_wave(path, [samples])
        print(f"{path}: {len(samples) / RATE:.2f} s")
    # The tracks take a while in Python; they are made side by side.
    jobs = [(name, arguments.out, serial) for serial, name in enumerate(MUSIC, start=1)]
    with multiprocessing.Pool(min(len(jobs), 4)) as pool:
        for line in pool.imap(make_music, jobs):
            print(line)


if __name__ == "__main__":
    main()
