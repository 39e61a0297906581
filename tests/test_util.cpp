/*
 * Helpers for the test suites: raw file writing and reading, and encrypted record files written
 * through the game's CCryptTextFile. Also a shell command runner, string builders, and a
 * Camellia-128 ECB pass used to re-key a stored game file.
 */
#include "tests/test_util.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <openssl/evp.h>

#include "data/crypt_text_file.h"
#include "file_key.h"

namespace qmtest {

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::filesystem::path p(path);
  // Missing folders are created first, and the stream is truncated so an existing file is
  // replaced.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void WriteCryptFile(const std::string& gamePath, const std::vector<std::vector<std::string>>& records) {
  std::string path = gamePath;
  // Game paths use backslashes, and turning them into '/' lets std::filesystem make the folders.
  for (char& c : path)
    if (c == '\\') c = '/';
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  CCryptTextFile file;
  file.Open(path.c_str(), true);
  for (const auto& record : records) file.WriteRecord(record);
  file.Flush();
  file.Close();
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

int RunCommand(const std::string& command, std::string* output) {
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return -1;
  std::string out;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  int status = ::pclose(pipe);
  if (output) *output = out;
  // A command ended by a signal reports -1, the same as a failed popen.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string U8(std::u8string_view utf8) { return std::string(utf8.begin(), utf8.end()); }

std::string Repeated(std::string_view piece, size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

std::string CamelliaBlocks(const std::string& bytes, const unsigned char key[16], bool encrypt) {
  std::string padded = bytes;
  // Rounds up to whole 16-byte blocks with zeros: 20 bytes become 32, 32 stay 32, and an empty
  // input stays empty.
  padded.resize((bytes.size() + 15) / 16 * 16, '\0');
  std::string out(padded.size(), '\0');
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "CAMELLIA-128-ECB", nullptr);
  int len = 0;
  EVP_CipherInit_ex(ctx, cipher, nullptr, key, nullptr, encrypt ? 1 : 0);
  // With padding off, the single update writes exactly padded.size() bytes, so no final call is
  // needed.
  EVP_CIPHER_CTX_set_padding(ctx, 0);
  EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &len,
                   reinterpret_cast<const unsigned char*>(padded.data()), static_cast<int>(padded.size()));
  EVP_CIPHER_free(cipher);
  EVP_CIPHER_CTX_free(ctx);
  return out;
}

std::string WithOtherKey(const std::string& stored) {
  unsigned char gameKey[16];
  // Each byte of the game's key is the bitwise complement of the stored byte.
  for (int i = 0; i < 16; ++i) gameKey[i] = static_cast<unsigned char>(~qm::kFileKeyInverted[i]);
  static const unsigned char otherKey[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  // Only whole blocks are kept (40 bytes become 32). They are decrypted with the game's key and
  // then encrypted again with the other key.
  return CamelliaBlocks(CamelliaBlocks(stored.substr(0, stored.size() / 16 * 16), gameKey, false), otherKey, true);
}

}  // namespace qmtest
