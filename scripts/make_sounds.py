#!/usr/bin/env python3
"""Synthesise the game's sound clips into data/sounds/.

Makes the seven clips the game plays: button.wav, vuotLen.wav (piece picked
up), thaXuong.wav (piece put back), khopVao.wav (piece snaps in), win.wav,
home.wav (the looping background music) and QuatRoi.wav (the fan falls).
Every clip is 16-bit PCM mono at 44100 Hz, built from sine partials with soft
envelopes; any randomness is seeded, so re-running this reproduces the same
files byte for byte.

The generated files are committed, so building the game needs no Python.
Run from the repository root after changing a sound:

    python3 scripts/make_sounds.py
"""

import math
import os
import random
import struct
import wave

RATE = 44100
OUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "sounds")

EFFECT_PEAK_DB = -3.0
MUSIC_PEAK_DB = -6.0

TWO_PI = 2.0 * math.pi


# ---------------------------------------------------------------- helpers

def midi(note):
    """Frequency of a MIDI note number (69 = A4 = 440 Hz)."""
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def samples(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * samples(seconds)


def ramp(i, n):
    """Raised-cosine ramp from 0 (i = 0) to 1 (i = n)."""
    if i >= n:
        return 1.0
    return 0.5 - 0.5 * math.cos(math.pi * i / n)


def tone(freq, seconds, partials=((1.0, 1.0, 0.3),), glide_to=None, glide_time=None,
         attack=0.004, release=0.01, vibrato=(0.0, 0.0)):
    """One note as a list of floats.

    partials: (frequency ratio, amplitude, decay time constant in seconds)
    for each sine partial; a decay of None holds the level.
    glide_to: end frequency of an exponential pitch glide over glide_time
    (the whole note when not given).
    attack/release: raised-cosine ramps at the start and end, so the note
    always starts and ends at exactly zero.
    vibrato: (rate in Hz, depth in semitones).
    """
    n = samples(seconds)
    n_attack = max(1, samples(attack))
    n_release = max(1, samples(release))
    n_glide = samples(glide_time) if glide_time else n
    vib_rate, vib_depth = vibrato
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq
        if glide_to is not None:
            f = freq * (glide_to / freq) ** (min(i, n_glide) / max(1, n_glide))
        if vib_depth:
            f *= 2.0 ** (vib_depth * math.sin(TWO_PI * vib_rate * t) / 12.0)
        value = 0.0
        for ratio, amp, decay in partials:
            level = amp if decay is None else amp * math.exp(-t / decay)
            value += level * math.sin(phase * ratio)
        env = ramp(i, n_attack) * ramp(n - 1 - i, n_release)
        out[i] = value * env
        phase += TWO_PI * f / RATE
    return out


def thud(seconds, freq=110.0, drop_to=45.0, decay=0.09, rng=None, noise=0.15):
    """A soft low knock: a falling sine with a little smoothed noise on top."""
    body = tone(freq, seconds, partials=((1.0, 1.0, decay), (2.0, 0.2, decay * 0.5)),
                glide_to=drop_to, glide_time=seconds * 0.6, attack=0.002, release=0.02)
    if rng is None or noise <= 0.0:
        return body
    n = len(body)
    smooth = 0.0
    for i in range(n):
        # one-pole low-pass keeps the noise a dull "puff" rather than a hiss
        smooth += 0.08 * (rng.uniform(-1.0, 1.0) - smooth)
        t = i / RATE
        body[i] += noise * smooth * math.exp(-t / (decay * 0.4)) * ramp(i, samples(0.002))
    return body


def mix(buf, clip, start_seconds, gain=1.0, wrap=False):
    """Add clip into buf at start_seconds; with wrap, overflow continues at the start."""
    start = samples(start_seconds)
    n = len(buf)
    for i, v in enumerate(clip):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        buf[j] += gain * v


def fade_edges(buf, fade_in=0.002, fade_out=0.01):
    n_in, n_out = samples(fade_in), samples(fade_out)
    n = len(buf)
    for i in range(n):
        buf[i] *= ramp(i, n_in) * ramp(n - 1 - i, n_out)
    return buf


def normalise(buf, peak_db):
    peak = max(abs(v) for v in buf) or 1.0
    scale = 10.0 ** (peak_db / 20.0) / peak
    return [v * scale for v in buf]


def write_wav(name, buf):
    path = os.path.join(OUT_DIR, name)
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767)))))
                      for v in buf)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    return path


# Instrument colours, as partial lists for tone().
MARIMBA = ((1.0, 1.0, 0.40), (3.93, 0.25, 0.08), (9.9, 0.05, 0.02))
MUSIC_BOX = ((1.0, 1.0, 0.50), (2.0, 0.25, 0.20), (3.0, 0.12, 0.10), (5.04, 0.05, 0.05))
BELL = ((1.0, 1.0, 0.35), (2.0, 0.35, 0.18), (2.76, 0.20, 0.10), (5.4, 0.08, 0.05))
SOFT_BASS = ((1.0, 1.0, 0.55), (2.0, 0.30, 0.25), (3.0, 0.08, 0.12))


# ---------------------------------------------------------------- effects

def make_button():
    """A soft pop: a short sine that drops a fifth, with a tiny tick on top."""
    buf = silence(0.11)
    mix(buf, tone(880.0, 0.10, partials=((1.0, 1.0, 0.025), (2.0, 0.15, 0.012)),
                  glide_to=590.0, glide_time=0.03, attack=0.002, release=0.02), 0.0)
    mix(buf, tone(2600.0, 0.012, partials=((1.0, 1.0, 0.003),), attack=0.0005, release=0.004),
        0.0, gain=0.25)
    return normalise(fade_edges(buf, 0.001, 0.01), EFFECT_PEAK_DB)


def make_picked_up():
    """A light upward blip: a glide from G4 up past an octave."""
    buf = silence(0.20)
    mix(buf, tone(392.0, 0.19, partials=((1.0, 1.0, 0.12), (2.0, 0.20, 0.06)),
                  glide_to=1046.5, glide_time=0.10, attack=0.006, release=0.05), 0.0)
    return normalise(fade_edges(buf), EFFECT_PEAK_DB)


def make_put_back():
    """A gentle downward boop, rounded like a wooden toy."""
    buf = silence(0.26)
    mix(buf, tone(698.5, 0.25, partials=((1.0, 1.0, 0.12), (3.0, 0.08, 0.05)),
                  glide_to=349.2, glide_time=0.14, attack=0.006, release=0.06), 0.0)
    # a quiet lower echo keeps it friendly rather than sad
    mix(buf, tone(523.3, 0.18, partials=((1.0, 1.0, 0.07),), glide_to=261.6,
                  glide_time=0.10, attack=0.006, release=0.05), 0.06, gain=0.25)
    return normalise(fade_edges(buf), EFFECT_PEAK_DB)


def make_snaps_in():
    """A bright click, then a two-note bell chime (E6 and B6)."""
    rng = random.Random(4)
    buf = silence(0.36)
    click = tone(3200.0, 0.015, partials=((1.0, 1.0, 0.004), (1.5, 0.4, 0.003)),
                 attack=0.0005, release=0.004)
    for i in range(len(click)):
        click[i] += 0.12 * rng.uniform(-1.0, 1.0) * math.exp(-i / (RATE * 0.002))
    click = fade_edges(click, 0.0005, 0.004)
    mix(buf, click, 0.0, gain=0.6)
    mix(buf, tone(midi(88), 0.32, partials=BELL, attack=0.003, release=0.06), 0.01, gain=0.6)
    mix(buf, tone(midi(95), 0.28, partials=BELL, attack=0.003, release=0.06), 0.06, gain=0.5)
    return normalise(fade_edges(buf, 0.0005, 0.02), EFFECT_PEAK_DB)


def make_win():
    """A rising C major arpeggio into a held chord, with music-box sparkles."""
    rng = random.Random(7)
    buf = silence(1.6)
    step = 0.09
    for k, note in enumerate((72, 76, 79, 84, 88)):  # C5 E5 G5 C6 E6
        mix(buf, tone(midi(note), 0.7, partials=MARIMBA, attack=0.003, release=0.1),
            k * step, gain=0.5)
    chord_at = 5 * step + 0.05
    for note in (72, 76, 79, 84):
        mix(buf, tone(midi(note), 1.6 - chord_at,
                      partials=((1.0, 1.0, 0.45), (2.0, 0.2, 0.2), (3.93, 0.1, 0.06)),
                      attack=0.01, release=0.25), chord_at, gain=0.3)
    # sparkle: quick high pentatonic pings scattered over the chord
    sparkle_notes = (96, 98, 100, 103, 105, 108)
    t = chord_at + 0.02
    while t < 1.25:
        note = rng.choice(sparkle_notes)
        mix(buf, tone(midi(note), 0.25, partials=((1.0, 1.0, 0.06), (2.0, 0.15, 0.03)),
                      attack=0.002, release=0.04), t, gain=0.12 + 0.06 * rng.random())
        t += 0.05 + 0.04 * rng.random()
    return normalise(fade_edges(buf, 0.001, 0.15), EFFECT_PEAK_DB)


def make_fan_falls():
    """A cartoon tumble: a descending slide whistle, then a soft thud."""
    rng = random.Random(11)
    buf = silence(1.1)
    whistle = tone(1760.0, 0.72, partials=((1.0, 1.0, None), (2.0, 0.08, None)),
                   glide_to=330.0, attack=0.015, release=0.06, vibrato=(7.0, 0.35))
    # let the whistle swell in and thin out towards the bottom of its slide
    for i in range(len(whistle)):
        x = i / len(whistle)
        whistle[i] *= 0.6 + 0.4 * math.sin(math.pi * min(1.0, x * 1.6))
    mix(buf, whistle, 0.0, gain=0.5)
    mix(buf, thud(0.32, freq=120.0, drop_to=48.0, decay=0.08, rng=rng, noise=0.12), 0.74)
    # a small bounce after the landing
    mix(buf, thud(0.16, freq=140.0, drop_to=70.0, decay=0.04, rng=rng, noise=0.08), 0.92,
        gain=0.35)
    return normalise(fade_edges(buf, 0.001, 0.03), EFFECT_PEAK_DB)


# ---------------------------------------------------------------- music

TEMPO = 100            # beats per minute
BEAT = 60.0 / TEMPO    # 0.6 s, a whole number of samples at 44100 Hz
BARS = 8
BEATS_PER_BAR = 4

# (bar chord root, third, fifth) as MIDI notes in the octave below middle C
CHORDS = [
    (48, 52, 55),  # C
    (45, 48, 52),  # Am
    (41, 45, 48),  # F
    (43, 47, 50),  # G
    (48, 52, 55),  # C
    (41, 45, 48),  # F
    (43, 47, 50),  # G
    (48, 52, 55),  # C
]

# Melody, one list of (MIDI note, beats) per bar; every bar adds up to four beats.
MELODY = [
    [(76, 1), (79, 1), (84, 1), (79, 1)],
    [(81, 1), (79, 0.5), (76, 0.5), (72, 2)],
    [(77, 1), (81, 1), (79, 1), (77, 1)],
    [(76, 1), (74, 1), (79, 2)],
    [(76, 0.5), (77, 0.5), (79, 1), (84, 1), (83, 0.5), (81, 0.5)],
    [(81, 1), (84, 1), (81, 1), (77, 1)],
    [(79, 1), (83, 0.5), (81, 0.5), (79, 1), (74, 1)],
    [(76, 1), (74, 1), (72, 2)],
]


def make_home():
    """The calm background loop: marimba tune, soft bass, music-box chord plinks.

    Eight bars of 4/4 at 100 bpm. Notes that ring past the end wrap around to
    the start, so the loop has no seam and needs no fade.
    """
    total_beats = BARS * BEATS_PER_BAR
    buf = [0.0] * (samples(BEAT) * total_beats)

    for bar, (notes, chord) in enumerate(zip(MELODY, CHORDS)):
        bar_start = bar * BEATS_PER_BAR
        assert sum(b for _, b in notes) == BEATS_PER_BAR, bar

        beat = bar_start
        for note, beats in notes:
            ring = max(1.2, beats * BEAT + 0.6)
            mix(buf, tone(midi(note), ring, partials=MARIMBA, attack=0.004, release=0.15),
                beat * BEAT, gain=0.55, wrap=True)
            beat += beats

        root, third, fifth = chord
        # bass: root on beat one, fifth on beat three
        for offset, note in ((0, root - 12), (2, fifth - 12)):
            mix(buf, tone(midi(note), 1.8, partials=SOFT_BASS, attack=0.01, release=0.2),
                (bar_start + offset) * BEAT, gain=0.5, wrap=True)
        # off-beat music-box plinks of the upper chord notes
        for offset in (1, 3):
            for note in (third + 12, fifth + 12):
                mix(buf, tone(midi(note), 1.0, partials=MUSIC_BOX, attack=0.003, release=0.12),
                    (bar_start + offset + 0.5) * BEAT, gain=0.12, wrap=True)

    return normalise(buf, MUSIC_PEAK_DB)


# ---------------------------------------------------------------- main

CLIPS = [
    ("button.wav", make_button),
    ("vuotLen.wav", make_picked_up),
    ("thaXuong.wav", make_put_back),
    ("khopVao.wav", make_snaps_in),
    ("win.wav", make_win),
    ("home.wav", make_home),
    ("QuatRoi.wav", make_fan_falls),
]


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    for name, make in CLIPS:
        buf = make()
        write_wav(name, buf)
        print(f"{name}: {len(buf) / RATE:.3f} s")


if __name__ == "__main__":
    main()
