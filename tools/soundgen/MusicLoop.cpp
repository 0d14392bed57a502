#include "SoundRecipes.h"

#include "Synth.h"

namespace soundgen {

namespace {

constexpr double kBeat = 0.5; // 120 beats per minute
constexpr int kBars = 8;
constexpr int kBeatsPerBar = 4;

struct Chord {
    int root; // MIDI note of the bass root (octave 2)
    int tones[3];
};

// I - V - vi - IV, then I - V - IV - V so the last bar leans back into the first.
const Chord kProgression[kBars] = {
    {36, {60, 64, 67}}, // C
    {43, {59, 62, 67}}, // G
    {45, {57, 60, 64}}, // Am
    {41, {57, 60, 65}}, // F
    {36, {60, 64, 67}}, // C
    {43, {59, 62, 67}}, // G
    {41, {57, 60, 65}}, // F
    {43, {59, 62, 67}}, // G
};

struct Note {
    double beat;
    double beats;
    int pitch;
};

// A bouncy tune in eighths around the chord tones, mostly the C major pentatonic.
const Note kMelody[] = {
    {0, .5, 76},
    {.5, .5, 79},
    {1, .5, 81},
    {1.5, .5, 79},
    {2, 1, 76},
    {3, .5, 72},
    {3.5, .5, 74}, // C
    {4, .5, 74},
    {4.5, .5, 79},
    {5, .5, 83},
    {5.5, .5, 81},
    {6, 1, 79},
    {7, .5, 74},
    {7.5, .5, 76}, // G
    {8, .5, 84},
    {8.5, .5, 81},
    {9, .5, 76},
    {9.5, .5, 81},
    {10, 1, 84},
    {11, .5, 83},
    {11.5, .5, 81}, // Am
    {12, .5, 81},
    {12.5, .5, 77},
    {13, .5, 72},
    {13.5, .5, 77},
    {14, 1.5, 81},
    {15.5, .5, 79},
    // F
    {16, .5, 76},
    {16.5, .5, 79},
    {17, .5, 84},
    {17.5, .5, 86},
    {18, 1, 88},
    {19, .5, 86},
    {19.5, .5, 84}, // C
    {20, .5, 83},
    {20.5, .5, 79},
    {21, .5, 74},
    {21.5, .5, 79},
    {22, 1, 83},
    {23, .5, 81},
    {23.5, .5, 83}, // G
    {24, .5, 84},
    {24.5, .5, 81},
    {25, .5, 77},
    {25.5, .5, 81},
    {26, .5, 84},
    {26.5, .5, 86},
    {27, 1, 84}, // F
    {28, .5, 83},
    {28.5, .5, 86},
    {29, .5, 83},
    {29.5, .5, 79},
    {30, 1, 86},
    {31, .5, 83},
    {31.5, .5, 74}, // G, leading back to the E that opens the loop
};

double Seconds(double beat) {
    return beat * kBeat;
}

Tone Lead(int pitch, double beats) {
    Tone t;
    t.f0 = t.f1 = MidiToHz(pitch);
    t.harmonics = {1.0, 0.45, 0.22, 0.1, 0.05};
    t.attack = 0.008;
    t.tau = 0.6;
    t.length = Seconds(beats) * 0.85;
    t.release = 0.04;
    t.vibratoRate = 5.0;
    t.vibratoDepth = 0.003;
    t.vibratoDelay = 0.15;
    return t;
}

Tone Bass(int pitch, double beats) {
    Tone t;
    t.f0 = t.f1 = MidiToHz(pitch);
    t.harmonics = {1.0, 0.5, 0.2, 0.1};
    t.attack = 0.004;
    t.tau = 0.35;
    t.length = Seconds(beats) * 0.9;
    t.release = 0.03;
    return t;
}

} // namespace

SoundBuffer MusicLoop() {
    // Everything is mixed with wrap-around: a tail that rings past the last sample lands at the
    // start, so the file played in a loop is exactly an endless performance, with no seam.
    constexpr bool wrap = true;
    SoundBuffer b(Seconds(kBars * kBeatsPerBar));
    Rng rng(0x3A51C);

    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kProgression[bar];
        const double b0 = bar * kBeatsPerBar;

        // Bass: root, fifth on the "and" of 2, root, octave, fifth.
        const Note bass[] = {{0, .9, chord.root},
                             {1.5, .4, chord.root + 7},
                             {2, .9, chord.root},
                             {3, .4, chord.root + 12},
                             {3.5, .4, chord.root + 7}};
        for (const Note& n : bass)
            AddTone(b, Seconds(b0 + n.beat), 0.35, Bass(n.pitch, n.beats), wrap);

        // Off-beat chord stabs on a marimba-like mallet (partials 1 : 3.93 : 2).
        for (int beat = 0; beat < kBeatsPerBar; ++beat) {
            for (int tone : chord.tones) {
                const double f = MidiToHz(tone);
                AddModes(b, Seconds(b0 + beat + 0.5), 0.09,
                         {{f, 1.0, 0.22}, {f * 3.93, 0.25, 0.05}, {f * 2.0, 0.15, 0.12}}, 0.002,
                         kForever, wrap);
            }
        }

        // Drums: kick on 1 and 3, a light snare on 2 and 4, hats on every eighth.
        for (int beat = 0; beat < kBeatsPerBar; ++beat) {
            const double t = Seconds(b0 + beat);
            if (beat % 2 == 0) {
                Tone kick;
                kick.f0 = 150.0;
                kick.f1 = 48.0;
                kick.glide = 0.07;
                kick.attack = 0.001;
                kick.tau = 0.13;
                kick.length = 0.3;
                kick.release = 0.04;
                AddTone(b, t, 0.55, kick, wrap);
            } else {
                AddNoise(b, rng, t, 0.2, 0.25, 0.001, 0.06, 0.05, Biquad::BandPass(2000.0, 0.8),
                         wrap);
                Tone body;
                body.f0 = 200.0;
                body.f1 = 180.0;
                body.glide = 0.05;
                body.attack = 0.001;
                body.tau = 0.05;
                body.length = 0.12;
                body.release = 0.03;
                AddTone(b, t, 0.15, body, wrap);
            }
            for (int half = 0; half < 2; ++half)
                AddNoise(b, rng, t + Seconds(0.5 * half), 0.06, half == 0 ? 0.08 : 0.11, 0.0005,
                         0.018, 0.02, Biquad::HighPass(7000.0), wrap);
        }
    }

    // The tune with two echoes a dotted eighth apart, the way a delay pedal would add them.
    for (const Note& n : kMelody) {
        const Tone lead = Lead(n.pitch, n.beats);
        AddTone(b, Seconds(n.beat), 0.22, lead, wrap);
        AddTone(b, Seconds(n.beat + 0.75), 0.22 * 0.35, lead, wrap);
        AddTone(b, Seconds(n.beat + 1.5), 0.22 * 0.12, lead, wrap);
    }

    // No fades: the loop must stay continuous across its ends. Removing the mean keeps it
    // periodic, where a DC filter would not.
    b.RemoveMean();
    b.ScaleToPeak(0.8);
    return b;
}

} // namespace soundgen
