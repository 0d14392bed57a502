// Texture files (PNG), decoded as the texture loader decodes them; nothing is uploaded. The
// loader refuses a chunk of a wrong CRC before decoding, which almost every mutation makes, so
// each input is also decoded with its chunks' CRCs made right: the decoder sees the mutations.
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

uint32_t BigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

std::vector<uint8_t> WithRightCrcs(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    size_t at = 8;
    while (size >= at && size - at >= 12) {
        const uint32_t length = BigEndian32(&bytes[at]);
        if (length > size - at - 12) break;
        const uint32_t crc = uint32_t(crc32(0L, &bytes[at + 4], uInt(4 + length)));
        for (int i = 0; i < 4; ++i)
            bytes[at + 8 + length + size_t(i)] = uint8_t(crc >> (24 - 8 * i));
        at += 12 + size_t(length);
    }
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    std::string error;
    engine::Texture2D::DecodePng(data, size, "FuzzInput", &error);
    const std::vector<uint8_t> fixed = WithRightCrcs(data, size);
    engine::Texture2D::DecodePng(fixed.data(), fixed.size(), "FuzzInput", &error);
    return 0;
}
