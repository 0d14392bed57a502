/*
 * Builds a whole mono WAV image in memory, header first and then the samples, and saves it through
 * a temporary file. Nothing touches the target path until the final rename.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace soundgen {

namespace {
// Low byte first, as WAV requires, whatever the host's byte order.
void Put16(std::vector<char>& out, uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::vector<char>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
void PutId(std::vector<char>& out, const char* id) {
    out.insert(out.end(), id, id + 4);
}
} // namespace

bool WavWriter::Write(const std::filesystem::path& path, const SoundBuffer& buffer,
                      std::string* error) {
    const uint32_t channels = 1, bits = 16, rate = SoundBuffer::kRate;
    const uint32_t blockAlign = channels * bits / 8;
    const uint32_t dataSize = static_cast<uint32_t>(buffer.size()) * blockAlign;

    std::vector<char> bytes;
    bytes.reserve(44 + dataSize);
    PutId(bytes, "RIFF");
    // Counts everything after this field: 4 bytes for WAVE, 24 for the format chunk and 8 for the
    // data chunk's header, plus the samples.
    Put32(bytes, 36 + dataSize);
    PutId(bytes, "WAVE");
    PutId(bytes, "fmt ");
    Put32(bytes, 16);
    Put16(bytes, 1); // PCM
    Put16(bytes, channels);
    Put32(bytes, rate);
    Put32(bytes, rate * blockAlign);
    Put16(bytes, blockAlign);
    Put16(bytes, bits);
    PutId(bytes, "data");
    Put32(bytes, dataSize);
    for (double s : buffer.samples()) {
        // Clamping first keeps the result within 16 bits: 1.0 becomes 32767, -1.0 becomes -32767.
        const long q = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
        Put16(bytes, static_cast<uint32_t>(static_cast<int16_t>(q)) & 0xFFFF);
    }
    if (dataSize % 2 != 0) bytes.push_back(0); // chunks are padded to even sizes

    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        file.flush();
        // Stream errors persist, so this one test catches a failed open, write or flush.
        if (!file) {
            if (error) *error = "cannot write " + temp.string();
            return false;
        }
    }
    // With an error code, a failed rename is reported through the return value instead of an
    // exception.
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        if (error)
            *error =
                "cannot rename " + temp.string() + " to " + path.string() + ": " + ec.message();
        return false;
    }
    return true;
}

} // namespace soundgen
