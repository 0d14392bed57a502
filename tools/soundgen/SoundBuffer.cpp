/*
 * Holds a signal as a plain vector of doubles and works on it in place. Parts are summed in
 * through Add and Mix without clipping, so values may pass 1.0 until ScaleToPeak brings them to
 * the wanted level. One-shots end with Finish; a loop uses RemoveMean and ScaleToPeak directly, as
 * fades or a filter would break the join between its ends.
 */
#include "SoundBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

// Rounds to the nearest whole sample, so 0.2 s gives 8820; a negative length gives an empty
// buffer.
SoundBuffer::SoundBuffer(double seconds)
    : m_Samples(static_cast<size_t>(std::lround(std::max(seconds, 0.0) * kRate)), 0.0) {}

void SoundBuffer::Add(long index, double value, bool wrap) {
    const long n = static_cast<long>(m_Samples.size());
    if (n == 0) return;
    if (wrap) {
        index %= n;
        // The remainder keeps the sign of the index: with n = 10, -1 % 10 is -1 and becomes 9, the
        // last sample.
        if (index < 0) index += n;
    } else if (index < 0 || index >= n) {
        return;
    }
    m_Samples[static_cast<size_t>(index)] += value;
}

void SoundBuffer::Mix(const SoundBuffer& other, double startSeconds, double gain, bool wrap) {
    // The start is rounded once and samples then step by whole indices, so the mixed part keeps
    // its exact spacing.
    const long start = std::lround(startSeconds * kRate);
    for (size_t i = 0; i < other.size(); ++i)
        Add(start + static_cast<long>(i), other.m_Samples[i] * gain, wrap);
}

double SoundBuffer::Peak() const {
    double peak = 0.0;
    for (double s : m_Samples)
        peak = std::max(peak, std::abs(s));
    return peak;
}

double SoundBuffer::Rms() const {
    if (m_Samples.empty()) return 0.0;
    double sum = 0.0;
    for (double s : m_Samples)
        sum += s * s;
    return std::sqrt(sum / static_cast<double>(m_Samples.size()));
}

void SoundBuffer::RemoveDc() {
    // ~10 Hz corner: inaudible, but stops thumps and filtered noise from leaving an offset.
    const double r = 1.0 - 2.0 * std::numbers::pi * 10.0 / kRate;
    double x1 = 0.0, y1 = 0.0;
    for (double& s : m_Samples) {
        // Each output is the change in input plus r (about 0.9986) times the previous output, so a
        // constant offset dies away. x1 must take the input before s is overwritten.
        const double y = s - x1 + r * y1;
        x1 = s;
        y1 = y;
        s = y;
    }
}

void SoundBuffer::RemoveMean() {
    if (m_Samples.empty()) return;
    double sum = 0.0;
    for (double s : m_Samples)
        sum += s;
    const double mean = sum / static_cast<double>(m_Samples.size());
    for (double& s : m_Samples)
        s -= mean;
}

void SoundBuffer::ScaleToPeak(double peak) {
    const double current = Peak();
    // Silence has no peak to scale by and stays as it is.
    if (current <= 0.0) return;
    const double k = peak / current;
    for (double& s : m_Samples)
        s *= k;
}

void SoundBuffer::FadeIn(double seconds) {
    const size_t n = std::min(m_Samples.size(), static_cast<size_t>(seconds * kRate));
    // The gain starts at 0 and stops one step short of 1: with n = 4 it runs 0, 0.15, 0.5, 0.85,
    // and the next sample is untouched.
    for (size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(n);
        m_Samples[i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * x);
    }
}

void SoundBuffer::FadeOut(double seconds) {
    const size_t n = std::min(m_Samples.size(), static_cast<size_t>(seconds * kRate));
    if (n == 0) return;
    const size_t first = m_Samples.size() - n;
    for (size_t i = 0; i < n; ++i) {
        // Reaches exactly 0 on the last sample.
        const double x = static_cast<double>(i + 1) / static_cast<double>(n);
        m_Samples[first + i] *= 0.5 + 0.5 * std::cos(std::numbers::pi * x);
    }
}

// The DC filter has to run before the fades, because its memory of earlier samples would lift the
// faded end off zero again.
void SoundBuffer::Finish(double peak, double fadeIn, double fadeOut) {
    RemoveDc();
    // Fade before scaling so the fades cannot push the peak anywhere new.
    FadeIn(fadeIn);
    FadeOut(fadeOut);
    ScaleToPeak(peak);
}

} // namespace soundgen
