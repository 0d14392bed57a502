#pragma once

#include "Biquad.h"
#include "Rng.h"
#include "SoundBuffer.h"

#include <limits>
#include <vector>

// The few building blocks every sound is mixed from. Each one starts from silence with its own
// short attack, so parts can be layered anywhere without clicks at their onsets.
namespace soundgen {

constexpr double kForever = std::numeric_limits<double>::infinity();

// One resonance of a struck object: a sine that decays with time constant `tau` seconds.
struct Mode {
    double freq;
    double amp;
    double tau;
};

// Struck-object ring (wood block, metal bar or plate, bell) as a sum of decaying modes.
// After `damp` seconds every mode is choked within ~10 ms (a hand on the bell).
void AddModes(SoundBuffer& out, double start, double gain, const std::vector<Mode>& modes,
              double attack = 0.0008, double damp = kForever, bool wrap = false);

// Noise through `filter`: linear attack, exponential decay `tau`, and a raised-cosine release
// over the last `release` seconds of `length`.
void AddNoise(SoundBuffer& out, Rng& rng, double start, double length, double gain, double attack,
              double tau, double release, Biquad filter, bool wrap = false);

// A pitched note made of harmonics, gliding exponentially from f0 to f1 over `glide` seconds.
struct Tone {
    double f0 = 440.0;
    double f1 = 440.0;
    double glide = 0.0;
    std::vector<double> harmonics{1.0}; // amplitude of harmonic 1, 2, 3...
    double attack = 0.005;
    double tau = kForever; // decay while the note is held
    double length = 0.5;   // held time
    double release = 0.05; // raised-cosine tail after `length`
    double vibratoRate = 0.0;
    double vibratoDepth = 0.0; // fraction of the frequency
    double vibratoDelay = 0.0;
};
void AddTone(SoundBuffer& out, double start, double gain, const Tone& tone, bool wrap = false);

// A knock on a block of wood: modes of a free bar (1 : 2.76 : 5.40), damped fast as wood is,
// plus a brief band-passed noise scrape for the contact. `decay` stretches every time constant.
void AddWoodKnock(SoundBuffer& out, Rng& rng, double start, double f0, double gain,
                  double decay = 1.0, bool wrap = false);

// A small bright bell (coins, sparkles): a strong fundamental, its octave and two inharmonic
// partials that die away faster, so the strike is bright and the ring is pure.
void AddBell(SoundBuffer& out, double start, double freq, double gain, double tau,
             double damp = kForever, bool wrap = false);

// Runs a whole buffer through a filter (used to darken a rendered part).
void Filter(SoundBuffer& buffer, Biquad filter);

double MidiToHz(double note);

} // namespace soundgen
