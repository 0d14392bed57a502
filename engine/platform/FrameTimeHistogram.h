#pragma once

#include <array>
#include <cstdint>

namespace engine {

// The distribution of frame times of a whole run, kept in a fixed log-scaled histogram so that
// recording a frame never allocates. Buckets grow by 5 % from 1 microsecond (so a percentile is
// exact to 5 %); the largest time is kept exactly.
class FrameTimeHistogram {
public:
    void Add(double seconds);
    void Clear();

    int64_t count() const { return m_Count; }
    double max() const { return m_Max; }
    // The time under which a fraction `p` (0..1) of the frames fall: the upper edge of the
    // bucket that holds that frame, never above the largest time. 0 without frames.
    double Percentile(double p) const;

private:
    static constexpr int kBuckets = 400; // 1 us * 1.05^400 is about 300 s
    static int BucketOf(double seconds);
    static double UpperEdge(int bucket);

    std::array<int64_t, kBuckets> m_Counts{};
    int64_t m_Count = 0;
    double m_Max = 0.0;
};

} // namespace engine
