"""Recipes for the game's sound effects and interface sounds.

Each recipe returns float samples (mono or stereo) before normalising; the
generator normalises, trims one-shots to their tail and encodes.
"""
import numpy as np

from dsp import (SR, samples, timeline, white, rng, sine, additive, saw_partials,
                 env_ar, ramp, lowpass, highpass, bandpass, resonator, swept,
                 spectral_shape, smooth_random, band_gain, saturate,
                 reverb_ir, reverb, place, fold_loop, fade, midi_hz)

OUTDOOR = reverb_ir(1.4, 1.1, seed=11, brightness=5000.0, predelay=0.03)
SMALL_ROOM = reverb_ir(0.5, 0.35, seed=12, brightness=7000.0)
HALL = reverb_ir(2.2, 1.8, seed=13, brightness=6000.0)


def loop_phase(freq, multiple=1):
    """Phase (cycles) of a per-sample frequency, rescaled to end on a whole number
    of cycles (a multiple of `multiple`) so the waveform closes on itself."""
    ph = np.concatenate([[0.0], np.cumsum(freq)[:-1]]) / SR
    total = (ph[-1] + freq[-1] / SR)
    target = max(multiple, round(total / multiple) * multiple)
    return ph * (target / total)


def burst(n, seed, attack=0.001, tau=0.02):
    return white(n, seed) * env_ar(n, attack, tau)


def thump(start_hz, end_hz, drop, tau, length):
    n = samples(length)
    t = timeline(n)
    freq = end_hz + (start_hz - end_hz) * np.exp(-t / drop)
    return sine(freq) * env_ar(n, 0.002, tau)


def struck(modes, length, seed, strike=0.003):
    """A short noise strike ringing a set of (freq, q, gain) body modes."""
    n = samples(length)
    exciter = burst(n, seed, attack=0.0005, tau=strike)
    return sum(g * resonator(exciter, f, q) for f, q, g in modes)


def crackles(n, rate, seed, low=1500.0, high=5000.0, density=None):
    """Sparse sharp pops (fire, debris); density scales the rate over time."""
    r = rng(seed)
    out = np.zeros(n)
    t = 0.0
    while True:
        t += r.exponential(1.0 / rate)
        i = samples(t)
        if i >= n:
            break
        if density is not None and r.random() > density[i]:
            continue
        pop = burst(samples(0.006), int(r.integers(1 << 30)), 0.0002, 0.0012) * r.uniform(0.3, 1.0)
        place(out, pop, i)
    return bandpass(out, low, high)


# ---------------------------------------------------------------- impacts

def collision():
    n = samples(0.9)
    hull = thump(135.0, 72.0, 0.05, 0.1, 0.9)
    wood = struck([(185, 9, 1.0), (320, 11, 0.8), (540, 14, 0.6), (860, 18, 0.45),
                   (1290, 22, 0.3)], 0.9, seed=21, strike=0.004)
    knock2 = struck([(210, 9, 0.6), (610, 14, 0.4), (990, 20, 0.25)], 0.9, seed=22)
    crunch = bandpass(burst(n, 23, 0.001, 0.035), 700.0, 3200.0)
    slosh = lowpass(bandpass(white(n, 24), 250.0, 1400.0) * env_ar(n, 0.04, 0.18), 1800.0)
    x = 0.5 * hull + 0.05 * wood + 0.8 * crunch + 0.5 * slosh
    place(x, 0.025 * knock2, samples(0.075))
    return saturate(x / np.max(np.abs(x)), 1.6)


def shield_impact():
    n = samples(1.0)
    t = timeline(n)
    carrier = 950.0 * np.exp(-t / 0.25) + 380.0
    index = 7.0 * np.exp(-t / 0.08)
    zap = np.sin(2 * np.pi * np.cumsum(carrier) / SR
                 + index * sine(carrier * 1.41)) * env_ar(n, 0.001, 0.12)
    ring_env = env_ar(n, 0.002, 0.28) * (0.75 + 0.25 * sine(np.full(n, 19.0)))
    ring = np.zeros(n)
    for ratio, amp, tau in [(1.0, 1.0, 0.3), (2.76, 0.6, 0.2), (5.4, 0.35, 0.12), (8.93, 0.2, 0.08)]:
        ring += amp * sine(620.0 * ratio, n) * np.exp(-t / tau)
    ring *= ring_env
    fizz = crackles(n, 90.0, 31, 2500.0, 9000.0) * env_ar(n, 0.001, 0.15)
    whump = thump(140.0, 70.0, 0.04, 0.07, 1.0)
    x = 0.55 * zap + 0.35 * ring + 1.2 * fizz + 0.6 * whump
    return reverb(x, SMALL_ROOM, 0.18)


def machine_gun():
    length = 1.2
    n = samples(length)
    x = np.zeros(n)
    r = rng(41)
    interval = 1.0 / 13.0
    for shot in range(6):
        at = samples(shot * interval + r.uniform(-0.003, 0.003))
        level = 1.0 if shot == 0 else r.uniform(0.82, 0.97)
        m = samples(0.25)
        seed = 400 + shot
        crack = bandpass(burst(m, seed, 0.0003, 0.006), 1500.0, 7000.0)
        body = bandpass(burst(m, seed + 50, 0.0008, 0.022), 140.0, 900.0)
        punch = thump(160.0 * r.uniform(0.95, 1.05), 85.0, 0.012, 0.03, 0.25)
        bolt = struck([(3150, 35, 1.0), (4700, 40, 0.6)], 0.25, seed + 90)
        shot_sound = 1.0 * crack + 1.6 * body + 0.5 * punch
        place(shot_sound, 0.02 * bolt, samples(0.028))
        place(x, level * shot_sound, at)
    x = saturate(x / np.max(np.abs(x)), 2.2)
    return reverb(x, OUTDOOR, 0.16)


def turret_fire():
    n = samples(1.6)
    t = timeline(n)
    sub = thump(95.0, 50.0, 0.06, 0.16, 1.6)
    blast = swept(white(n, 51), "lowpass", 2400.0 * np.exp(-t / 0.09) + 260.0, 0.9)
    blast *= env_ar(n, 0.002, 0.22)
    crack = highpass(burst(n, 52, 0.0003, 0.009), 1800.0)
    x = 0.55 * sub + 1.1 * blast + 0.7 * crack
    x = saturate(x / np.max(np.abs(x)), 2.0)
    return reverb(x, OUTDOOR, 0.3)


def enemy_explosion():
    n = samples(3.2)
    t = timeline(n)
    crack = highpass(burst(n, 61, 0.0005, 0.02), 900.0)
    body = swept(white(n, 62), "lowpass", 3200.0 * np.exp(-t / 0.25) + 140.0, 0.8)
    body *= env_ar(n, 0.004, 0.65)
    sub = thump(70.0, 38.0, 0.12, 0.45, 3.2)
    rumble = lowpass(white(n, 63), 180.0, order=4) * env_ar(n, 0.05, 1.0)
    debris = crackles(n, 70.0, 64, 900.0, 4200.0, density=np.exp(-t / 0.5)) * (t > 0.08)
    splash = bandpass(white(n, 65), 450.0, 3200.0) * env_ar(n, 0.25, 0.45)
    x = 0.5 * crack + 1.3 * body + 0.6 * sub + 0.6 * rumble + 0.9 * debris
    place(x, 0.22 * splash, samples(0.28))
    x = saturate(x / np.max(np.abs(x)), 1.8)
    return reverb(x, HALL, 0.22)


# ---------------------------------------------------------------- weapons

def rail_gun():
    charge_len = 0.75
    n = samples(2.6)
    cn = samples(charge_len)
    tc = timeline(cn)
    progress = tc / charge_len
    pitch = 170.0 * (2600.0 / 170.0) ** (progress ** 1.4)
    trem = 0.7 + 0.3 * np.sin(2 * np.pi * np.cumsum(6.0 + 44.0 * progress) / SR)
    whine = additive(pitch, [1.0, 0.45, 0.22, 0.1]) * trem * progress ** 1.6
    buzz_f = 55.0 + 70.0 * progress
    buzz = bandpass(additive(buzz_f, saw_partials(60)), 300.0, 2500.0) * progress * 0.4
    charge = fade(whine + buzz, fade_in=0.05, fade_out=0.006)
    x = np.zeros(n)
    place(x, 0.5 * charge, 0)

    fire_at = cn
    m = n - fire_at
    tf = timeline(m)
    crack = highpass(burst(m, 71, 0.0002, 0.012), 1200.0)
    zap_f = 200.0 + 4200.0 * np.exp(-tf / 0.045)
    zap = saturate(additive(zap_f, [1.0, 0.5, 0.3]) * env_ar(m, 0.001, 0.09), 2.5)
    boom = swept(white(m, 72), "lowpass", 1800.0 * np.exp(-tf / 0.12) + 120.0, 0.8)
    boom *= env_ar(m, 0.003, 0.45)
    sub = thump(80.0, 40.0, 0.08, 0.35, m / SR)
    shot = 0.8 * crack + 0.5 * zap + 1.0 * boom + 0.55 * sub
    place(x, shot, fire_at)
    x = saturate(x / np.max(np.abs(x)), 1.5)
    return reverb(x, OUTDOOR, 0.28)


def flamethrower_loop():
    n = samples(3.0)
    wobble = 1.0 + 0.28 * smooth_random(n, 5.0, 81) + 0.1 * smooth_random(n, 18.0, 82)
    roar = spectral_shape(white(n, 83), lambda f: band_gain(60.0, 900.0)(f)
                          * (1.0 + 1.5 * np.exp(-((f - 260.0) / 140.0) ** 2)))
    hiss = spectral_shape(white(n, 84), band_gain(2200.0, 7500.0))
    rumble = spectral_shape(white(n, 85), band_gain(30.0, 140.0, order=3))
    pops = np.zeros(n + samples(0.05))
    place(pops, crackles(n, 28.0, 86, 1200.0, 5200.0), 0)
    pops = fold_loop(pops, n)
    roar /= np.std(roar)
    hiss /= np.std(hiss)
    rumble /= np.std(rumble)
    x = (1.0 * roar + 0.18 * hiss * (0.9 + 0.2 * smooth_random(n, 9.0, 87))) * wobble
    x += 0.5 * rumble + 0.2 * pops / np.std(pops)
    return x


# ---------------------------------------------------------------- engine

def engine(rate, brightness, wash, spray, seed, wobble_depth):
    """A boat motor: combustion pulses ringing the hull, over churned water."""
    n = samples(3.0)
    freq = rate * (1.0 + wobble_depth * smooth_random(n, 1.2, seed)
                   + 0.004 * smooth_random(n, 9.0, seed + 1))
    ph = loop_phase(freq, multiple=2)
    cycle = np.floor(ph).astype(int)
    frac = ph - cycle
    cycles = cycle.max() + 1
    strength = 1.0 + 0.12 * rng(seed + 2).standard_normal(cycles)
    strength[1::2] *= 0.8
    pulse = (np.exp(-frac * 7.0) - 0.15) * strength[cycle]
    cam = 0.3 * np.sin(np.pi * ph)
    body = spectral_shape(pulse, lambda f: band_gain(25.0, brightness)(f)
                          * (1.0 + 2.2 * np.exp(-((f - 115.0) / 45.0) ** 2)
                             + 1.2 * np.exp(-((f - 390.0) / 120.0) ** 2)))
    churn_amp = 0.8 + 0.2 * smooth_random(n, 3.0, seed + 3)
    churn = spectral_shape(white(n, seed + 4), band_gain(70.0, 650.0)) * churn_amp
    rush = spectral_shape(white(n, seed + 5), band_gain(300.0, 2800.0)) \
        * (0.85 + 0.15 * smooth_random(n, 4.0, seed + 6))
    hiss = spectral_shape(white(n, seed + 7), band_gain(3000.0, 9000.0)) \
        * (0.7 + 0.3 * smooth_random(n, 6.0, seed + 8))
    norm = lambda s: s / np.std(s)
    mix = norm(body) + 0.6 * cam + 0.45 * norm(churn) + wash * norm(rush) + spray * norm(hiss)
    # Start the loop half a firing cycle in, so its seam sits between two pulses.
    return np.roll(mix, -samples(0.5 / rate))


def engine_idle():
    return engine(rate=31.0, brightness=900.0, wash=0.12, spray=0.02, seed=91,
                  wobble_depth=0.025)


def engine_drive():
    return engine(rate=58.0, brightness=2600.0, wash=0.55, spray=0.16, seed=95,
                  wobble_depth=0.012)


# ---------------------------------------------------------------- power sweeps

def power_sweep(f_from, f_to, cut_from, cut_to, length, seed, chime=None):
    """A resonant-filtered saw gliding between pitches: energy moving."""
    n = samples(length)
    t = timeline(n)
    shape = (t / length) ** 0.8
    f = f_from * (f_to / f_from) ** shape
    tone = additive(f, saw_partials(80)) + 0.5 * additive(f * 1.005, saw_partials(80))
    cutoff = cut_from * (cut_to / cut_from) ** shape
    x = swept(tone, "lowpass", cutoff, q=4.0) * env_ar(n, 0.01, 0.09, hold=length * 0.72)
    x += 0.25 * sine(f * 2.0) * env_ar(n, 0.02, 0.05, hold=length * 0.6)
    x += 0.08 * highpass(white(n, seed), 4000.0) * env_ar(n, 0.005, 0.06, hold=length * 0.5)
    if chime is not None:
        m = samples(0.5)
        bell = sum(a * sine(midi_hz(chime) * r, m) * np.exp(-timeline(m) / tau)
                   for r, a, tau in [(1, 1.0, 0.18), (2.0, 0.35, 0.1), (3.01, 0.15, 0.06)])
        x = np.concatenate([x, np.zeros(m)])
        place(x, 0.45 * bell, samples(length * 0.82))
    return reverb(x / np.max(np.abs(x)), SMALL_ROOM, 0.2)


def energy_up():
    return power_sweep(180.0, 720.0, 500.0, 7000.0, 0.42, 101, chime=88)


def energy_down():
    return power_sweep(720.0, 160.0, 7000.0, 380.0, 0.42, 102)


def shield_sweep(f_from, f_to, length, seed, rising):
    """A humming force field swelling up or collapsing: chorused hum whose pitch,
    tremolo and sheen follow the sweep."""
    n = samples(length + 0.4)
    t = timeline(n)
    progress = np.clip(t / length, 0.0, 1.0)
    shape = progress ** (0.7 if rising else 1.3)
    f = f_from * (f_to / f_from) ** shape
    voices = sum(additive(f * d, saw_partials(40, 1.3)) for d in (0.994, 1.0, 1.007))
    body = swept(voices, "bandpass", f * 3.0, q=2.5)
    trem_rate = 9.0 + 16.0 * (shape if rising else 1.0 - shape)
    trem = 0.75 + 0.25 * np.sin(2 * np.pi * np.cumsum(trem_rate) / SR)
    sheen = sum(a * sine(f * k) for k, a in [(4.0, 0.2), (6.0, 0.12), (8.02, 0.08)])
    hum = additive(np.full(n, 60.0), [1.0, 0.5, 0.3, 0.2])
    env = env_ar(n, 0.06 if rising else 0.01, 0.12, hold=length - 0.06)
    x = (body * trem + sheen * (shape if rising else 1 - shape) + 0.25 * hum) * env
    if not rising:
        x += 0.5 * crackles(n, 40.0, seed, 2000.0, 7000.0) * env_ar(n, 0.001, 0.25)
    return reverb(x / np.max(np.abs(x)), SMALL_ROOM, 0.25)


def shield_up():
    return shield_sweep(110.0, 440.0, 0.75, 111, rising=True)


def shield_down():
    return shield_sweep(440.0, 95.0, 0.75, 112, rising=False)


def weapon_equip():
    n = samples(0.6)
    click = struck([(2100, 40, 1.0), (3400, 45, 0.8), (5600, 50, 0.5)], 0.6, 121)
    slide = bandpass(white(n, 122), 1500.0, 4200.0) * ramp(n, [(0, 0), (0.03, 0), (0.05, 1),
                                                                (0.11, 0.6), (0.12, 0), (1, 0)])
    clack = struck([(900, 25, 1.0), (1700, 30, 0.8), (2900, 35, 0.6)], 0.6, 123, strike=0.002)
    heavy = thump(180.0, 110.0, 0.01, 0.025, 0.6)
    blip = sine(1320.0, samples(0.12)) * env_ar(samples(0.12), 0.003, 0.03)
    x = 0.05 * click + 0.12 * slide
    place(x, 0.06 * clack + 0.5 * heavy, samples(0.13))
    place(x, 0.3 * blip, samples(0.21))
    return reverb(x / np.max(np.abs(x)), SMALL_ROOM, 0.15)


# ---------------------------------------------------------------- interface & pickups

def bell_tone(freq, length, partials):
    n = samples(length)
    t = timeline(n)
    x = sum(a * sine(freq * r, n) * np.exp(-t / tau) for r, a, tau in partials)
    return x * env_ar(n, 0.001, 100.0)


def health_kit():
    glass = [(1.0, 1.0, 0.35), (2.0, 0.3, 0.2), (3.0, 0.12, 0.12), (4.17, 0.08, 0.06)]
    x = np.zeros(samples(1.4))
    for i, note in enumerate([84, 88, 91, 96]):
        place(x, (0.8 + 0.1 * i) * bell_tone(midi_hz(note), 1.2, glass), samples(0.065 * i))
    sparkle = highpass(white(len(x), 131), 6000.0) * env_ar(len(x), 0.15, 0.2) * 0.05
    return reverb(x + sparkle, HALL, 0.18)


def menu_hover():
    marimba = [(1.0, 1.0, 0.045), (3.93, 0.25, 0.012), (9.2, 0.05, 0.005)]
    x = bell_tone(880.0, 0.18, marimba)
    x += 0.15 * highpass(burst(len(x), 141, 0.0002, 0.002), 3000.0)
    return reverb(x, SMALL_ROOM, 0.12)


def inventory_hover():
    n = samples(0.2)
    t = timeline(n)
    f = 1600.0 * (1.0 + 0.06 * (1 - np.exp(-t / 0.02)))
    glassy = sine(f) * np.exp(-t / 0.04) + 0.3 * sine(f * 2.76) * np.exp(-t / 0.02)
    x = glassy * env_ar(n, 0.002, 100.0)
    return reverb(x, SMALL_ROOM, 0.12)


def menu_start():
    ship_bell = [(0.5, 0.35, 1.6), (1.0, 1.0, 1.2), (1.19, 0.45, 0.8), (1.5, 0.3, 0.6),
                 (2.0, 0.4, 0.5), (2.52, 0.2, 0.3), (3.01, 0.15, 0.25), (4.08, 0.08, 0.15)]
    n = samples(2.4)
    x = np.zeros(n)
    ding = bell_tone(midi_hz(79), 2.2, ship_bell)
    strike = highpass(burst(samples(0.02), 151, 0.0002, 0.002), 2000.0)
    place(x, ding, 0)
    place(x, 0.4 * strike, 0)
    place(x, 0.8 * ding, samples(0.32))
    place(x, 0.3 * strike, samples(0.32))
    t = timeline(n)
    whoosh = swept(white(n, 152), "bandpass", 300.0 + 2500.0 * np.clip(t / 0.5, 0, 1), q=1.2)
    whoosh *= env_ar(n, 0.3, 0.25)
    return reverb(x + 0.25 * whoosh, HALL, 0.25)


ONE_SHOTS = {
    "sfx/collision.ogg": collision,
    "sfx/shield_impact.ogg": shield_impact,
    "sfx/health_kit.ogg": health_kit,
    "sfx/machine_gun.ogg": machine_gun,
    "sfx/rail_gun.ogg": rail_gun,
    "sfx/turret_fire.ogg": turret_fire,
    "sfx/enemy_explosion.ogg": enemy_explosion,
    "sfx/energy_up.ogg": energy_up,
    "sfx/energy_down.ogg": energy_down,
    "sfx/shield_up.ogg": shield_up,
    "sfx/shield_down.ogg": shield_down,
    "sfx/weapon_equip.ogg": weapon_equip,
    "ui/menu_hover.ogg": menu_hover,
    "ui/inventory_hover.ogg": inventory_hover,
    "ui/menu_start.ogg": menu_start,
}

LOOPS = {
    "sfx/engine_idle.ogg": engine_idle,
    "sfx/engine_drive.ogg": engine_drive,
    "sfx/flamethrower_loop.ogg": flamethrower_loop,
}
