#include "engine/render/PngWriter.h"

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/storage/AtomicFile.h"

#include "engine/core/JobPool.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

namespace engine {

namespace {

bool Fail(std::string* error, std::string message) {
    Log::Error(message);
    if (error) *error = std::move(message);
    return false;
}

void PutU32(std::vector<unsigned char>& out, uint32_t value) {
    const unsigned char bytes[4] = {
        static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
        static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
    out.insert(out.end(), bytes, bytes + 4);
}

// Appends a chunk: its length, type, data and CRC.
void PutChunk(std::vector<unsigned char>& out, const char type[4], const unsigned char* data,
              size_t size) {
    PutU32(out, uint32_t(size));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    PutU32(out, uint32_t(crc32(0, out.data() + typeAt, uInt(size + 4))));
}

// One band of rows, filtered and deflated on its own: a raw deflate stream that ends on a byte
// boundary (a sync flush) unless it is the picture's last, so that the bands' streams joined
// are one valid stream. The Adler-32 of the filtered bytes is kept for the zlib trailer.
struct Band {
    int firstRow = 0;
    int rows = 0;
    bool last = false;
    std::vector<unsigned char> deflated;
    uLong adler = 0;
    size_t filteredSize = 0;
    bool ok = false;
};

void EncodeBand(const Image& image, Band& band) {
    const size_t stride = size_t(image.width()) * 4;
    std::vector<unsigned char> filtered((stride + 1) * size_t(band.rows));
    for (int r = 0; r < band.rows; ++r) {
        const int y = band.firstRow + r;
        const unsigned char* row = image.data() + size_t(y) * stride;
        unsigned char* out = &filtered[size_t(r) * (stride + 1)];
        // The filter that subtracts the row above: cheap, and pictures of flat colours shrink.
        out[0] = 2;
        if (y == 0) {
            std::memcpy(out + 1, row, stride);
        } else {
            const unsigned char* above = row - stride;
            for (size_t i = 0; i < stride; ++i)
                out[1 + i] = static_cast<unsigned char>(row[i] - above[i]);
        }
    }
    band.filteredSize = filtered.size();
    band.adler = adler32(adler32(0, nullptr, 0), filtered.data(), uInt(filtered.size()));
    z_stream z{};
    // The fastest level with run-length matches: screenshots are written while a run waits,
    // several times faster than the default for files about a third larger.
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_RLE) != Z_OK) return;
    band.deflated.resize(deflateBound(&z, uLong(filtered.size())) + 16);
    z.next_in = filtered.data();
    z.avail_in = uInt(filtered.size());
    z.next_out = band.deflated.data();
    z.avail_out = uInt(band.deflated.size());
    const int status = deflate(&z, band.last ? Z_FINISH : Z_SYNC_FLUSH);
    band.ok = band.last ? status == Z_STREAM_END : (status == Z_OK && z.avail_in == 0);
    band.deflated.resize(band.deflated.size() - z.avail_out);
    deflateEnd(&z);
}

} // namespace

std::vector<unsigned char> PngWriter::Encode(const Image& image) {
    std::vector<unsigned char> out;
    if (image.empty()) return out;
    // Bands of rows are compressed at once on the job pool, the caller taking one itself.
    const int pieces = std::clamp(image.height() / kRowsPerBand, 1, JobPool::kMaxSharedThreads + 1);
    std::vector<Band> bands(static_cast<size_t>(pieces));
    for (int i = 0; i < pieces; ++i) {
        bands[size_t(i)].firstRow = image.height() * i / pieces;
        bands[size_t(i)].rows = image.height() * (i + 1) / pieces - bands[size_t(i)].firstRow;
        bands[size_t(i)].last = i == pieces - 1;
    }
    std::vector<std::shared_ptr<JobPool::Job>> jobs;
    for (size_t i = 1; i < bands.size(); ++i)
        jobs.push_back(
            JobPool::Shared().Submit([&image, &band = bands[i]] { EncodeBand(image, band); }));
    EncodeBand(image, bands[0]);
    for (const auto& job : jobs)
        job->Wait();

    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    size_t deflatedSize = 0;
    for (const Band& band : bands) {
        if (!band.ok) return {};
        deflatedSize += band.deflated.size();
    }
    out.reserve(64 + deflatedSize);
    out.insert(out.end(), kSignature, kSignature + 8);
    std::vector<unsigned char> header;
    PutU32(header, uint32_t(image.width()));
    PutU32(header, uint32_t(image.height()));
    // 8 bits a channel, RGBA, deflate, adaptive filtering, no interlacing.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    PutChunk(out, "IHDR", header.data(), header.size());
    std::vector<unsigned char> stream;
    stream.reserve(deflatedSize + 6);
    stream.insert(stream.end(), {0x78, 0x01}); // deflate, 32 KB window, fastest level
    uLong adler = adler32(0, nullptr, 0);
    for (const Band& band : bands) {
        stream.insert(stream.end(), band.deflated.begin(), band.deflated.end());
        adler = adler32_combine(adler, band.adler, z_off_t(band.filteredSize));
    }
    PutU32(stream, uint32_t(adler));
    PutChunk(out, "IDAT", stream.data(), stream.size());
    PutChunk(out, "IEND", nullptr, 0);
    return out;
}

bool PngWriter::Write(const std::string& path, const Image& image, std::string* error) {
    return Write(path, image, image.width(), image.height(), error);
}

bool PngWriter::Write(const std::string& path, const Image& image, int width, int height,
                      std::string* error) {
    std::string failure;
    if (WriteSilently(path, image, width, height, &failure)) return true;
    return Fail(error, std::move(failure));
}

bool PngWriter::WriteSilently(const std::string& path, const Image& image, int width, int height,
                              std::string* error) {
    auto fail = [&](std::string message) {
        if (error) *error = "PNG " + path + ": " + message;
        return false;
    };
    if (image.empty()) return fail("the image is empty");
    if (width <= 0 || height <= 0)
        return fail("bad size " + std::to_string(width) + "x" + std::to_string(height));
    const bool resize = image.width() != width || image.height() != height;
    const std::vector<unsigned char> bytes = Encode(resize ? image.Resized(width, height) : image);
    if (bytes.empty()) return fail("encoding failed");
    std::string writeError;
    if (!AtomicFile::Write(
            path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
            &writeError)) {
        return fail(writeError);
    }
    return true;
}

} // namespace engine
