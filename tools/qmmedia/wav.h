// 16-bit PCM WAV files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace qmmedia {

// `samples` interleaved by channel; throws Failure when the file cannot be written.
void WriteWav(const std::filesystem::path& out, const std::vector<int16_t>& samples, int rate, int channels);

// Converts floats in [-1, 1] to 16-bit with rounding and clipping.
std::vector<int16_t> ToPcm16(const std::vector<float>& samples, double gain);

}  // namespace qmmedia
