/*
 * Adds decaying sines, filtered noise and gliding harmonic tones to a caller's SoundBuffer, sample
 * by sample. Each of the three generators turns its start time into an index, limits its sample
 * count with Clip, then passes gain times envelope times signal to the buffer's Add. The wood
 * knock and the bell only choose numbers for those generators. Noise and knocks advance the
 * caller's Rng, so reordering calls that share one changes the sound.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Partials above this are left out so nothing aliases.
constexpr double kHighestPartial = 18000.0;
// Rendering stops once every part of an envelope is this far below its start.
constexpr double kSilence = 1e-5;

long StartIndex(double seconds) {
    return std::lround(seconds * SoundBuffer::kRate);
}

// Samples worth rendering: what falls past the end of a one-shot is never heard.
long Clip(const SoundBuffer& out, long first, double seconds, bool wrap) {
    const long count = static_cast<long>(seconds * SoundBuffer::kRate);
    if (wrap) return count;
    // A part starting past the end gives a negative difference, which becomes 0. With 1000
    // samples, a start at 900 and a count of 500, 100 are rendered.
    return std::max(0L, std::min(count, static_cast<long>(out.size()) - first));
}

// A zero attack returns full level at once and avoids dividing by zero.
double Attack(double t, double attack) {
    return attack > 0.0 && t < attack ? t / attack : 1.0;
}
} // namespace

void AddModes(SoundBuffer& out, double start, double gain, const std::vector<Mode>& modes,
              double attack, double damp, bool wrap) {
    double longest = 0.0;
    for (const Mode& m : modes)
        longest = std::max(longest, m.tau);
    // Long enough for the slowest mode to fall below kSilence.
    double length = longest * -std::log(kSilence);
    // The choke decays with a 10 ms time constant, so 0.12 s is twelve of them: e^-12 is about
    // 6e-6, already under kSilence.
    if (damp < kForever) length = std::min(length, damp + 0.12);
    const long first = StartIndex(start);
    const long count = Clip(out, first, length, wrap);
    const double dt = 1.0 / SoundBuffer::kRate;
    for (long i = 0; i < count; ++i) {
        const double t = i * dt;
        double v = 0.0;
        for (const Mode& m : modes) {
            if (m.freq >= kHighestPartial) continue;
            v += m.amp * std::exp(-t / m.tau) * std::sin(kTwoPi * m.freq * t);
        }
        double env = Attack(t, attack);
        if (t > damp) env *= std::exp(-(t - damp) / 0.01);
        out.Add(first + i, gain * env * v, wrap);
    }
}

void AddNoise(SoundBuffer& out, Rng& rng, double start, double length, double gain, double attack,
              double tau, double release, Biquad filter, bool wrap) {
    const long first = StartIndex(start);
    const long count = Clip(out, first, length, wrap);
    const double dt = 1.0 / SoundBuffer::kRate;
    // Without this limit, a release longer than the noise would start it already partly faded.
    release = std::min(release, length);
    for (long i = 0; i < count; ++i) {
        const double t = i * dt;
        double env = Attack(t, attack) * (tau < kForever ? std::exp(-t / tau) : 1.0);
        const double untilEnd = length - t;
        if (release > 0.0 && untilEnd < release)
            env *= 0.5 - 0.5 * std::cos(std::numbers::pi * untilEnd / release);
        // The filter is this call's own copy and carries its state from sample to sample. Clipped
        // samples draw nothing from rng.
        out.Add(first + i, gain * env * filter.Process(rng.Bipolar()), wrap);
    }
}

void AddTone(SoundBuffer& out, double start, double gain, const Tone& tone, bool wrap) {
    const long first = StartIndex(start);
    const long count = Clip(out, first, tone.length + tone.release, wrap);
    const double dt = 1.0 / SoundBuffer::kRate;
    // Phase is accumulated because f can change every sample; computing it as f times t would make
    // the wave jump during a glide.
    double phase = 0.0; // of the fundamental, in cycles
    for (long i = 0; i < count; ++i) {
        const double t = i * dt;
        double f = tone.f0;
        // Equal times give equal pitch ratios: from 440 to 880 Hz, the halfway point is about 622
        // Hz. Without a glide time, f1 is ignored.
        if (tone.glide > 0.0 && tone.f1 != tone.f0) {
            const double x = std::min(t / tone.glide, 1.0);
            f = tone.f0 * std::pow(tone.f1 / tone.f0, x);
        }
        if (tone.vibratoDepth > 0.0 && t > tone.vibratoDelay) {
            // The vibrato fades in over 0.2 s like a player's would.
            const double depth = tone.vibratoDepth * std::min((t - tone.vibratoDelay) / 0.2, 1.0);
            f *= 1.0 + depth * std::sin(kTwoPi * tone.vibratoRate * (t - tone.vibratoDelay));
        }
        double v = 0.0;
        for (size_t h = 0; h < tone.harmonics.size(); ++h) {
            const double k = static_cast<double>(h + 1);
            // Harmonics rise in order, so the first one too high ends the loop. At 5000 Hz, three
            // are kept and the fourth, at 20000, stops it.
            if (f * k >= kHighestPartial) break;
            v += tone.harmonics[h] * std::sin(kTwoPi * k * phase);
        }
        phase += f * dt;
        // Dropping whole cycles leaves every harmonic unchanged, since k is a whole number, and
        // keeps the phase small and precise.
        phase -= std::floor(phase);

        double env = Attack(t, tone.attack);
        if (tone.tau < kForever) env *= std::exp(-t / tone.tau);
        if (t > tone.length) {
            const double r = std::min((t - tone.length) / tone.release, 1.0);
            env *= 0.5 + 0.5 * std::cos(std::numbers::pi * r);
        }
        out.Add(first + i, gain * env * v, wrap);
    }
}

void AddWoodKnock(SoundBuffer& out, Rng& rng, double start, double f0, double gain, double decay,
                  bool wrap) {
    // Real wood is never exactly tuned: a little spread keeps repeated knocks from sounding
    // like one sample.
    const double spread = rng.Range(0.985, 1.015);
    // One spread scales all three partials, so the pitch shifts but their ratios hold.
    AddModes(out, start, gain,
             {{f0 * spread, 1.0, 0.045 * decay},
              {f0 * 2.756 * spread, 0.45, 0.022 * decay},
              {f0 * 5.404 * spread, 0.2, 0.011 * decay}},
             0.0006, kForever, wrap);
    AddNoise(out, rng, start, 0.014, gain * 0.5, 0.0004, 0.003 * decay, 0.004,
             Biquad::BandPass(f0 * 3.0, 0.8), wrap);
}

void AddBell(SoundBuffer& out, double start, double freq, double gain, double tau, double damp,
             bool wrap) {
    // The fundamental has the longest tau, so it sets how long the bell is rendered.
    AddModes(out, start, gain,
             {{freq, 1.0, tau},
              {freq * 2.0, 0.3, tau * 0.6},
              {freq * 2.76, 0.18, tau * 0.35},
              {freq * 5.40, 0.08, tau * 0.2}},
             0.0008, damp, wrap);
}

void Filter(SoundBuffer& buffer, Biquad filter) {
    for (double& s : buffer.samples())
        s = filter.Process(s);
}

// Note 69 gives 440 Hz and 81 gives 880; fractional notes fall between semitones.
double MidiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

} // namespace soundgen
