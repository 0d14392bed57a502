#pragma once

#include <string>
#include <vector>

namespace engine {

class Image;

// Writes pictures as PNG files, durably (a crash mid-write leaves the old file or none).
class PngWriter {
public:
    // Encodes `image` (top-down rows) as PNG bytes; empty when the image is empty. Bands of at
    // least kRowsPerBand rows are compressed on the job pool at once.
    static std::vector<unsigned char> Encode(const Image& image);
    static constexpr int kRowsPerBand = 128;

    // Writes `image` to `path`. Returns false with `error` naming the file on failure.
    static bool Write(const std::string& path, const Image& image, std::string* error = nullptr);
    // Writes a picture of exactly width x height, resampling when `image` differs.
    static bool Write(const std::string& path, const Image& image, int width, int height,
                      std::string* error = nullptr);
    // As Write, without logging the failure: safe on a worker thread (the log is not).
    static bool WriteSilently(const std::string& path, const Image& image, int width, int height,
                              std::string* error);
};

} // namespace engine
