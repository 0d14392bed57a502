#pragma once

#include <cstddef>
#include <vector>

namespace soundgen {

// A mono signal at 44100 Hz in double precision, mixed from many parts and finished once
// (DC removed, scaled to a peak, faded at both ends) before it is written as 16-bit PCM.
class SoundBuffer {
public:
    static constexpr int kRate = 44100;

    explicit SoundBuffer(double seconds);

    size_t size() const { return m_Samples.size(); }
    double duration() const { return static_cast<double>(m_Samples.size()) / kRate; }
    const std::vector<double>& samples() const { return m_Samples; }
    std::vector<double>& samples() { return m_Samples; }

    // Adds at a sample index; past the end the value is dropped, or - for a loop, where the
    // end must join the start - wrapped around to the beginning.
    void Add(long index, double value, bool wrap = false);
    // Mixes another buffer in at `startSeconds`.
    void Mix(const SoundBuffer& other, double startSeconds, double gain, bool wrap = false);

    double Peak() const;
    double Rms() const;

    // One-pole DC blocker, for one-shots (a loop subtracts its mean instead so that it stays
    // periodic).
    void RemoveDc();
    void RemoveMean();
    void ScaleToPeak(double peak);
    // Raised-cosine ramps; FadeOut ends on exactly zero.
    void FadeIn(double seconds);
    void FadeOut(double seconds);

    // The usual ending of a one-shot.
    void Finish(double peak, double fadeIn, double fadeOut);

private:
    std::vector<double> m_Samples;
};

} // namespace soundgen
