// The hangar's ambient sound as the build puts it into the add-on tree: a valid PCM wave file
// of a few seconds, quiet, at the path the hangar hands to the sound plug-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/host_files.h"
#include "sim/face/sim.h"
#include "tests/support/sim_fixture.h"

namespace {

const char kBuiltWave[] = "Sound/Vessel/GREYSTONEHOLD/ambient.wav";

// Folds four bytes stored low byte first, starting at the highest: 22 56 00 00 (hex) becomes
// 0x5622, which is 22050. Each byte goes through unsigned char, because a plain char of 0x80 or
// more may be negative and would set all the higher bits. The caller makes sure that at + 3 is
// inside the string.
uint32_t U32At(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

uint16_t U16At(const std::string& bytes, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                 static_cast<unsigned char>(bytes[at + 1]) << 8);
}

TEST(AmbientWave, IsThreeSecondsOfMono16BitPcm) {
    const std::string wave = ReadWholeFile(std::string(BuiltAddonDir()) + "/" + kBuiltWave);
    // Fatal, because the reads below index fixed offsets without a bounds check.
    ASSERT_EQ(wave.size(), 44u + 132300u) << "header and 3 s at 22050 Hz, 2 bytes a sample";
    EXPECT_EQ(wave.substr(0, 4), "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 bytes, so the 44-byte header counts
    // as 36.
    EXPECT_EQ(U32At(wave, 4), 36u + 132300u);
    EXPECT_EQ(wave.substr(8, 4), "WAVE");
    EXPECT_EQ(wave.substr(12, 4), "fmt ");
    EXPECT_EQ(U32At(wave, 16), 16u);
    EXPECT_EQ(U16At(wave, 20), 1u) << "PCM";
    EXPECT_EQ(U16At(wave, 22), 1u) << "mono";
    EXPECT_EQ(U32At(wave, 24), 22050u);
    EXPECT_EQ(U32At(wave, 28), 44100u) << "bytes per second";
    EXPECT_EQ(U16At(wave, 32), 2u) << "block align";
    EXPECT_EQ(U16At(wave, 34), 16u) << "bits per sample";
    EXPECT_EQ(wave.substr(36, 4), "data");
    EXPECT_EQ(U32At(wave, 40), 132300u);
}

TEST(AmbientWave, IsAQuietHumThatLoopsWithoutAJump) {
    const std::string wave = ReadWholeFile(std::string(BuiltAddonDir()) + "/" + kBuiltWave);
    ASSERT_EQ(wave.size(), 44u + 132300u);
    int peak = 0;
    // Samples start right after the header. The cast to int16_t restores the sign: 0xFFFF is -1,
    // where the unsigned value would look like a peak of 65535.
    for (size_t at = 44; at < wave.size(); at += 2)
        peak = std::max(peak, std::abs(static_cast<int16_t>(U16At(wave, at))));
    EXPECT_GT(peak, 300) << "not silence";
    // 20 dB is a factor of ten in amplitude, and 32768 / 10 rounds to 3277.
    EXPECT_LE(peak, 3277) << "at least 20 dB below full scale";
    const int first = static_cast<int16_t>(U16At(wave, 44));
    const int last = static_cast<int16_t>(U16At(wave, wave.size() - 2));
    EXPECT_LE(std::abs(first - last), 200) << "the end runs into the start";
}

class AmbientWaveInTree : public SimFixture {};

TEST_F(AmbientWaveInTree, TheHangarsPathFindsIt) {
    ASSERT_TRUE(tree.CopyFromBuilt("Sound"));
    std::string error;
    ASSERT_TRUE(StartSim(sim::Options(), &error)) << error;
    FILE* file = HostOpenFile("Sound\\Vessel\\GREYSTONEHOLD\\ambient.wav", "rb");
    ASSERT_NE(file, nullptr);
    char riff[4] = {};
    EXPECT_EQ(fread(riff, 1, 4, file), 4u);
    fclose(file);
    EXPECT_EQ(std::string(riff, 4), "RIFF");
}

}  // namespace
