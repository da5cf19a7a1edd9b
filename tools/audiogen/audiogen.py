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


# ---- The player's kit: each gun's shot, reload and empty click, the grenade's pin and throw, the
# footsteps on each kind of ground ------------------------------------------------------------

class GunVoice:
    """What a gun's sounds are made from: the round's calibre (mm) and the barrel's length (cm),
    how the gun is fed (which reload it makes: 'magazine', 'cylinder', 'shells', 'bolt' or
    'belt'), whether it fires from a held trigger, whether a suppressor is on it, and how long its
    reload sound lasts (a little under the gun's reload time, so it ends as the gun is ready)."""

    def __init__(self, seed, calibre, barrel, feed, reload, automatic=False, suppressed=False):
        self.seed, self.calibre, self.barrel, self.feed = seed, calibre, barrel, feed
        self.reload, self.automatic, self.suppressed = reload, automatic, suppressed

    @property
    def energy(self):
        """The charge behind a round, relative to a 9 mm pistol's: calibre squared times barrel."""
        return self.calibre ** 2 * self.barrel / (9.0 ** 2 * 11.0)

    @property
    def pitch(self):
        """How high its metal rings: a small, short gun's parts are light and sound high."""
        return (9.0 / self.calibre) ** 0.3 * (25.0 / (self.barrel + 14.0)) ** 0.25


GUN_VOICES = {
    "pistol": GunVoice(101, 9.0, 11, "magazine", 1.2),
    "revolver": GunVoice(102, 11.2, 15, "cylinder", 2.4),
    "smg": GunVoice(103, 9.0, 20, "magazine", 1.6, automatic=True, suppressed=True),
    "shotgun": GunVoice(104, 18.5, 47, "shells", 3.1),
    "rifle": GunVoice(105, 5.56, 40, "magazine", 2.1, automatic=True),
    "marksman": GunVoice(106, 7.62, 51, "magazine", 2.5),
    "sniper": GunVoice(107, 8.6, 69, "bolt", 3.3),
    "machinegun": GunVoice(108, 7.62, 56, "belt", 4.0, automatic=True),
    "machinepistol": GunVoice(109, 9.0, 9, "magazine", 1.4, automatic=True),
    "carbine": GunVoice(110, 5.56, 30, "magazine", 1.9, automatic=True),
}


def snap(rng, level, decay):
    """A sharp, bright burst (white noise differenced, so its energy sits high): the crack of a
    round faster than sound, or metal striking metal."""
    previous = 0.0
    out = []
    for i in range(int(8 * decay * RATE)):
        white = rng.uniform(-1.0, 1.0)
        out.append(level * math.exp(-i / RATE / decay) * (white - previous))
        previous = white
    return out


def gun_shot(voice):
    """A gunshot from the gun's figures: the body of the charge (a falling sine, lower and longer
    for a bigger calibre), the muzzle blast (noise, brighter and longer from a longer barrel), a
    rifle round's supersonic crack, the action cycling (a small metal click, higher for a lighter
    gun) and the report off the surroundings, longer for more energy. A suppressor keeps the body
    and the action but takes most of the blast, the crack and the tail."""
    rng = random.Random(voice.seed)
    tail = 0.04 + 0.07 * math.log1p(voice.energy)
    seconds = round(0.18 + 4.0 * tail, 2)
    body_hz = 40.0 + 1700.0 / voice.calibre
    body_decay = 0.012 + 0.0035 * voice.calibre + 0.0003 * voice.barrel
    brightness = min(0.95, 0.3 + voice.barrel / 90.0)
    blast_decay = 0.006 + 0.0003 * voice.barrel + 0.0009 * voice.calibre
    blast, body, report = 0.9, 0.8, 0.35 * min(1.0, math.sqrt(voice.energy) / 2.0) + 0.1
    if voice.suppressed:
        blast, brightness, report, tail = 0.2, brightness * 0.5, report * 0.3, tail * 0.4
    parts = [noise(rng, seconds, blast, blast_decay, brightness),
             sweep(body_hz, body_hz * 0.35, seconds, body, body_decay),
             delayed(0.025 + 0.0006 * voice.barrel, noise(rng, seconds, report, tail, 0.05 + 0.002 * voice.calibre))]
    if voice.barrel >= 25 and voice.calibre < 12 and not voice.suppressed:
        parts.append(snap(rng, 0.8, 0.0025 + 0.00002 * voice.barrel))
    if voice.feed == "magazine":
        click_at = 0.02 + 0.03 * voice.pitch
        parts.append(delayed(click_at, pluck(PLUCK, 2600.0 * voice.pitch, 0.05, 0.6 if voice.suppressed else 0.25, 0.01)))
    elif voice.feed == "belt":
        # The heavy bolt slamming home and the belt jerking on: a lower, louder clatter.
        parts.append(delayed(0.035, mix(pluck(PLUCK, 1500.0 * voice.pitch, 0.08, 0.5, 0.02),
                                        sweep(600.0 * voice.pitch, 300.0 * voice.pitch, 0.06, 0.45, 0.015),
                                        delayed(0.03, snap(rng, 0.35, 0.003)))))
    elif voice.feed == "cylinder":
        parts.append(delayed(0.012, pluck(PLUCK, 1700.0, 0.3, 0.18, 0.09)))  # the cylinder's gap rings
    return mix(*parts)


def metal(rng, kind, pitch):
    """One step of handling a gun. 'click': metal on metal; 'slide': a part drawn along another
    (a magazine, a belt, a bolt); 'seat': a part locking home; 'shell': a shell thumbed past the
    loading gate; 'ratchet': a cylinder or pump clicking round."""
    if kind == "click":
        return mix(snap(rng, 0.5, 0.004), pluck(PLUCK, 3100.0 * pitch, 0.04, 0.3, 0.01))
    if kind == "slide":
        return noise(rng, 0.14, 0.35, 0.05, 0.3 + 0.15 * pitch)
    if kind == "seat":
        return mix(noise(rng, 0.05, 0.7, 0.008, 0.8), sweep(420.0 * pitch, 230.0 * pitch, 0.07, 0.45, 0.02))
    if kind == "shell":
        return mix(noise(rng, 0.08, 0.3, 0.02, 0.2), delayed(0.05, pluck(PLUCK, 1400.0 * pitch, 0.05, 0.3, 0.012)))
    return mix(*[delayed(k * 0.025, pluck(PLUCK, 2200.0 * pitch, 0.03, 0.22, 0.006)) for k in range(4)])


def reload_steps(voice):
    """When each step of the reload falls, by how the gun is fed, over the reload sound's length."""
    r = voice.reload
    if voice.feed == "magazine":
        # Release, the empty one out, a full one in and home, the slide or bolt racked.
        return [(0.03, "click"), (0.1, "slide"), (0.45 * r, "slide"), (0.58 * r, "seat"), (0.8 * r, "click"),
                (0.88 * r, "seat")]
    if voice.feed == "cylinder":
        # The latch, the cylinder swung out, the empties out, six rounds one by one, swung shut.
        rounds = [(0.7 + 0.19 * k, "shell") for k in range(6)]
        return [(0.03, "click"), (0.15, "ratchet"), (0.4, "slide")] + rounds + [(r - 0.3, "seat"), (r - 0.12, "click")]
    if voice.feed == "shells":
        # Eight shells thumbed in one by one, then the pump back and forward.
        shells = [(0.15 + 0.3 * k, "shell") for k in range(8)]
        return shells + [(r - 0.45, "slide"), (r - 0.3, "ratchet"), (r - 0.15, "seat")]
    if voice.feed == "bolt":
        # Bolt up and back, the box magazine out and in, bolt forward and down.
        return [(0.05, "click"), (0.2, "slide"), (0.7, "slide"), (1.5, "slide"), (1.68, "seat"), (r - 0.6, "slide"),
                (r - 0.35, "seat"), (r - 0.12, "click")]
    # Belt: the cover up, the old belt and box out, the new box on, the belt laid in, the cover
    # shut and the handle pulled.
    return [(0.05, "click"), (0.2, "seat"), (0.6, "slide"), (1.1, "slide"), (2.0, "seat"), (2.5, "ratchet"),
            (2.7, "ratchet"), (3.3, "seat"), (r - 0.5, "click"), (r - 0.3, "slide"), (r - 0.12, "seat")]


def gun_reload(voice):
    rng = random.Random(voice.seed + 100)
    parts = [[0.0] * int(voice.reload * RATE)]
    for at, kind in reload_steps(voice):
        parts.append(delayed(at, metal(rng, kind, voice.pitch)))
    return mix(*parts)


def dry_fire(voice):
    """The trigger pulled on nothing: the hammer or striker falling on an empty chamber, with the
    revolver's cylinder turning first, a shotgun's or belt gun's heavier clack lower down."""
    rng = random.Random(voice.seed + 200)
    fall = mix(snap(rng, 0.45, 0.003), pluck(PLUCK, 3400.0 * voice.pitch, 0.06, 0.4, 0.012))
    if voice.feed == "cylinder":
        return mix(metal(rng, "ratchet", voice.pitch), delayed(0.11, fall))
    if voice.feed in ("shells", "belt"):
        return mix(fall, sweep(500.0 * voice.pitch, 260.0 * voice.pitch, 0.08, 0.5, 0.015))
    return fall


def grenade_pin():
    """The pin drawn from the grenade: a short scrape of the ring, and the pin's light ring."""
    rng = random.Random(121)
    return mix(noise(rng, 0.08, 0.3, 0.025, 0.6), delayed(0.05, pluck(PLUCK, 3800.0, 0.25, 0.35, 0.05)),
               delayed(0.05, pluck(PLUCK, 5200.0, 0.2, 0.15, 0.03)))


def grenade_throw():
    """The arm's swing and the grenade leaving it: a swelling rush of air, and the spoon flying off."""
    rng = random.Random(122)
    seconds = 0.45
    rush = noise(rng, seconds, 0.6, 10.0, 0.25)
    swelled = [value * math.sin(math.pi * i / len(rush)) ** 2 for i, value in enumerate(rush)]
    return mix(swelled, delayed(0.3, pluck(PLUCK, 2600.0, 0.12, 0.3, 0.02)))


# Each kind of ground a boot lands on, with several steps each so a walk never repeats one exactly.
STEP_SURFACES = ("sand", "concrete", "metal", "wood", "water", "earth")
SURFACE_STEPS = 4


def step_on(surface, variant):
    rng = random.Random(300 + 10 * list(STEP_SURFACES).index(surface) + variant)
    vary = 1.0 + 0.08 * (variant - 1.5)  # each step a little higher or lower, longer or shorter
    if surface == "sand":
        return mix(noise(rng, 0.22 * vary, 0.5, 0.06 * vary, 0.18), sweep(110.0 * vary, 60.0, 0.1, 0.25, 0.02))
    if surface == "concrete":
        return mix(sweep(170.0 * vary, 80.0, 0.12, 0.6, 0.02), noise(rng, 0.08, 0.45, 0.012 * vary, 0.7))
    if surface == "metal":
        return mix(sweep(200.0 * vary, 110.0, 0.1, 0.45, 0.02), noise(rng, 0.05, 0.3, 0.01, 0.8),
                   pluck(PLUCK, 620.0 * vary, 0.2, 0.2, 0.06), pluck(PLUCK, 1480.0 * vary, 0.15, 0.1, 0.04))
    if surface == "wood":
        return mix(sweep(280.0 * vary, 170.0, 0.14, 0.55, 0.035), pluck(BASS, 390.0 * vary, 0.12, 0.2, 0.03),
                   noise(rng, 0.05, 0.2, 0.01, 0.5))
    if surface == "water":
        bubbles = [delayed(0.03 + 0.05 * k + 0.01 * variant, bubble(rng, 500.0 * vary + 150.0 * k)) for k in range(3)]
        return mix(noise(rng, 0.3, 0.55, 0.08 * vary, 0.5), *bubbles)
    # Earth: a dull thud and a little grit.
    return mix(sweep(120.0 * vary, 60.0, 0.12, 0.6, 0.03), noise(rng, 0.1, 0.3, 0.02 * vary, 0.25))


def bubble(rng, frequency):
    """A bubble: a short sine sliding up as it closes."""
    out = []
    phase = 0.0
    seconds = rng.uniform(0.03, 0.06)
    count = int(seconds * RATE)
    for i in range(count):
        t = i / RATE
        phase += TWO_PI * frequency * (1.0 + t / seconds) / RATE
        out.append(0.18 * math.sin(math.pi * i / count) * math.sin(phase))
    return out


def kit_effects():
    """The files above, by name: per gun sfx/shot-, reload- and dry-NAME.wav, the grenade's pin and
    throw, and sfx/step-SURFACE-N.wav."""
    effects = {}
    for name, voice in GUN_VOICES.items():
        effects[f"sfx/shot-{name}.wav"] = lambda v=voice: gun_shot(v)
        effects[f"sfx/reload-{name}.wav"] = lambda v=voice: gun_reload(v)
        effects[f"sfx/dry-{name}.wav"] = lambda v=voice: dry_fire(v)
    effects["sfx/grenade-pin.wav"] = grenade_pin
    effects["sfx/grenade-throw.wav"] = grenade_throw
    for surface in STEP_SURFACES:
        for variant in range(SURFACE_STEPS):
            effects[f"sfx/step-{surface}-{variant + 1}.wav"] = lambda s=surface, v=variant: step_on(s, v)
    return effects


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
EFFECTS.update(kit_effects())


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
