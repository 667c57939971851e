// make_ambient_wave OUTPUT: writes the hangar's ambient sound to OUTPUT, a RIFF/WAVE file of
// 16-bit PCM, mono, 22050 samples per second, 3 s long: a quiet mains hum (60 Hz and two
// overtones) that swells and fades once, so that it loops without a click.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr uint32_t kSampleRate = 22050;  // samples per second
constexpr uint32_t kSeconds = 3;
constexpr uint16_t kChannels = 1;
constexpr uint16_t kBitsPerSample = 16;
constexpr double kPeak = 3000.0;  // of 32767: about -21 dB below full scale
constexpr double kHumHz = 60.0;   // whole cycles in the file, so the loop joins smoothly
constexpr double kSwellHz = 1.0 / kSeconds;
constexpr double kPi = 3.14159265358979323846;

// One sample, t in seconds: the hum's partials, their weights adding up to 1, under a swell
// between 0.7 and 1.
int16_t HumSample(double t) {
    const double hum = 0.6 * sin(2 * kPi * kHumHz * t) + 0.3 * sin(2 * kPi * 2 * kHumHz * t) +
                       0.1 * sin(2 * kPi * 3 * kHumHz * t);
    const double swell = 0.85 - 0.15 * cos(2 * kPi * kSwellHz * t);
    return static_cast<int16_t>(lround(kPeak * swell * hum));
}

void PutU16(std::vector<unsigned char>& out, uint16_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

void PutU32(std::vector<unsigned char>& out, uint32_t v) {
    PutU16(out, static_cast<uint16_t>(v & 0xFFFF));
    PutU16(out, static_cast<uint16_t>(v >> 16));
}

void PutTag(std::vector<unsigned char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

std::vector<unsigned char> AmbientWave() {
    const uint32_t samples = kSampleRate * kSeconds;
    const uint16_t blockAlign = kChannels * kBitsPerSample / 8;
    const uint32_t dataBytes = samples * blockAlign;
    std::vector<unsigned char> out;
    PutTag(out, "RIFF");
    PutU32(out, 36 + dataBytes);  // what follows this field
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);  // size of the PCM format chunk
    PutU16(out, 1);   // PCM
    PutU16(out, kChannels);
    PutU32(out, kSampleRate);
    PutU32(out, kSampleRate * blockAlign);  // bytes per second
    PutU16(out, blockAlign);
    PutU16(out, kBitsPerSample);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (uint32_t i = 0; i < samples; ++i)
        PutU16(out, static_cast<uint16_t>(HumSample(static_cast<double>(i) / kSampleRate)));
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: make_ambient_wave OUTPUT\n");
        return 2;
    }
    const std::vector<unsigned char> wave = AmbientWave();
    FILE* file = fopen(argv[1], "wb");
    if (!file) {
        fprintf(stderr, "make_ambient_wave: cannot create %s\n", argv[1]);
        return 1;
    }
    const bool written = fwrite(wave.data(), 1, wave.size(), file) == wave.size();
    if (fclose(file) != 0 || !written) {
        fprintf(stderr, "make_ambient_wave: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
