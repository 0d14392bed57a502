/*
 * Computes the coefficients of a two-pole, two-zero filter once, in the constructor, then runs
 * samples through it one at a time. The factories fix the sample rate to that of SoundBuffer.
 * Process carries the last two inputs and outputs from call to call, so samples must arrive in
 * order and an instance serves one signal until Reset.
 */
#include "Biquad.h"

#include "SoundBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

Biquad::Biquad(Type type, double frequency, double q, double sampleRate) {
    // Keep the corner safely below Nyquist so the coefficients stay stable.
    frequency = std::clamp(frequency, 10.0, sampleRate * 0.45);
    const double w0 = 2.0 * std::numbers::pi * frequency / sampleRate;
    const double cosw = std::cos(w0);
    // The floor on q avoids a division by zero and limits how wide the response can get.
    const double alpha = std::sin(w0) / (2.0 * std::max(q, 0.05));
    double b0 = 0, b1 = 0, b2 = 0;
    switch (type) {
    case Type::LowPass:
        // The three terms sum to 2 * (1 - cosw), the same as the unnormalised denominator at 0 Hz,
        // so a constant signal passes at gain 1.
        b0 = (1.0 - cosw) / 2.0;
        b1 = 1.0 - cosw;
        b2 = b0;
        break;
    case Type::HighPass:
        b0 = (1.0 + cosw) / 2.0;
        b1 = -(1.0 + cosw);
        b2 = b0;
        break;
    case Type::BandPass: // 0 dB at the centre, so q only changes the width
        b0 = alpha;
        b1 = 0.0;
        b2 = -alpha;
        break;
    }
    // Dividing everything by a0 makes the leading output coefficient 1, which is why Process has
    // no term for it.
    const double a0 = 1.0 + alpha;
    m_B0 = b0 / a0;
    m_B1 = b1 / a0;
    m_B2 = b2 / a0;
    m_A1 = -2.0 * cosw / a0;
    m_A2 = (1.0 - alpha) / a0;
}

Biquad Biquad::LowPass(double frequency, double q) {
    return Biquad(Type::LowPass, frequency, q, SoundBuffer::kRate);
}
Biquad Biquad::HighPass(double frequency, double q) {
    return Biquad(Type::HighPass, frequency, q, SoundBuffer::kRate);
}
Biquad Biquad::BandPass(double frequency, double q) {
    return Biquad(Type::BandPass, frequency, q, SoundBuffer::kRate);
}

double Biquad::Process(double x) {
    const double y = m_B0 * x + m_B1 * m_X1 + m_B2 * m_X2 - m_A1 * m_Y1 - m_A2 * m_Y2;
    // The older slot is filled first; the other way round, both would hold the newest sample.
    m_X2 = m_X1;
    m_X1 = x;
    m_Y2 = m_Y1;
    m_Y1 = y;
    return y;
}

} // namespace soundgen
