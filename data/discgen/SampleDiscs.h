#pragma once

// The sample disc images that orvak_discgen writes into <share>/discs, with
// their tables of contents as absolute frame addresses (75 frames a second,
// the 150-frame lead-in included). Tests and the demo drive rely on these.
namespace SampleDiscs {

// Three audio tracks in one BINARY file; track 2 has 30 frames of INDEX 00
// (silence) before its start. Tones of 440, 660 and 880 Hz.
inline constexpr const char *Tones = "tones.cue";
inline constexpr int TonesStarts[] = {150, 490, 715};
inline constexpr int TonesLeadOut = 1127;
inline constexpr int TonesFrequencies[] = {440, 660, 880};

// The same disc described as a cdrdao table of contents over its own copy
// of the audio, stored big-endian as cdrdao's raw audio files are.
inline constexpr const char *TonesToc = "tones-cdrdao.toc";

// A mixed-mode disc: a MODE1/2352 data track, then two audio tracks.
inline constexpr const char *Mixed = "mixed.cue";
inline constexpr int MixedStarts[] = {150, 300, 525};
inline constexpr int MixedLeadOut = 750;

// A data disc of one MODE1/2048 track.
inline constexpr const char *Data = "data.cue";
inline constexpr int DataStarts[] = {150};
inline constexpr int DataLeadOut = 450;

// A byte of the user data of every data sector, never seen in the tones.
inline constexpr unsigned char DataFill = 0x5A;

inline constexpr int Amplitude = 8000;

} // namespace SampleDiscs
