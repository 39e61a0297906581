// Helpers shared by the test suites.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/scratch_dir.h"

namespace qmtest {

void WriteBytes(const std::string& path, const std::string& bytes);
// Writes the records encrypted as the game's writer does, at a game path ('\' or '/'),
// creating its folders.
void WriteCryptFile(const std::string& gamePath, const std::vector<std::vector<std::string>>& records);
std::string ReadBytes(const std::string& path);
// Runs a shell command; returns its exit status and fills `output` with its standard output.
int RunCommand(const std::string& command, std::string* output = nullptr);
// The bytes of a u8"" literal (plain literals are CP932 in these programs).
std::string U8(std::u8string_view utf8);
// `piece` `times` times over, for lines too long to write out.
std::string Repeated(std::string_view piece, size_t times);
// The bytes through Camellia-128 one 16-byte block at a time, the last filled up with zeros,
// as the game's files are stored.
std::string CamelliaBlocks(const std::string& bytes, const unsigned char key[16], bool encrypt);
// A stored file of the game (its whole blocks) encrypted with another key instead, as one
// written by a build with another key would be.
std::string WithOtherKey(const std::string& stored);

}  // namespace qmtest
