#!/usr/bin/env python3
"""Synthesises the game's sounds and its two music loops into data/sounds/ as 16-bit mono
WAV files. Every sound is a few oscillators, noise from a seeded generator and an
envelope, so a run writes the same bytes every time. Which event plays which file is
data/settings/SoundSettings.json: change a file there, or a recipe here and run again.
Standard library only.
"""
import math
import os
import random
import struct
import wave

from datadir import data_dir

RATE = 22050
TAU = 2 * math.pi


def seconds(n):
    return int(n * RATE)


def env(t, length, attack=0.005, release=None):
    """A fast attack and an exponential fall to silence at `length`."""
    if t < attack:
        return t / attack
    if release is None:
        release = length - attack
    x = (t - attack) / max(release, 1e-6)
    return max(0.0, 1.0 - x) ** 2


def tone(freq, length, wave_shape="sine", attack=0.005, gain=1.0, glide=None, vibrato=0.0):
    """One voice; `glide` is the frequency reached at the end."""
    out = []
    phase = 0.0
    n = seconds(length)
    for i in range(n):
        t = i / RATE
        f = freq if glide is None else freq + (glide - freq) * (i / n)
        if vibrato:
            f *= 1.0 + vibrato * math.sin(TAU * 6.0 * t)
        phase += f / RATE
        p = phase % 1.0
        if wave_shape == "sine":
            s = math.sin(TAU * p)
        elif wave_shape == "square":
            s = 1.0 if p < 0.5 else -1.0
        elif wave_shape == "saw":
            s = 2.0 * p - 1.0
        else:  # triangle
            s = 4.0 * abs(p - 0.5) - 1.0
        out.append(s * env(t, length, attack) * gain)
    return out


def noise(length, rng, gain=1.0, smooth=0.0, attack=0.002):
    """White noise through a one-pole low-pass (`smooth` 0 = none, near 1 = dull)."""
    out = []
    last = 0.0
    for i in range(seconds(length)):
        t = i / RATE
        last = last * smooth + (rng.random() * 2 - 1) * (1 - smooth)
        out.append(last * env(t, length, attack) * gain)
    return out


def mix(*parts, at=None):
    """Sums voices; `at` gives each part's start in seconds."""
    at = at or [0.0] * len(parts)
    length = max(seconds(a) + len(p) for p, a in zip(parts, at))
    out = [0.0] * length
    for p, a in zip(parts, at):
        start = seconds(a)
        for i, s in enumerate(p):
            out[start + i] += s
    return out


def clicks(length, rate_hz, rng, gain=1.0):
    out = [0.0] * seconds(length)
    step = RATE / rate_hz
    k = 0.0
    while int(k) < len(out):
        burst = noise(0.012, rng, gain * (0.6 + 0.4 * rng.random()), smooth=0.3)
        for i, s in enumerate(burst):
            if int(k) + i < len(out):
                out[int(k) + i] += s
        k += step
    return out


def note(n):
    """Frequency of MIDI note n."""
    return 440.0 * 2 ** ((n - 69) / 12)


def arpeggio(notes, step, length, shape="triangle", gain=0.5):
    return mix(*[tone(note(n), length, shape, gain=gain) for n in notes], at=[i * step for i in range(len(notes))])


def effects(rng):
    """Each event's sound, by file name."""
    return {
        "saw_swing": mix(tone(95, 0.28, "saw", gain=0.45, vibrato=0.08), noise(0.28, rng, 0.25, smooth=0.5)),
        "bow_shot": mix(tone(330, 0.3, "triangle", gain=0.6, glide=300), noise(0.12, rng, 0.35, smooth=0.7)),
        "minigun_shot": mix(noise(0.07, rng, 0.8, smooth=0.4), tone(140, 0.07, "square", gain=0.25, glide=70)),
        "shovel_swing": noise(0.24, rng, 0.7, smooth=0.85, attack=0.08),
        "wheelchair_swing": mix(clicks(0.26, 28, rng, 0.6), tone(70, 0.26, "triangle", gain=0.3)),
        "oil_swing": mix(noise(0.32, rng, 0.7, smooth=0.9, attack=0.01), tone(260, 0.2, "sine", gain=0.3, glide=90)),
        "battery_swing": mix(tone(620, 0.22, "square", gain=0.25, vibrato=0.3), noise(0.22, rng, 0.3, smooth=0.1)),
        "hit": mix(tone(130, 0.13, "sine", gain=0.8, glide=55), noise(0.03, rng, 0.5, smooth=0.2)),
        "zombie_bite": mix(clicks(0.2, 30, rng, 0.7), tone(85, 0.32, "saw", gain=0.35, glide=60, vibrato=0.05)),
        "zombie_death": mix(tone(180, 0.65, "saw", gain=0.35, glide=65, vibrato=0.04),
                            noise(0.65, rng, 0.15, smooth=0.9)),
        "brain_pick_up": tone(480, 0.11, "sine", gain=0.6, glide=900),
        "stack_full": mix(tone(300, 0.16, "square", gain=0.25), tone(220, 0.2, "square", gain=0.25), at=[0.0, 0.16]),
        "coin_landed": mix(tone(1320, 0.25, "sine", gain=0.4), tone(2640, 0.18, "sine", gain=0.15)),
        "sale": mix(tone(note(76), 0.22, "sine", gain=0.4), tone(note(84), 0.3, "sine", gain=0.4), at=[0.0, 0.09]),
        "purchase": arpeggio([72, 76, 79], 0.08, 0.25, "triangle", 0.45),
        "merge": mix(tone(300, 0.6, "triangle", gain=0.35, glide=1200), tone(900, 0.6, "sine", gain=0.15, glide=1800,
                                                                               vibrato=0.02)),
        "equip": mix(noise(0.02, rng, 0.5, smooth=0.1), tone(note(67), 0.18, "triangle", gain=0.35),
                     tone(note(74), 0.18, "triangle", gain=0.3), at=[0.0, 0.02, 0.05]),
        "level_start": arpeggio([67, 72, 79], 0.12, 0.35, "square", 0.2),
        "win": arpeggio([72, 76, 79, 84], 0.14, 0.55, "triangle", 0.45),
        "loss": arpeggio([67, 63, 60, 55], 0.18, 0.6, "triangle", 0.45),
        "button_press": mix(noise(0.012, rng, 0.4, smooth=0.2), tone(1000, 0.04, "sine", gain=0.3)),
    }


def music(bass, chords, melody, beats_per_second, rng, drums=True):
    """A seamless loop: every note ends before the loop does."""
    beat = 1.0 / beats_per_second
    length = beat * 4 * len(chords)
    out = [0.0] * seconds(length)

    def add(part, start):
        s0 = seconds(start)
        for i, s in enumerate(part):
            if s0 + i < len(out):
                out[s0 + i] += s

    for bar, (root, chord) in enumerate(zip(bass, chords)):
        for b in range(4):
            t = (bar * 4 + b) * beat
            add(tone(note(root - 12 if b % 2 == 0 else root), beat * 0.9, "triangle", gain=0.35), t)
            for n in chord:
                add(tone(note(n), beat * 0.45, "sine", gain=0.08), t + beat * 0.5)
            if drums:
                add(noise(0.05, rng, 0.25 if b % 2 else 0.12, smooth=0.6 if b % 2 else 0.2), t)
    for i, n in enumerate(melody):
        if n:
            add(tone(note(n), beat * 0.8, "square", gain=0.07), i * beat)
    return out


def write(path, samples, fade_seconds=0.004):
    """16-bit mono; the last few milliseconds fade out, so no sound ends on a click."""
    fade = min(len(samples), seconds(fade_seconds))
    samples = samples[:len(samples) - fade] + [s * (fade - 1 - i) / fade for i, s in enumerate(samples[len(samples) - fade:])]
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.85 / peak if peak > 0.85 else 1.0
    frames = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, s * scale)) * 32767))) for s in samples)
    with wave.open(path, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(frames)


def main():
    out = data_dir("sounds")
    os.makedirs(out, exist_ok=True)
    rng = random.Random(11)
    for name, samples in effects(rng).items():
        write(os.path.join(out, name + ".wav"), samples)
    # Play: driving, minor, with drums. Screens: calm, major, no drums.
    write(os.path.join(out, "music_play.wav"),
          music([45, 41, 43, 40], [(57, 60, 64), (53, 57, 60), (55, 59, 62), (52, 56, 59)],
                [69, 0, 72, 69, 67, 0, 65, 0, 64, 65, 67, 0, 71, 0, 68, 0], 2.5, rng))
    write(os.path.join(out, "music_screens.wav"),
          music([48, 45, 41, 43], [(60, 64, 67), (57, 60, 64), (53, 57, 60), (55, 59, 62)],
                [76, 0, 0, 79, 0, 0, 77, 0, 76, 0, 0, 72, 0, 0, 74, 0], 2.0, rng, drums=False))


if __name__ == "__main__":
    main()
