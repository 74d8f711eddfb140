#!/usr/bin/env python3
"""Synthesises the game's sound effects and its music loop into resources/sounds/.

Everything is made from sine partials, plucked and swelled envelopes and seeded noise, so the clips are the
project's own and the script always writes the same files. Effects are WAV (22050 Hz, mono, 16-bit); the music
loop is written as WAV and encoded to OGG Vorbis with sox.

Run from the repository root: python3 tools/sounds/make_sounds.py
"""
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
OUT = os.path.join("resources", "sounds")
TAU = 2 * math.pi


def note(name):
    """Frequency of a note such as "C5" or "F#4" (A4 = 440 Hz)."""
    names = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2, "G#": -1, "A": 0,
             "A#": 1, "B": 2}
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((names[pitch] + 12 * (octave - 4)) / 12)


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix_into(buf, part, at=0.0, gain=1.0):
    start = int(at * RATE)
    if len(buf) < start + len(part):
        buf.extend([0.0] * (start + len(part) - len(buf)))
    for i, v in enumerate(part):
        buf[start + i] += v * gain


def tone(freq, seconds, attack=0.005, decay=None, partials=((1, 1.0),), sweep_to=None, vibrato=0.0):
    """A tone of sine partials with a short attack and an exponential decay (decay: time to -60 dB)."""
    n = int(seconds * RATE)
    decay = decay if decay is not None else seconds
    out = []
    phase = [0.0] * len(partials)
    for i in range(n):
        t = i / RATE
        f = freq if sweep_to is None else freq * (sweep_to / freq) ** (t / seconds)
        if vibrato:
            f *= 1 + vibrato * math.sin(TAU * 5.5 * t)
        env = min(1.0, t / attack) if attack > 0 else 1.0
        env *= 10 ** (-3 * t / decay)
        # The last 5 ms always close to zero, so a clip never ends in a click.
        env *= min(1.0, (n - i) / (0.005 * RATE))
        v = 0.0
        for k, (mult, amp) in enumerate(partials):
            phase[k] += TAU * f * mult / RATE
            v += amp * math.sin(phase[k])
        out.append(v * env)
    return out


def noise(seconds, seed, color="pink"):
    rng = random.Random(seed)
    out = []
    b = [0.0] * 7
    brown = 0.0
    for _ in range(int(seconds * RATE)):
        w = rng.uniform(-1, 1)
        if color == "white":
            out.append(w)
        elif color == "brown":
            brown = max(-1.0, min(1.0, brown + 0.02 * w))
            out.append(brown * 3)
        else:  # Paul Kellet's economy pink filter
            b[0] = 0.99886 * b[0] + w * 0.0555179
            b[1] = 0.99332 * b[1] + w * 0.0750759
            b[2] = 0.96900 * b[2] + w * 0.1538520
            b[3] = 0.86650 * b[3] + w * 0.3104856
            b[4] = 0.55000 * b[4] + w * 0.5329522
            b[5] = -0.7616 * b[5] - w * 0.0168980
            out.append((sum(b[:6]) + b[6] + w * 0.5362) * 0.11)
            b[6] = w * 0.115926
    return out


def bandpass(samples, centre_from, centre_to=None, q=1.5):
    """A resonant band-pass (state-variable filter) whose centre may glide over the clip."""
    centre_to = centre_to or centre_from
    low = band = 0.0
    out = []
    n = len(samples)
    for i, x in enumerate(samples):
        fc = centre_from * (centre_to / centre_from) ** (i / max(1, n - 1))
        f = 2 * math.sin(math.pi * min(fc, RATE / 6) / RATE)
        high = x - low - band / q
        band += f * high
        low += f * band
        out.append(band)
    return out


def envelope(samples, attack, release, shape=1.0):
    n = len(samples)
    a, r = max(1, int(attack * RATE)), max(1, int(release * RATE))
    out = []
    for i, v in enumerate(samples):
        e = min(1.0, i / a, (n - i) / r)
        out.append(v * max(0.0, e) ** shape)
    return out


def normalise(samples, peak):
    top = max(1e-9, max(abs(v) for v in samples))
    return [v * peak / top for v in samples]


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, v)) * 32767)) for v in samples))


BELL = ((1, 1.0), (2, 0.35), (3, 0.12), (4.2, 0.05))
SOFT = ((1, 1.0), (2, 0.2), (3, 0.06))


def chime(names, step, ring, gain=0.5):
    out = []
    for k, name in enumerate(names):
        mix_into(out, tone(note(name), ring, decay=ring, partials=BELL), at=k * step, gain=gain)
    return out


def effects():
    fx = {}
    fx["take"] = tone(660, 0.12, decay=0.12, partials=SOFT, sweep_to=880)
    fx["take_inventory_item_back"] = tone(720, 0.16, decay=0.18, partials=SOFT, sweep_to=430)
    fx["right_move"] = chime(["C6", "E6"], 0.07, 0.45)
    fx["very_good_move"] = chime(["C5", "E5", "G5", "C6"], 0.07, 0.5)
    fx["swisher_inventory_thing_2"] = envelope(bandpass(noise(0.35, 1), 900, 3200, q=2.0), 0.12, 0.2, 1.5)
    scratch = [v * (0.55 + 0.45 * math.sin(TAU * 14 * i / RATE) ** 2)
               for i, v in enumerate(bandpass(noise(0.6, 2, "white"), 3800, 3000, q=3.0))]
    fx["pencil"] = envelope(scratch, 0.03, 0.15)
    fx["start_level_whooshes"] = envelope(bandpass(noise(0.8, 3), 300, 2400, q=1.8), 0.35, 0.4, 1.6)

    win = chime(["C5", "E5", "G5", "C6"], 0.11, 1.2, gain=0.45)
    for name in ("C5", "E5", "G5", "C6", "E6"):
        mix_into(win, tone(note(name), 1.9, attack=0.05, decay=2.2, partials=SOFT, vibrato=0.003), at=0.5,
                 gain=0.22)
    mix_into(win, chime(["G6", "C7"], 0.09, 0.6, gain=0.18), at=0.55)
    fx["Win_MF"] = win

    fx["tap"] = tone(1250, 0.045, attack=0.001, decay=0.04, partials=((1, 1.0), (2.7, 0.2)))
    unlock = tone(500, 0.22, decay=0.5, partials=SOFT, sweep_to=1000)
    mix_into(unlock, chime(["G5", "D6"], 0.06, 0.4), at=0.16)
    fx["unlock_level"] = unlock
    fx["goal_counter"] = tone(1500, 0.06, attack=0.001, decay=0.05, partials=((1, 1.0), (2, 0.3)))
    fx["goal_complete"] = chime(["G5", "C6", "E6"], 0.06, 0.55)
    # One exact number of cycles of both the tone and its tremolo, so the loop has no seam.
    fx["progress_bar"] = [0.5 * math.sin(TAU * 520 * i / RATE) * (0.75 + 0.25 * math.sin(TAU * 8 * i / RATE))
                          for i in range(int(0.5 * RATE))]
    fx["get_reward_button"] = chime(["E6", "G6", "C7"], 0.05, 0.3, gain=0.45)
    fx["booster_achieve"] = chime(["C5", "G5", "C6", "E6", "G6"], 0.06, 0.45, gain=0.4)
    pop = tone(300, 0.08, attack=0.001, decay=0.06, sweep_to=700)
    mix_into(pop, chime(["A5", "E6"], 0.05, 0.3), at=0.05)
    fx["booster_get"] = pop
    shimmer = []
    for f, d in ((note("A5"), 0.0), (note("A5") * 1.006, 0.0), (note("E6"), 0.12)):
        mix_into(shimmer, tone(f, 0.8 - d, attack=0.08, decay=0.9, partials=SOFT, vibrato=0.004), at=d,
                 gain=0.35)
    fx["secret_level_bar"] = [v * (0.7 + 0.3 * math.sin(TAU * 6 * i / RATE)) for i, v in enumerate(shimmer)]
    fx["star_get"] = chime(["G6", "C7"], 0.04, 0.4)
    fx["chest_progress_bar_VW2"] = tone(400, 0.6, attack=0.05, decay=1.2, partials=SOFT, sweep_to=900)
    appear = tone(90, 0.25, attack=0.002, decay=0.2, sweep_to=60)
    mix_into(appear, envelope(bandpass(noise(0.5, 4), 5000, q=4.0), 0.15, 0.3), at=0.05, gain=0.5)
    mix_into(appear, chime(["C6", "G6"], 0.08, 0.4, gain=0.3), at=0.12)
    fx["chest_appear"] = appear
    creak = [v * (0.5 + 0.5 * math.sin(TAU * 23 * i / RATE)) for i, v in
             enumerate(bandpass(noise(0.35, 5, "white"), 700, 450, q=6.0))]
    opened = envelope(creak, 0.05, 0.1)
    mix_into(opened, chime(["C5", "E5", "G5", "C6", "E6"], 0.06, 0.6, gain=0.4), at=0.3)
    fx["chest_open"] = opened
    fx["level_lock_click"] = tone(220, 0.1, attack=0.001, decay=0.08, partials=((1, 1.0), (3, 0.3), (5, 0.12)))
    # The looping noise bed of the noise player: a soft band of pink noise with matching ends.
    bed = bandpass(noise(1.5, 6), 1200, q=0.8)
    fade = int(0.25 * RATE)
    for i in range(fade):  # cross-fade the tail into the head for a seamless loop
        k = i / fade
        bed[i] = bed[i] * k + bed[len(bed) - fade + i] * (1 - k)
    fx["noise"] = bed[: len(bed) - fade]

    peaks = {"tap": 0.5, "goal_counter": 0.45, "progress_bar": 0.35, "noise": 0.4, "pencil": 0.45,
             "swisher_inventory_thing_2": 0.5, "start_level_whooshes": 0.5, "level_lock_click": 0.5}
    return {name: normalise(s, peaks.get(name, 0.7)) for name, s in fx.items()}


def music():
    """A gentle 32-second loop at 60 beats a minute: eight four-beat chords of soft swelled pads, a plucked
    arpeggio over them and a quiet bass. Every chord swells from silence and back, so the loop joins cleanly."""
    chords = [("C4", "E4", "G4", "C3"), ("A3", "C4", "E4", "A2"), ("F3", "A3", "C4", "F2"),
              ("G3", "B3", "D4", "G2"), ("C4", "E4", "G4", "C3"), ("E3", "G3", "B3", "E2"),
              ("F3", "A3", "C4", "F2"), ("G3", "B3", "D4", "G2")]
    bar = 4.0
    melody = [["E5", "G5", "C6", "G5"], ["E5", "A5", "C6", "A5"], ["F5", "A5", "C6", "A5"],
              ["D5", "G5", "B5", "G5"], ["E5", "G5", "C6", "E6"], ["E5", "G5", "B5", "G5"],
              ["C5", "F5", "A5", "C6"], ["B4", "D5", "G5", "B5"]]
    out = silence(bar * len(chords))
    for k, (a, b, c, bass) in enumerate(chords):
        at = k * bar
        pad = []
        for name, gain in ((a, 0.16), (b, 0.14), (c, 0.13)):
            for detune in (1.0, 1.004):
                mix_into(pad, tone(note(name) * detune, bar, attack=0.0, decay=60, partials=SOFT, vibrato=0.002),
                         gain=gain)
        mix_into(out, envelope(pad, 1.2, 1.4, 1.5), at=at)
        mix_into(out, envelope(tone(note(bass), bar, attack=0.0, decay=30, partials=((1, 1.0), (2, 0.25))),
                               0.3, 0.8), at=at, gain=0.22)
        for beat, name in enumerate(melody[k]):
            mix_into(out, tone(note(name), 1.6, attack=0.004, decay=1.4, partials=BELL), at=at + beat + 0.02,
                     gain=0.11)
    # Notes ringing past the last bar continue over the first one, as they would when the loop repeats.
    length = int(bar * len(chords) * RATE)
    for i in range(length, len(out)):
        out[i - length] += out[i]
    return normalise(out[:length], 0.6)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, samples in effects().items():
        write_wav(os.path.join(OUT, name + ".wav"), samples)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "music_main.wav")
        write_wav(wav, music())
        try:
            subprocess.run(["sox", wav, "-C", "5", os.path.join(OUT, "music_main.ogg")], check=True)
        except (OSError, subprocess.CalledProcessError) as e:
            sys.exit(f"sox could not encode the music loop: {e}")


if __name__ == "__main__":
    main()
