/*
 * Sorts frame times into log-scaled buckets as they arrive and answers percentiles by summing the
 * counts up to the wanted rank.
 */
#include "engine/platform/FrameTimeHistogram.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kFirstEdge = 1e-6;
constexpr double kGrowth = 1.05;
} // namespace

int FrameTimeHistogram::BucketOf(double seconds) {
    // Negated so that NaN also lands in bucket 0 instead of reaching the logarithm.
    if (!(seconds > kFirstEdge)) return 0;
    // 2 us gives floor(14.2) + 1 = 15, and bucket 15 ends at 1.05^15, about 2.08 us.
    const double i = std::floor(std::log(seconds / kFirstEdge) / std::log(kGrowth)) + 1.0;
    // Capped while still a double, since converting a huge or infinite value to int is undefined.
    return int(std::min(i, double(kBuckets - 1)));
}

double FrameTimeHistogram::UpperEdge(int bucket) {
    return kFirstEdge * std::pow(kGrowth, double(bucket));
}

void FrameTimeHistogram::Add(double seconds) {
    seconds = std::max(seconds, 0.0);
    ++m_Counts[size_t(BucketOf(seconds))];
    ++m_Count;
    m_Max = std::max(m_Max, seconds);
}

void FrameTimeHistogram::Clear() {
    m_Counts.fill(0);
    m_Count = 0;
    m_Max = 0.0;
}

double FrameTimeHistogram::Percentile(double p) const {
    if (m_Count == 0) return 0.0;
    // The rank of the frame asked for, counted from 1 (nearest-rank percentile).
    const auto rank =
        std::max<int64_t>(1, int64_t(std::ceil(std::clamp(p, 0.0, 1.0) * double(m_Count))));
    int64_t seen = 0;
    for (int b = 0; b < kBuckets; ++b) {
        seen += m_Counts[size_t(b)];
        // The last bucket has no upper edge.
        if (seen >= rank) return b == kBuckets - 1 ? m_Max : std::min(UpperEdge(b), m_Max);
    }
    return m_Max;
}

} // namespace engine
