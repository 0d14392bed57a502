#include "SoundRecipes.h"

#include "Synth.h"

#include <cmath>

namespace soundgen {

namespace {

// A bright brass-like voice for fanfares: harmonics falling off slowly, a soft attack, and a
// vibrato that sets in once the note is held.
Tone Brass(double freq, double length, double release, double tau) {
    Tone t;
    t.f0 = t.f1 = freq;
    t.harmonics = {1.0, 0.62, 0.45, 0.34, 0.26, 0.2, 0.15, 0.11, 0.08, 0.06};
    t.attack = 0.015;
    t.tau = tau;
    t.length = length;
    t.release = release;
    t.vibratoRate = 5.5;
    t.vibratoDepth = 0.004;
    t.vibratoDelay = 0.15;
    return t;
}

// A kick-drum-like body: a sine whose pitch drops fast, the weight under an explosion or a crash.
Tone Thump(double from, double to, double glide, double tau, double length) {
    Tone t;
    t.f0 = from;
    t.f1 = to;
    t.glide = glide;
    t.harmonics = {1.0, 0.25};
    t.attack = 0.002;
    t.tau = tau;
    t.length = length;
    t.release = 0.08;
    return t;
}

// Tiny windowed bursts of high noise: the crackle of splinters or of firework sparks.
void AddCrackle(SoundBuffer& out, Rng& rng, double from, double to, int count, double gain,
                double decay, double lowFreq, double highFreq, double skew) {
    for (int i = 0; i < count; ++i) {
        // skew > 1 packs the grains towards the start, as a burst thins out.
        const double t = from + (to - from) * std::pow(rng.Uniform(), skew);
        const double len = rng.Range(0.003, 0.009);
        const double g = gain * std::exp(-(t - from) / decay) * rng.Range(0.3, 1.0);
        AddNoise(out, rng, t, len, g, len * 0.25, len * 0.5, len * 0.4,
                 Biquad::BandPass(rng.Range(lowFreq, highFreq), 1.2));
    }
}

// A little box lid: a wooden knock and the pop of it opening.
void AddLidOpen(SoundBuffer& out, Rng& rng, double f0, double gain) {
    AddWoodKnock(out, rng, 0.0, f0, gain, 1.2);
    Tone pop;
    pop.f0 = 260.0;
    pop.f1 = 950.0;
    pop.glide = 0.04;
    pop.attack = 0.001;
    pop.tau = 0.035;
    pop.length = 0.1;
    pop.release = 0.02;
    AddTone(out, 0.11, gain * 0.8, pop);
}

} // namespace

const std::vector<SoundRecipe>& AllSounds() {
    static const std::vector<SoundRecipe> sounds = {
        {"fireworks", Fireworks},
        {"wall_destruction", WallDestruction},
        {"saw_destruction", SawDestruction},
        {"chisel_destruction", ChiselDestruction},
        {"victory", Victory},
        {"lootbox", Lootbox},
        {"lootbox_jackpot", LootboxJackpot},
        {"coin", Coin},
        {"wood_impact_light", WoodImpactLight},
        {"wood_impact_medium", WoodImpactMedium},
        {"wood_impact_heavy", WoodImpactHeavy},
        {"music_loop", MusicLoop},
    };
    return sounds;
}

SoundBuffer Coin() {
    // The classic two-note pickup, B5 then E6 a fourth above, on a small bell. The first note is
    // choked as the second strikes so the two do not blur; a tick of high noise marks each hit.
    SoundBuffer b(0.5);
    Rng rng(0xC014);
    const double second = 0.075;
    AddBell(b, 0.0, MidiToHz(83), 0.7, 0.16, second);
    AddBell(b, second, MidiToHz(88), 1.0, 0.15);
    for (double t : {0.0, second})
        AddNoise(b, rng, t, 0.004, 0.12, 0.0003, 0.0015, 0.001, Biquad::HighPass(4000.0));
    b.Finish(0.85, 0.002, 0.06);
    return b;
}

SoundBuffer WoodImpactLight() {
    // A small high block: short and bright, and quieter than the bigger knocks.
    SoundBuffer b(0.2);
    Rng rng(0x11A);
    AddWoodKnock(b, rng, 0.0, 1150.0, 1.0, 0.8);
    b.Finish(0.55, 0.001, 0.03);
    return b;
}

SoundBuffer WoodImpactMedium() {
    // A plank: lower, longer, with a hollow body resonance underneath.
    SoundBuffer b(0.3);
    Rng rng(0x11B);
    AddWoodKnock(b, rng, 0.0, 640.0, 1.0, 1.2);
    AddModes(b, 0.0, 0.5, {{210.0, 1.0, 0.04}}, 0.001);
    b.Finish(0.75, 0.001, 0.04);
    return b;
}

SoundBuffer WoodImpactHeavy() {
    // A log landing: low knock, a thud whose pitch sinks, and a dull burst of contact noise.
    SoundBuffer b(0.5);
    Rng rng(0x11C);
    AddWoodKnock(b, rng, 0.0, 300.0, 1.0, 1.8);
    AddTone(b, 0.0, 0.9, Thump(95.0, 55.0, 0.08, 0.09, 0.3));
    AddNoise(b, rng, 0.0, 0.08, 0.6, 0.0008, 0.02, 0.02, Biquad::LowPass(600.0));
    b.Finish(0.9, 0.001, 0.06);
    return b;
}

SoundBuffer WallDestruction() {
    // A wooden wall smashed: one big crunch, splinters crackling, planks and chips knocking
    // down at growing intervals, and a low rumble fading under it all.
    SoundBuffer b(1.4);
    Rng rng(0xA11);
    AddWoodKnock(b, rng, 0.0, 190.0, 1.0, 2.0);
    AddTone(b, 0.0, 0.9, Thump(80.0, 45.0, 0.1, 0.15, 0.45));
    AddNoise(b, rng, 0.0, 0.4, 0.8, 0.001, 0.07, 0.05, Biquad::LowPass(2500.0));
    AddCrackle(b, rng, 0.005, 0.35, 40, 0.5, 0.15, 2500.0, 6000.0, 2.0);
    double t = 0.08;
    while (t < 0.95) {
        const double g = 0.55 * std::exp(-t / 0.45) * rng.Range(0.5, 1.0);
        AddWoodKnock(b, rng, t, rng.Range(380.0, 1300.0), g, rng.Range(0.6, 1.0));
        // Mean gap of 60 ms at first, wider as the pieces settle.
        t += -std::log(1.0 - rng.Uniform() * 0.95) * 0.06 * (1.0 + t);
    }
    AddNoise(b, rng, 0.0, 1.3, 0.6, 0.005, 0.3, 0.3, Biquad::LowPass(250.0));
    b.Finish(0.9, 0.002, 0.08);
    return b;
}

SoundBuffer SawDestruction() {
    // A circular saw blade wrecked: a metal clang with beating partials (modes of a disc), a
    // crunch, the motor's buzz winding down, and scraps tinkling as they land.
    SoundBuffer b(1.2);
    Rng rng(0x5A3);
    const double base = 540.0;
    const double ratios[] = {1.0, 1.594, 2.136, 2.296, 2.653, 2.918, 3.156, 3.5};
    const double amps[] = {1.0, 0.8, 0.6, 0.5, 0.4, 0.35, 0.3, 0.2};
    const double taus[] = {0.45, 0.35, 0.28, 0.25, 0.2, 0.18, 0.15, 0.12};
    std::vector<Mode> clang;
    for (int i = 0; i < 8; ++i) {
        clang.push_back({base * ratios[i], amps[i], taus[i]});
        // A slightly detuned twin per mode gives the shimmer of real metal.
        clang.push_back({base * ratios[i] * 1.003, amps[i] * 0.5, taus[i]});
    }
    AddModes(b, 0.0, 0.6, clang, 0.0005);
    AddNoise(b, rng, 0.0, 0.2, 0.8, 0.0005, 0.04, 0.05, Biquad::BandPass(3000.0, 0.7));

    SoundBuffer buzz(1.2);
    Tone motor;
    motor.f0 = 190.0;
    motor.f1 = 45.0;
    motor.glide = 0.85;
    motor.harmonics.clear();
    for (int k = 1; k <= 24; ++k)
        motor.harmonics.push_back(1.0 / k); // sawtooth
    motor.attack = 0.003;
    motor.tau = 0.5;
    motor.length = 0.8;
    motor.release = 0.15;
    AddTone(buzz, 0.0, 1.0, motor);
    Filter(buzz, Biquad::LowPass(1800.0));
    b.Mix(buzz, 0.0, 0.35);

    for (int i = 0; i < 6; ++i) {
        const double f = rng.Range(2200.0, 4200.0);
        AddModes(b, rng.Range(0.15, 0.9), 0.25 * rng.Range(0.4, 1.0),
                 {{f, 1.0, 0.05}, {f * 2.756, 0.4, 0.02}}, 0.0005);
    }
    b.Finish(0.9, 0.002, 0.08);
    return b;
}

SoundBuffer ChiselDestruction() {
    // The player's chisel snapping: a sharp crack, the blade ringing like a struck steel bar,
    // the wooden handle splitting, pieces dropping, and a soft falling tone that says "lost".
    SoundBuffer b(0.9);
    Rng rng(0xC415);
    AddNoise(b, rng, 0.0, 0.015, 0.7, 0.0003, 0.003, 0.004, Biquad::HighPass(1800.0));
    AddNoise(b, rng, 0.002, 0.06, 0.6, 0.0005, 0.012, 0.02, Biquad::BandPass(1200.0, 1.0));
    AddCrackle(b, rng, 0.0, 0.08, 8, 0.4, 0.05, 2000.0, 5000.0, 1.5);
    const double blade = 1870.0;
    AddModes(b, 0.0, 0.55,
             {{blade, 1.0, 0.2}, {blade * 2.756, 0.45, 0.1}, {blade * 5.404, 0.2, 0.05}}, 0.0005);
    AddModes(b, 0.32, 0.25, {{2350.0, 1.0, 0.08}, {2350.0 * 2.756, 0.4, 0.03}}, 0.0005);
    AddWoodKnock(b, rng, 0.5, 900.0, 0.35, 0.9);
    AddModes(b, 0.62, 0.15, {{2150.0, 1.0, 0.06}, {2150.0 * 2.756, 0.4, 0.025}}, 0.0005);

    Tone fall;
    fall.f0 = 560.0;
    fall.f1 = 190.0;
    fall.glide = 0.55;
    fall.harmonics = {1.0, 0.0, 1.0 / 9.0, 0.0, 1.0 / 25.0}; // triangle: soft and hollow
    fall.attack = 0.02;
    fall.length = 0.5;
    fall.release = 0.2;
    AddTone(b, 0.08, 0.18, fall);
    b.Finish(0.9, 0.002, 0.06);
    return b;
}

SoundBuffer Victory() {
    // A major fanfare: a quick G-C-E-G run up into a held C major chord, with a cymbal swell,
    // a low hit under the chord and high sparkles on top.
    SoundBuffer b(2.65);
    Rng rng(0x71C7);
    const double run[] = {67, 72, 76, 79}; // G4 C5 E5 G5
    for (int i = 0; i < 4; ++i)
        AddTone(b, 0.12 * i, 0.5, Brass(MidiToHz(run[i]), 0.1, 0.05, 1.5));
    const double chord[] = {72, 76, 79, 84}; // C5 E5 G5 C6
    for (double note : chord)
        AddTone(b, 0.5, 0.35, Brass(MidiToHz(note), 1.6, 0.45, 2.5));
    Filter(b, Biquad::LowPass(5000.0));

    AddTone(b, 0.5, 0.5, Thump(120.0, 50.0, 0.12, 0.2, 0.5));
    AddNoise(b, rng, 0.5, 1.6, 0.12, 0.003, 0.35, 0.4, Biquad::HighPass(5000.0));
    const double sparkle[] = {96, 100, 103, 108}; // C7 E7 G7 C8
    for (int i = 0; i < 14; ++i) {
        const double t = rng.Range(0.55, 1.9);
        AddBell(b, t, MidiToHz(sparkle[rng.Next() % 4]), 0.2 * std::exp(-(t - 0.55) / 0.8), 0.12);
    }
    b.Finish(0.9, 0.003, 0.1);
    return b;
}

SoundBuffer Fireworks() {
    // A rocket: a rising whistle with a hiss, the bang (crack, falling boom, rumble), then sparks
    // crackling as they spread and thin out; a second, farther shell bursts a moment later.
    SoundBuffer b(2.9);
    Rng rng(0xF12E);
    Tone whistle;
    whistle.f0 = 800.0;
    whistle.f1 = 2400.0;
    whistle.glide = 0.55;
    whistle.harmonics = {1.0, 0.15};
    whistle.attack = 0.03;
    whistle.length = 0.55;
    whistle.release = 0.015;
    whistle.vibratoRate = 18.0;
    whistle.vibratoDepth = 0.01;
    AddTone(b, 0.0, 0.22, whistle);
    AddNoise(b, rng, 0.0, 0.56, 0.12, 0.05, kForever, 0.02, Biquad::BandPass(3000.0, 1.5));

    const double bang = 0.58;
    AddNoise(b, rng, bang, 0.02, 0.5, 0.0003, 0.006, 0.006, Biquad::HighPass(200.0));
    AddTone(b, bang, 0.9, Thump(95.0, 38.0, 0.3, 0.35, 1.0));
    AddNoise(b, rng, bang, 1.6, 0.7, 0.002, 0.4, 0.3, Biquad::LowPass(700.0));
    AddCrackle(b, rng, bang + 0.07, 2.7, 160, 1.1, 1.0, 2500.0, 7000.0, 1.6);

    const double far = 1.45;
    AddTone(b, far, 0.35, Thump(80.0, 40.0, 0.3, 0.3, 0.8));
    AddNoise(b, rng, far, 1.0, 0.3, 0.003, 0.3, 0.3, Biquad::LowPass(500.0));
    AddCrackle(b, rng, far + 0.05, 2.6, 50, 0.45, 0.7, 2000.0, 5000.0, 1.4);
    b.Finish(0.9, 0.003, 0.15);
    return b;
}

SoundBuffer Lootbox() {
    // A box opening: the lid knocks and pops, a bell arpeggio climbs C6-E6-G6-C7, and a light
    // shimmer of tiny bells trails off.
    SoundBuffer b(1.3);
    Rng rng(0x1007);
    AddLidOpen(b, rng, 480.0, 0.6);
    const double arp[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i)
        AddBell(b, 0.18 + 0.07 * i, MidiToHz(arp[i]), i == 3 ? 0.55 : 0.45, i == 3 ? 0.35 : 0.2);
    for (int i = 0; i < 30; ++i) {
        const double t = rng.Range(0.4, 1.1);
        AddModes(b, t, 0.1 * std::exp(-(t - 0.4) / 0.35), {{rng.Range(3000.0, 6000.0), 1.0, 0.06}},
                 0.0008);
    }
    AddNoise(b, rng, 0.3, 0.9, 0.06, 0.15, 0.35, 0.3, Biquad::HighPass(6000.0));
    b.Finish(0.85, 0.002, 0.06);
    return b;
}

SoundBuffer LootboxJackpot() {
    // The big prize: the same lid, a faster arpeggio over two octaves, a brass chord stab with a
    // cymbal, and a shower of coins.
    SoundBuffer b(1.7);
    Rng rng(0x1A4C);
    AddLidOpen(b, rng, 420.0, 0.7);
    const double arp[] = {84, 88, 91, 96, 100, 103};
    for (int i = 0; i < 6; ++i)
        AddBell(b, 0.15 + 0.045 * i, MidiToHz(arp[i]), 0.4, 0.2);

    SoundBuffer stab(1.7);
    const double chord[] = {72, 76, 79, 84};
    for (double note : chord)
        AddTone(stab, 0.45, 0.28, Brass(MidiToHz(note), 0.75, 0.35, 1.2));
    Filter(stab, Biquad::LowPass(5000.0));
    b.Mix(stab, 0.0, 1.0);
    AddNoise(b, rng, 0.45, 1.1, 0.1, 0.003, 0.35, 0.3, Biquad::HighPass(5000.0));

    for (int i = 0; i < 14; ++i) {
        const double f = rng.Range(1900.0, 3300.0);
        AddModes(b, rng.Range(0.42, 1.35), 0.22 * rng.Range(0.5, 1.0),
                 {{f, 1.0, 0.12}, {f * 2.76, 0.3, 0.04}}, 0.0008);
    }
    b.Finish(0.9, 0.002, 0.1);
    return b;
}

} // namespace soundgen
