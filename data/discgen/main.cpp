// Writes the sample disc images (see SampleDiscs.h) into the folder given as
// the only argument.
#include "data/discgen/SampleDiscs.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// A raw CD sector of 2352 bytes holds 588 stereo samples of 16 bits (588 × 4 bytes).
constexpr int SectorBytes = 2352;
constexpr int SamplesPerSector = 588;
constexpr double Pi = 3.14159265358979323846;

using Bytes = std::vector<unsigned char>;

void appendSample(Bytes &out, int16_t value)
{
    // Little-endian: low byte first.
    out.push_back(static_cast<unsigned char>(value & 0xff));
    out.push_back(static_cast<unsigned char>((value >> 8) & 0xff));
}

void appendTone(Bytes &out, int frames, int frequency)
{
    // The count is multiplied in long, and each sample is one left/right pair.
    const long samples = long(frames) * SamplesPerSector;
    for (long i = 0; i < samples; ++i) {
        const auto v =
            int16_t(std::lround(SampleDiscs::Amplitude * std::sin(2 * Pi * frequency * double(i) / 44100.0)));
        appendSample(out, v); // left
        appendSample(out, v); // right
    }
}

void appendSilence(Bytes &out, int frames)
{
    // A silent sector is 2352 zero bytes.
    out.insert(out.end(), size_t(frames) * SectorBytes, 0);
}

void appendDataSectors(Bytes &out, int frames, int sectorBytes)
{
    for (int f = 0; f < frames; ++f) {
        // Every byte starts as DataFill; only raw 2352-byte sectors then get a header, while
        // 2048-byte sectors stay pure user data.
        Bytes sector(size_t(sectorBytes), SampleDiscs::DataFill);
        if (sectorBytes == SectorBytes) {
            // Sync pattern and a mode 1 header; the rest is user data.
            sector[0] = 0;
            for (int i = 1; i <= 10; ++i)
                sector[size_t(i)] = 0xff;
            sector[11] = 0;
            // The address counts the 150-frame lead-in, so the first sector is at 00:02:00.
            const int address = 150 + f;
            // Minutes, seconds and frames, one byte each.
            sector[12] = static_cast<unsigned char>(address / 75 / 60);
            sector[13] = static_cast<unsigned char>(address / 75 % 60);
            sector[14] = static_cast<unsigned char>(address % 75);
            sector[15] = 1;
        }
        out.insert(out.end(), sector.begin(), sector.end());
    }
}

bool writeFile(const std::filesystem::path &path, const Bytes &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    // The stream's state reports a failure to open or to write.
    return bool(out);
}

bool writeText(const std::filesystem::path &path, const std::string &text)
{
    std::ofstream out(path, std::ios::trunc);
    out << text;
    return bool(out);
}

std::string msf(int frames)
{
    char text[16];
    // Minutes, seconds and frames at 75 frames a second; e.g. 310 frames gives 00:04:10.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", frames / 75 / 60, frames / 75 % 60, frames % 75);
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvak_discgen <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // A failed mkdir marks the run as failed, but every write is still attempted.
    bool ok = !ec;

    using namespace SampleDiscs;

    // tones: track 1, then 30 silent INDEX 00 frames, track 2, track 3.
    {
        const int gap = 30;
        // With starts 150, 490, 715, lead-out 1127 and a 30-frame gap: len1 310, len2 225, len3
        // 412, 947 frames in all.
        const int len1 = TonesStarts[1] - TonesStarts[0] - gap;
        const int len2 = TonesStarts[2] - TonesStarts[1];
        const int len3 = TonesLeadOut - TonesStarts[2];
        Bytes bin;
        appendTone(bin, len1, TonesFrequencies[0]);
        appendSilence(bin, gap);
        appendTone(bin, len2, TonesFrequencies[1]);
        appendTone(bin, len3, TonesFrequencies[2]);
        // The write comes before && ok, so it still runs after an earlier failure.
        ok = writeFile(folder / "tones.bin", bin) && ok;
        // Cue positions count from the start of the file, without the lead-in: INDEX 00 at
        // 00:04:10, track 2 at 00:04:40, track 3 at 00:07:40.
        const std::string cue = "REM Orvak sample disc: three tones\n"
                                "TITLE \"Orvak Tones\"\n"
                                "FILE \"tones.bin\" BINARY\n"
                                "  TRACK 01 AUDIO\n"
                                "    INDEX 01 00:00:00\n"
                                "  TRACK 02 AUDIO\n"
                                "    INDEX 00 " +
                                msf(len1) +
                                "\n"
                                "    INDEX 01 " +
                                msf(len1 + gap) +
                                "\n"
                                "  TRACK 03 AUDIO\n"
                                "    INDEX 01 " +
                                msf(len1 + gap + len2) + "\n";
        ok = writeText(folder / Tones, cue) && ok;

        // The same disc for the cdrdao reader; the INDEX 00 silence stays with track 1.
        // cdrdao's raw audio files hold big-endian samples.
        Bytes swapped = bin;
        // Swapping each byte pair turns every little-endian sample big-endian.
        for (size_t i = 0; i + 1 < swapped.size(); i += 2)
            std::swap(swapped[i], swapped[i + 1]);
        ok = writeFile(folder / "tones-cdrdao.bin", swapped) && ok;
        // Each FILE line gives a start and a length; track 1 is 340 frames, with the gap included.
        const std::string toc = "CD_DA\n"
                                "TRACK AUDIO\n"
                                "FILE \"tones-cdrdao.bin\" 0 " +
                                msf(len1 + gap) +
                                "\n"
                                "TRACK AUDIO\n"
                                "FILE \"tones-cdrdao.bin\" " +
                                msf(len1 + gap) + " " + msf(len2) +
                                "\n"
                                "TRACK AUDIO\n"
                                "FILE \"tones-cdrdao.bin\" " +
                                msf(len1 + gap + len2) + " " + msf(len3) + "\n";
        ok = writeText(folder / TonesToc, toc) && ok;
    }

    // mixed: a data track, then two tones.
    {
        Bytes bin;
        // 150 data sectors, then 225 frames at 523 Hz and 225 at 784 Hz.
        appendDataSectors(bin, MixedStarts[1] - MixedStarts[0], SectorBytes);
        appendTone(bin, MixedStarts[2] - MixedStarts[1], 523);
        appendTone(bin, MixedLeadOut - MixedStarts[2], 784);
        ok = writeFile(folder / "mixed.bin", bin) && ok;
        const std::string cue = "FILE \"mixed.bin\" BINARY\n"
                                "  TRACK 01 MODE1/2352\n"
                                "    INDEX 01 00:00:00\n"
                                "  TRACK 02 AUDIO\n"
                                "    INDEX 01 " +
                                msf(MixedStarts[1] - 150) +
                                "\n"
                                "  TRACK 03 AUDIO\n"
                                "    INDEX 01 " +
                                msf(MixedStarts[2] - 150) + "\n";
        ok = writeText(folder / Mixed, cue) && ok;
    }

    // data: one MODE1/2048 track.
    {
        Bytes bin;
        // 300 sectors of 2048 bytes, each user data only.
        appendDataSectors(bin, DataLeadOut - DataStarts[0], 2048);
        ok = writeFile(folder / "data.iso", bin) && ok;
        ok = writeText(folder / Data, "FILE \"data.iso\" BINARY\n  TRACK 01 MODE1/2048\n    INDEX 01 00:00:00\n") && ok;
    }

    if (!ok) {
        // Exit code 1 for a failed write; 2 is kept for wrong usage.
        std::fprintf(stderr, "orvak_discgen: cannot write the sample discs into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
