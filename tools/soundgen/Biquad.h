#pragma once

namespace soundgen {

// Second-order filter with the usual audio cookbook coefficients. Used to colour noise: a
// low-pass for thuds and rumble, a band-pass for knocks and cracks, a high-pass for sizzle.
class Biquad {
public:
    enum class Type { LowPass, HighPass, BandPass };

    Biquad() = default;
    Biquad(Type type, double frequency, double q, double sampleRate);

    static Biquad LowPass(double frequency, double q = 0.707);
    static Biquad HighPass(double frequency, double q = 0.707);
    static Biquad BandPass(double frequency, double q = 1.0);

    double Process(double x);
    void Reset() { m_X1 = m_X2 = m_Y1 = m_Y2 = 0.0; }

private:
    // Pass-through until configured.
    double m_B0 = 1.0, m_B1 = 0.0, m_B2 = 0.0, m_A1 = 0.0, m_A2 = 0.0;
    double m_X1 = 0.0, m_X2 = 0.0, m_Y1 = 0.0, m_Y2 = 0.0;
};

} // namespace soundgen
