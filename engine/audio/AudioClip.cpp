/*
 * Turns WAV bytes or ready-made samples into clips of interleaved 16-bit PCM and refuses input
 * that breaks the format's rules. Loading from a path reads the file and hands its bytes to the
 * in-memory parser, which walks the chunks first, then checks the format fields, then copies the
 * samples out. Refusals in the parser and in the sample route go through one helper that logs,
 * fills the caller's error string and returns null. The audio device is touched in the destructor
 * alone, which hands back the buffer made for the clip on first play.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

#include <optional>
#include <span>

namespace engine {

namespace {

// Far above any sound the game ships; a larger file is taken as damage, not read into memory.
constexpr size_t kMaxWavBytes = 256u * 1024u * 1024u;

// WAV fields are little-endian; building them byte by byte works on any host byte order and
// alignment. Bytes 44 AC (hex) give 0xAC44, which is 44100.
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
// Each byte is widened to unsigned before the shift, since a top byte of 128 or more shifted by 24
// would overflow a signed int.
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
// The caller must have checked that four bytes can be read at p; nothing is bounds-checked here.
bool IdIs(const uint8_t* p, const char* id) {
    return p[0] == id[0] && p[1] == id[1] && p[2] == id[2] && p[3] == id[3];
}
// A chunk id as text for messages, with unprintable bytes escaped.
std::string IdText(const uint8_t* p) {
    static const char hex[] = "0123456789abcdef";
    std::string out = "'";
    for (int i = 0; i < 4; ++i) {
        // The quote and the backslash are escaped too, so the quoted id in a message can be read
        // one way only.
        if (p[i] >= 0x20 && p[i] < 0x7F && p[i] != '\\' && p[i] != '\'') {
            out += static_cast<char>(p[i]);
        } else {
            out += "\\x";
            // High digit first: byte 0x0A becomes \x0a.
            out += hex[p[i] >> 4];
            out += hex[p[i] & 15];
        }
    }
    return out + "'";
}

// Returns null so that a check can log, report and leave in a single return statement.
std::shared_ptr<AudioClip> Fail(std::string_view name, const std::string& what,
                                std::string* error) {
    std::string message = std::string(name) + ": " + what;
    Log::Warning("AudioClip: ", message);
    // The move comes after the logging, which still needs the text; a caller that passed no error
    // string gets the log line alone.
    if (error) *error = std::move(message);
    return nullptr;
}

} // namespace

// Checks nothing itself: both factories validate first, because samples() divides by the channel
// count and length() by the frequency.
AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> data)
    : m_Name(std::move(name)), m_Channels(channels), m_Frequency(frequency),
      m_Data(std::move(data)) {}

AudioClip::~AudioClip() {
    // Buffer 0 means the clip was never given one. The session goes along so that a buffer from a
    // device closed since then is not deleted from the present one.
    if (m_Buffer != 0) AudioDevice::ReleaseBuffer(m_Buffer, m_BufferSession);
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& path,
                                              std::string* error) {
    const std::string name = path.string();
    std::string readError;
    const std::optional<std::string> file = AtomicFile::Read(path, &readError, kMaxWavBytes);
    if (!file) {
        Log::Warning("AudioClip: ", readError);
        if (error) *error = std::move(readError);
        return nullptr;
    }
    // The span only views the bytes held by file, so file must outlive the parse; the clip gets
    // its own copy of the samples.
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(file->data()),
                                         file->size());
    auto clip = LoadWavFromMemory(bytes, name, error);
    // Messages name the file; the clip itself is called by its file name, as assets are.
    if (clip) clip->m_Name = path.stem().string();
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadWavFromMemory(std::span<const std::uint8_t> bytes,
                                                        std::string_view name, std::string* error) {
    const size_t size = bytes.size();
    const uint8_t* b = bytes.data();
    // The RIFF id, the size and the form type take 12 bytes. This check also keeps size - 8 below
    // from wrapping around.
    if (size < 12)
        return Fail(name, "file is " + std::to_string(size) + " bytes, too short for a RIFF header",
                    error);
    if (!IdIs(b, "RIFF")) return Fail(name, "RIFF id is " + IdText(b) + ", expected 'RIFF'", error);
    const uint32_t riffSize = U32(b + 4);
    // The RIFF size counts what follows its own field, starting with the 4-byte form type, so it
    // cannot be below 4.
    if (riffSize < 4)
        return Fail(name, "RIFF size " + std::to_string(riffSize) + " is too small", error);
    // Only a size that is too large is refused. Bytes after the RIFF chunk are tolerated and never
    // looked at, as the walk stops at end.
    if (riffSize > size - 8)
        return Fail(name,
                    "RIFF size " + std::to_string(riffSize) + " runs past the end of the file (" +
                        std::to_string(size) + " bytes)",
                    error);
    if (!IdIs(b + 8, "WAVE"))
        return Fail(name, "RIFF form type is " + IdText(b + 8) + ", expected 'WAVE'", error);

    // Walk the chunks; only fmt and data matter, anything else (LIST, fact, cue...) is skipped.
    const size_t end = 8 + static_cast<size_t>(riffSize);
    size_t pos = 12;
    const uint8_t* fmt = nullptr;
    uint32_t fmtSize = 0;
    size_t dataOffset = 0;
    uint32_t dataSize = 0;
    bool haveData = false;
    // A 5-byte chunk at 12 has its body at 20 and the next header at 26, one pad byte included. If
    // the last pad byte is missing, pos lands one past end, so the test is for less than, not for
    // inequality.
    while (pos < end) {
        if (end - pos < 8)
            return Fail(name, "chunk header at byte " + std::to_string(pos) + " is cut short",
                        error);
        const uint8_t* header = b + pos;
        const uint32_t chunkSize = U32(header + 4);
        const size_t body = pos + 8;
        // Compared with the room left rather than by adding to the position, so a huge size in a
        // damaged file cannot overflow the sum.
        if (chunkSize > end - body) {
            const std::string what = IdIs(header, "data")   ? std::string("data chunk size ")
                                     : IdIs(header, "fmt ") ? std::string("fmt chunk size ")
                                                            : IdText(header) + " chunk size ";
            return Fail(name,
                        what + std::to_string(chunkSize) + " at byte " + std::to_string(pos) +
                            " runs past the end of the file",
                        error);
        }
        // The fields are not checked yet, so fmt and data may come in either order.
        if (IdIs(header, "fmt ")) {
            if (fmt) return Fail(name, "second fmt chunk at byte " + std::to_string(pos), error);
            fmt = b + body;
            fmtSize = chunkSize;
        } else if (IdIs(header, "data")) {
            if (haveData)
                return Fail(name, "second data chunk at byte " + std::to_string(pos), error);
            // Kept apart from dataSize so that an empty data chunk is reported as an empty clip
            // and not as a missing chunk.
            haveData = true;
            dataOffset = body;
            dataSize = chunkSize;
        }
        // Chunks are padded to an even length; the pad byte of a last chunk may be missing.
        pos = body + chunkSize + (chunkSize & 1u);
    }
    if (!fmt) return Fail(name, "no fmt chunk", error);
    if (!haveData) return Fail(name, "no data chunk", error);

    // 16 is plain PCM; 18 adds an extension size that must then be 0. WAVE_FORMAT_EXTENSIBLE
    // (40) is not PCM tag 1 and is refused below anyway.
    if (fmtSize != 16 && fmtSize != 18)
        return Fail(name, "fmt chunk size is " + std::to_string(fmtSize) + ", expected 16 or 18",
                    error);
    // The size check above guarantees the 16 bytes read from here on; the extension size at offset
    // 16 is read only when the chunk has 18.
    const uint16_t formatTag = U16(fmt);
    const uint16_t channels = U16(fmt + 2);
    const uint32_t rate = U32(fmt + 4);
    const uint32_t byteRate = U32(fmt + 8);
    const uint16_t blockAlign = U16(fmt + 12);
    const uint16_t bits = U16(fmt + 14);
    if (fmtSize == 18 && U16(fmt + 16) != 0)
        return Fail(name, "fmt extension size is " + std::to_string(U16(fmt + 16)) + ", expected 0",
                    error);
    if (formatTag != 1)
        return Fail(name, "format tag is " + std::to_string(formatTag) + ", expected 1 (PCM)",
                    error);
    if (channels < 1 || channels > 2)
        return Fail(name, "channels is " + std::to_string(channels) + ", expected 1 or 2", error);
    if (rate < static_cast<uint32_t>(kMinFrequency) || rate > static_cast<uint32_t>(kMaxFrequency))
        return Fail(name,
                    "sample rate is " + std::to_string(rate) + " Hz, expected " +
                        std::to_string(kMinFrequency) + " to " + std::to_string(kMaxFrequency),
                    error);
    if (bits != 16)
        return Fail(name, "bits per sample is " + std::to_string(bits) + ", expected 16", error);
    // Two bytes per channel: 2 for mono, 4 for stereo.
    const uint32_t frameBytes = channels * 2u;
    if (blockAlign != frameBytes)
        return Fail(name,
                    "block align is " + std::to_string(blockAlign) + ", expected " +
                        std::to_string(frameBytes),
                    error);
    // For 44100 Hz stereo this must be 176400. The rate was limited above, so the product cannot
    // overflow.
    if (byteRate != rate * frameBytes)
        return Fail(name,
                    "byte rate is " + std::to_string(byteRate) + ", expected " +
                        std::to_string(rate * frameBytes),
                    error);
    if (dataSize == 0) return Fail(name, "data chunk size is 0: the clip is empty", error);
    // Ten bytes of stereo leave 2 over after two frames and are refused; samples() can then divide
    // by the channel count exactly.
    if (dataSize % frameBytes != 0)
        return Fail(name,
                    "data chunk size " + std::to_string(dataSize) + " is not a whole number of " +
                        std::to_string(frameBytes) + "-byte frames",
                    error);

    std::vector<int16_t> samples(dataSize / 2);
    const uint8_t* data = b + dataOffset;
    // The cast brings back the sign: bytes FF FF read as 65535 become -1.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(U16(data + 2 * i));
    // The constructor is private, which std::make_shared could not reach, hence the plain new.
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::string(name), channels, static_cast<int>(rate), std::move(samples)));
}

// Holds samples to the same channel and frequency limits as the WAV parser, so code using a clip
// need not know where it came from.
std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int channels, int frequency,
                                                  std::vector<int16_t> samples,
                                                  std::string* error) {
    if (channels < 1 || channels > 2)
        return Fail(name, "channels is " + std::to_string(channels) + ", expected 1 or 2", error);
    if (frequency < kMinFrequency || frequency > kMaxFrequency)
        return Fail(name, "sample rate is " + std::to_string(frequency) + " Hz, out of range",
                    error);
    // Must be tested on its own, as zero samples would pass the whole-frames check below.
    if (samples.empty()) return Fail(name, "no samples", error);
    // Five samples in two channels would leave half a frame, so they are refused.
    if (samples.size() % static_cast<size_t>(channels) != 0)
        return Fail(name,
                    std::to_string(samples.size()) + " samples do not make whole " +
                        std::to_string(channels) + "-channel frames",
                    error);
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), channels, frequency, std::move(samples)));
}

} // namespace engine
