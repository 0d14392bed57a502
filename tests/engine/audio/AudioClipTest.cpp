/*
 * Checks how AudioClip turns WAV bytes, a file on disk and plain 16-bit samples into a clip, and
 * how it refuses bad input. A builder starts out describing a valid mono file; a test edits its
 * fields, Build turns them into bytes, and the loaded clip is compared with the samples that went
 * in. The table-driven WAV tests make a fresh builder for each case, so damage from one case
 * cannot leak into the next. Refusals in the tables are checked by a null result plus words in the
 * error text, so rewording the loader's messages can break these tests.
 */
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

using engine::AudioClip;

namespace {

// Writes a WAV byte by byte with every header field settable, so each test can damage one.
struct WavBuilder {
    std::string riffId = "RIFF";
    std::string waveId = "WAVE";
    int64_t riffSizeDelta = 0; // added to the correct RIFF size
    // Build assembles 18 bytes of format data and then cuts or extends them to this size, so the
    // default of 16 drops extensionSize; it reaches the file only at 18 or more.
    uint32_t fmtSize = 16;
    uint16_t formatTag = 1;
    uint16_t channels = 1;
    uint32_t sampleRate = 22050;
    int64_t byteRateDelta = 0;
    int64_t blockAlignDelta = 0;
    uint16_t bits = 16;
    uint16_t extensionSize = 0;
    // Six values divide evenly into 6 mono or 3 stereo frames, so switching channels to 2 needs no
    // other edit. Both 16-bit extremes are included to catch clamping or sign errors.
    std::vector<int16_t> samples = {0, 1000, -1000, 32767, -32768, 5};
    int64_t dataSizeDelta = 0; // added to the size written in the data chunk header
    bool writeFmt = true;
    bool writeData = true;
    bool fmtAfterData = false;
    // Chunks written before fmt (id, payload): a reader must skip them, pad byte included.
    std::vector<std::pair<std::string, std::vector<uint8_t>>> extraChunks;

    // Writes the low 16 bits, low byte first, and drops anything above them. Put32 relies on the
    // same order: 0x12345678 comes out as 78 56 34 12.
    static void Put16(std::vector<uint8_t>& out, uint32_t v) {
        out.push_back(static_cast<uint8_t>(v & 0xFF));
        out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    }
    static void Put32(std::vector<uint8_t>& out, uint32_t v) {
        Put16(out, v & 0xFFFF);
        Put16(out, v >> 16);
    }
    static void PutId(std::vector<uint8_t>& out, const std::string& id) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(i < (int)id.size() ? id[i] : ' '));
    }

    // The body is built first because the RIFF size in front of it must be known. That size counts
    // the form type and all chunks but not the 8 bytes of id and size: by default 4 + 24 + 20 =
    // 48, in a file of 56 bytes.
    std::vector<uint8_t> Build() const {
        std::vector<uint8_t> body;
        PutId(body, waveId);
        for (const auto& [id, payload] : extraChunks) {
            PutId(body, id);
            Put32(body, static_cast<uint32_t>(payload.size()));
            body.insert(body.end(), payload.begin(), payload.end());
            // Chunks start on even offsets, but the pad byte is not counted in the chunk's size: a
            // payload of 3 bytes writes size 3 and takes up 4.
            if (payload.size() % 2) body.push_back(0);
        }
        auto fmt = [&] {
            std::vector<uint8_t> f;
            // Block align and byte rate are derived from the edited fields, so changing channels
            // or bits leaves them consistent and the edited field stays the only one at fault. The
            // deltas are what make them disagree: mono 16-bit gives 2, or 3 with a delta of 1.
            const uint32_t align = static_cast<uint32_t>(channels * bits / 8 + blockAlignDelta);
            Put16(f, formatTag);
            Put16(f, channels);
            Put32(f, sampleRate);
            Put32(f, static_cast<uint32_t>(sampleRate * channels * bits / 8 + byteRateDelta));
            Put16(f, align);
            Put16(f, bits);
            Put16(f, extensionSize);
            f.resize(fmtSize, 0); // a short chunk really is short; a long one is zero-filled
            PutId(body, "fmt ");
            Put32(body, fmtSize);
            body.insert(body.end(), f.begin(), f.end());
        };
        auto data = [&] {
            PutId(body, "data");
            const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
            // Only the stated size moves with the delta; the samples written below stay the same,
            // so a positive delta claims bytes that are not there.
            Put32(body, static_cast<uint32_t>(bytes + dataSizeDelta));
            for (int16_t s : samples)
                Put16(body, static_cast<uint16_t>(s));
            if (bytes % 2) body.push_back(0);
        };
        if (writeFmt && !fmtAfterData) fmt();
        if (writeData) data();
        if (writeFmt && fmtAfterData) fmt();

        std::vector<uint8_t> out;
        PutId(out, riffId);
        Put32(out, static_cast<uint32_t>(static_cast<int64_t>(body.size()) + riffSizeDelta));
        out.insert(out.end(), body.begin(), body.end());
        return out;
    }
};

// The fixed name is what the tests expect back as the clip's name and inside error messages.
std::shared_ptr<AudioClip> Load(const WavBuilder& wav, std::string* error) {
    const std::vector<uint8_t> bytes = wav.Build();
    return AudioClip::LoadWavFromMemory(bytes, "sounds/test.wav", error);
}

} // namespace

TEST(AudioClipWav, GoodFilesRoundTripTheirSamplesAndFormat) {
    struct Case {
        const char* what;
        std::function<void(WavBuilder&)> edit;
        int channels;
    };
    const Case cases[] = {
        {"mono", [](WavBuilder&) {}, 1},
        {"stereo", [](WavBuilder& w) { w.channels = 2; }, 2},
        {"fmt with a zero extension", [](WavBuilder& w) { w.fmtSize = 18; }, 1},
        {"unknown chunks with odd sizes before fmt",
         [](WavBuilder& w) {
             // Payloads of 3, 4 and 1 bytes mix padded and unpadded chunks. A reader that forgot a
             // pad byte would look for the next id one byte too early.
             w.extraChunks = {{"LIST", {1, 2, 3}}, {"fact", {4, 5, 6, 7}}, {"junk", {9}}};
         },
         1},
        {"fmt after data", [](WavBuilder& w) { w.fmtAfterData = true; }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WavBuilder wav;
        // Differs from the builder's default of 22050, so the frequency and length checks depend
        // on the rate set here.
        wav.sampleRate = 48000;
        c.edit(wav);
        std::string error;
        auto clip = Load(wav, &error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_TRUE(error.empty());
        EXPECT_EQ(clip->name(), "sounds/test.wav");
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), 48000);
        EXPECT_EQ(clip->data(), wav.samples);
        // samples() counts frames, while data() holds the interleaved values of all channels: 6
        // values in stereo are 3 frames, and length follows from the frames.
        EXPECT_EQ(clip->samples(), static_cast<int>(wav.samples.size()) / c.channels);
        EXPECT_FLOAT_EQ(clip->length(), clip->samples() / 48000.0f);
    }
}

TEST(AudioClipWav, BytesAfterTheRiffDataAreIgnored) {
    WavBuilder wav;
    std::vector<uint8_t> bytes = wav.Build();
    // Looks like a chunk with an enormous size, but the RIFF size is left alone, so it lies
    // outside the RIFF. A reader that walked to the end of the buffer instead would trip over it.
    bytes.insert(bytes.end(), {'j', 'u', 'n', 'k', 0xFF, 0xFF, 0xFF, 0xFF, 1, 2});
    auto clip = AudioClip::LoadWavFromMemory(bytes, "tail.wav", nullptr);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->data(), wav.samples);
}

TEST(AudioClipWav, EachBadHeaderIsRejectedNamingFileAndField) {
    struct Case {
        const char* field; // must appear in the message
        std::function<void(WavBuilder&)> edit;
    };
    const Case cases[] = {
        {"RIFF id", [](WavBuilder& w) { w.riffId = "RIFX"; }},
        {"RIFF size", [](WavBuilder& w) { w.riffSizeDelta = 2; }},
        {"form type", [](WavBuilder& w) { w.waveId = "AVI "; }},
        {"fmt chunk size", [](WavBuilder& w) { w.fmtSize = 14; }},
        {"fmt chunk size", [](WavBuilder& w) { w.fmtSize = 40; }},
        {"fmt extension size",
         [](WavBuilder& w) {
             // The chunk has room for the extension's size field but not for the 22 bytes that
             // field announces.
             w.fmtSize = 18;
             w.extensionSize = 22;
         }},
        {"format tag", [](WavBuilder& w) { w.formatTag = 3; }},
        {"format tag", [](WavBuilder& w) { w.formatTag = 0xFFFE; }},
        {"channels", [](WavBuilder& w) { w.channels = 0; }},
        {"channels",
         [](WavBuilder& w) {
             // Twelve samples make two whole 6-channel frames, so the channel count is the only
             // thing to object to.
             w.channels = 6;
             w.samples.resize(12);
         }},
        {"sample rate", [](WavBuilder& w) { w.sampleRate = 0; }},
        {"sample rate", [](WavBuilder& w) { w.sampleRate = 4000000; }},
        {"bits per sample", [](WavBuilder& w) { w.bits = 8; }},
        {"bits per sample", [](WavBuilder& w) { w.bits = 24; }},
        {"block align", [](WavBuilder& w) { w.blockAlignDelta = 1; }},
        {"byte rate", [](WavBuilder& w) { w.byteRateDelta = -2; }},
        {"data chunk size", [](WavBuilder& w) { w.dataSizeDelta = 2; }},
        {"data chunk size", [](WavBuilder& w) { w.dataSizeDelta = 0x7FFFFFF0; }},
        {"data chunk size", [](WavBuilder& w) { w.samples.clear(); }},
        {"data chunk size",
         [](WavBuilder& w) {
             w.channels = 2; // 6 samples make 3 frames; 5 do not
             w.samples.resize(5);
         }},
        {"no fmt chunk", [](WavBuilder& w) { w.writeFmt = false; }},
        {"no data chunk", [](WavBuilder& w) { w.writeData = false; }},
        {"'LIST' chunk size",
         [](WavBuilder& w) {
             // The body is 14 bytes: form type 4, chunk header 8, payload 2. With the delta the
             // RIFF claims 12, so the header just fits and the payload does not. The size error
             // must be reported ahead of the missing fmt and data chunks.
             w.extraChunks = {{"LIST", {1, 2}}};
             w.writeFmt = w.writeData = false;
             w.riffSizeDelta = -2; // the LIST chunk now claims more than the RIFF holds
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        WavBuilder wav;
        c.edit(wav);
        // Must exist before Load runs to see its warning. One per case matters because several
        // cases share a field name, and an earlier warning could otherwise satisfy a later check.
        engine::LogCapture capture;
        std::string error;
        EXPECT_EQ(Load(wav, &error), nullptr);
        EXPECT_NE(error.find("sounds/test.wav"), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, c.field));
    }
}

TEST(AudioClipWav, TooShortAndDuplicateChunksAreRejected) {
    // Seven bytes end inside the RIFF size field, before the 12-byte header is complete.
    const std::vector<uint8_t> tiny = {'R', 'I', 'F', 'F', 4, 0, 0};
    std::string error;
    EXPECT_EQ(AudioClip::LoadWavFromMemory(tiny, "tiny.wav", &error), nullptr);
    EXPECT_NE(error.find("too short"), std::string::npos) << error;

    // A second fmt (or data) chunk after a good one: which one is meant cannot be told.
    WavBuilder wav;
    std::vector<uint8_t> bytes = wav.Build();
    const std::vector<uint8_t> again = WavBuilder().Build();
    // Skipping 12 bytes leaves out the second file's RIFF id, size and form type.
    bytes.insert(bytes.end(), again.begin() + 12, again.end()); // its fmt and data chunks
    // The size has to grow with the file, here to 100 - 8 = 92; otherwise the added chunks would
    // lie past the RIFF's end and be ignored, as the trailing bytes are in the test above.
    const uint32_t riff = static_cast<uint32_t>(bytes.size() - 8);
    for (int i = 0; i < 4; ++i)
        bytes[4 + i] = static_cast<uint8_t>(riff >> (8 * i));
    EXPECT_EQ(AudioClip::LoadWavFromMemory(bytes, "twice.wav", &error), nullptr);
    EXPECT_NE(error.find("second fmt chunk"), std::string::npos) << error;
}

TEST(AudioClipWav, EveryTruncationAndRandomDamageIsRejectedOrReadSafely) {
    // A file cut anywhere, or with bytes flipped anywhere, must never be read out of bounds
    // (run under the sanitizer build to see that) and a cut file must never load.
    WavBuilder wav;
    // The odd payload puts a pad byte into the file, so the cuts also fall around padding.
    wav.extraChunks = {{"LIST", {1, 2, 3}}};
    const std::vector<uint8_t> good = wav.Build();
    // Stops one short of the full length, since the whole file is valid. In every shorter copy the
    // RIFF size still promises the bytes that were cut off.
    for (size_t n = 0; n < good.size(); ++n) {
        std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(n));
        EXPECT_EQ(AudioClip::LoadWavFromMemory(cut, "cut.wav", nullptr), nullptr) << n;
    }
    // A fixed seed gives the same damage on each run, so a failing trial can be repeated.
    std::mt19937 rng(1234);
    for (int trial = 0; trial < 2000; ++trial) {
        std::vector<uint8_t> bad = good;
        const int flips = 1 + static_cast<int>(rng() % 4);
        for (int f = 0; f < flips; ++f)
            bad[rng() % bad.size()] = static_cast<uint8_t>(rng());
        auto clip = AudioClip::LoadWavFromMemory(bad, "flipped.wav", nullptr);
        // Loading is allowed, since a changed byte may only alter a sample. What is checked then
        // is that the clip is well formed and holds no more sample bytes than the input had.
        if (clip) {
            EXPECT_GE(clip->channels(), 1);
            EXPECT_LE(clip->channels(), 2);
            EXPECT_GT(clip->samples(), 0);
            EXPECT_LE(clip->data().size() * 2, bad.size());
        }
    }
}

TEST(AudioClipWav, LoadsFromDiskAndNamesAMissingFile) {
    const auto dir = std::filesystem::temp_directory_path() / "woodcurl_audio_clip_test";
    std::filesystem::create_directories(dir);
    const auto path = dir / "tone.wav";
    WavBuilder wav;
    wav.channels = 2;
    const std::vector<uint8_t> bytes = wav.Build();
    {
        // The inner scope closes the stream, which flushes it before LoadWav reads the file;
        // binary mode keeps newline bytes from being translated.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    }
    std::string error;
    auto clip = AudioClip::LoadWav(path, &error);
    ASSERT_NE(clip, nullptr) << error;
    // A clip loaded from disk is named after the file without folder or extension, whereas the
    // error for a missing file below must hold the full path.
    EXPECT_EQ(clip->name(), "tone");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->data(), wav.samples);

    const auto missing = dir / "nothing_here.wav";
    EXPECT_EQ(AudioClip::LoadWav(missing, &error), nullptr);
    EXPECT_NE(error.find(missing.string()), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

TEST(AudioClipSamples, BuildsFromSamplesAndRejectsBadShapes) {
    // 16000 interleaved values over 2 channels are 8000 frames, which last one second at 8000 Hz.
    auto clip = AudioClip::FromSamples("beep", 2, 8000, std::vector<int16_t>(16000, 7));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), 8000);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);

    struct Case {
        int channels;
        int frequency;
        size_t count;
        const char* field;
    };
    // Each row breaks one rule: 9 values divide evenly by 3, so there only the channel count is
    // wrong, while 7 values leave half a stereo frame over.
    const Case cases[] = {
        {0, 8000, 10, "channels"},  {3, 8000, 9, "channels"},        {1, 10, 10, "sample rate"},
        {1, 8000, 0, "no samples"}, {2, 8000, 7, "whole 2-channel"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(AudioClip::FromSamples("bad", c.channels, c.frequency,
                                         std::vector<int16_t>(c.count, 1), &error),
                  nullptr);
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
}
