#include "data/crypt_text_file.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstring>

#include "file_key.h"
#include "platform/path_map.h"
#include "platform/plain_file.h"

namespace {

constexpr int kBlock = 16;

EVP_CIPHER_CTX* MakeKeyTable(const unsigned char* key, int keyBits, bool encrypt) {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  if (!ctx) return nullptr;
  EVP_CIPHER* cipher = keyBits == 128 ? EVP_CIPHER_fetch(nullptr, "CAMELLIA-128-ECB", nullptr) : nullptr;
  bool ok = cipher && EVP_CipherInit_ex(ctx, cipher, nullptr, key, nullptr, encrypt ? 1 : 0) == 1 &&
            EVP_CIPHER_CTX_set_padding(ctx, 0) == 1;
  EVP_CIPHER_free(cipher);
  if (!ok) {
    EVP_CIPHER_CTX_free(ctx);
    return nullptr;
  }
  return ctx;
}

// One 16-byte block through the key table; a missing table leaves zeros.
void CryptBlock(EVP_CIPHER_CTX* table, const unsigned char* in, unsigned char* out) {
  int len = 0;
  if (!table || EVP_CipherUpdate(table, out, &len, in, kBlock) != 1 || len != kBlock)
    std::memset(out, 0, kBlock);
}

// Appends the pieces of `text` between the separators, the empty ones too.
void SplitInto(const std::string& text, char separator, std::vector<std::string>& out) {
  size_t start = 0;
  for (size_t end = text.find(separator); end != std::string::npos; end = text.find(separator, start)) {
    out.emplace_back(text, start, end - start);
    start = end + 1;
  }
  out.emplace_back(text, start);
}

// Whether what follows the text's end at `end` is the padding of its last block: fewer than
// a block of zeros.
bool IsPadding(const std::string& plain, size_t end) {
  return plain.size() - end < kBlock && plain.find_first_not_of('\0', end) == std::string::npos;
}

// Whether `text` is Shift-JIS text as the game's files hold it: printable ASCII, tabs and
// line ends, half-width kana, and pairs of a lead byte and a trail byte (a text cut short
// may end in a lead byte whose trail byte was cut off). Bytes decrypted with the wrong key
// are almost never that, past a block or two.
bool IsText(const std::string& text, bool cutShort) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\t' || c == '\n' || c == '\r' || (c >= 0x20 && c < 0x7F) || (c >= 0xA1 && c <= 0xDF)) continue;
    const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    if (!lead) return false;
    if (i + 1 == text.size()) return cutShort;
    const auto trail = static_cast<unsigned char>(text[++i]);
    if (trail < 0x40 || trail == 0x7F || trail > 0xFC) return false;
  }
  return true;
}

}  // namespace

CCryptTextFile::CCryptTextFile()
    : m_keyBits(128), m_encryptTable(nullptr), m_decryptTable(nullptr), m_nextLine(0), m_read(false) {
  unsigned char keyBuffer[32] = {};
  for (int i = 0; i < 16; ++i) keyBuffer[i] = static_cast<unsigned char>(~qm::kFileKeyInverted[i]);
  m_encryptTable = MakeKeyTable(keyBuffer, m_keyBits, true);
  m_decryptTable = MakeKeyTable(keyBuffer, m_keyBits, false);
  OPENSSL_cleanse(keyBuffer, sizeof keyBuffer);
}

CCryptTextFile::~CCryptTextFile() {
  if (std::fstream::is_open()) close();
  EVP_CIPHER_CTX_free(m_encryptTable);
  EVP_CIPHER_CTX_free(m_decryptTable);
}

bool CCryptTextFile::OpenFile(const char* path, bool write) {
  clear();
  if (std::fstream::is_open()) close();
  m_read = false;
  m_writeBuffer.clear();
  m_lines.clear();
  std::string().swap(m_raw);
  m_nextLine = 0;
  m_refusal.reset();
  const std::string file = qm::MapPath(path);
  if (write) {
    open(file, std::ios::binary | std::ios::out | std::ios::trunc);
  } else {
    // One open that never waits, judged on what it opened, and the bytes read from it: a
    // folder, a device or a pipe is never read, whatever takes the file's place meanwhile,
    // and a file past the bound is never read whole.
    m_refusal = qm::ReadPlainFile(file, kMaxFileBytes, &m_raw);
    m_read = !m_refusal;
  }
  if (!is_open()) {
    setstate(std::ios::failbit);
    return false;
  }
  return true;
}

void CCryptTextFile::Load(const char* path, bool write) {
  m_path = path != nullptr ? path : "";
  if (OpenFile(path, write) && !write) Decode();
}

void CCryptTextFile::Decode() {
  if (m_raw.empty() || m_raw.size() % kBlock != 0) m_refusal = qm::FileRefusal::kUnreadable;

  const size_t blocks = m_raw.size() / kBlock;
  std::string plain(blocks * kBlock, '\0');
  for (size_t i = 0; i < blocks; ++i)
    CryptBlock(m_decryptTable, reinterpret_cast<const unsigned char*>(&m_raw[i * kBlock]),
               reinterpret_cast<unsigned char*>(&plain[i * kBlock]));
  std::string().swap(m_raw);
  size_t end = plain.find('\0');
  // The writer ends every line, then pads the last block with zeros: a text that fills its
  // blocks without ending its last line was cut short at the end of a block.
  const bool cutShort = end == std::string::npos && !plain.empty() && plain.back() != '\n';
  if (end != std::string::npos) {
    if (!m_refusal && !IsPadding(plain, end)) m_refusal = qm::FileRefusal::kWrongKey;
    plain.resize(end);
  }
  if (!m_refusal && !IsText(plain, cutShort)) m_refusal = qm::FileRefusal::kWrongKey;
  if (!m_refusal && cutShort) m_refusal = qm::FileRefusal::kUnreadable;
  SplitInto(plain, '\n', m_lines);
}

void CCryptTextFile::ReportRefusal(bool missingIsRefused) const {
  if (m_refusal && (missingIsRefused || *m_refusal != qm::FileRefusal::kMissing))
    qm::ReportRefusedFile(m_path.c_str(), *m_refusal);
}

void CCryptTextFile::ReportBadLine(int line) const {
  qm::ReportRefusedFile(m_path.c_str(), qm::FileRefusal::kBadLine, line != 0 ? line : LineNumber());
}

int CCryptTextFile::ReadRecord(std::vector<std::string>** out) {
  m_fields.clear();
  if (m_nextLine >= m_lines.size()) return -1;
  SplitInto(m_lines[m_nextLine], ',', m_fields);
  if (out) *out = &m_fields;
  ++m_nextLine;
  return 0;
}

void CCryptTextFile::Open(const char* path, bool write) { OpenFile(path, write); }

void CCryptTextFile::WriteRecord(const std::vector<std::string>& fields) {
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i) m_writeBuffer += ',';
    m_writeBuffer += fields[i];
  }
  m_writeBuffer += '\n';
}

void CCryptTextFile::Flush() {
  const std::string bytes = TakeEncrypted();
  if (bytes.empty()) return;
  write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  flush();
}

std::string CCryptTextFile::TakeEncrypted() {
  const size_t blocks = (m_writeBuffer.size() + kBlock - 1) / kBlock;
  std::string bytes(blocks * kBlock, '\0');
  for (size_t i = 0; i < blocks; ++i) {
    unsigned char in[kBlock] = {};
    size_t take = std::min<size_t>(kBlock, m_writeBuffer.size() - i * kBlock);
    std::memcpy(in, m_writeBuffer.data() + i * kBlock, take);
    CryptBlock(m_encryptTable, in, reinterpret_cast<unsigned char*>(&bytes[i * kBlock]));
  }
  m_writeBuffer.clear();
  return bytes;
}

int CCryptTextFile::Close() {
  m_read = false;
  if (std::fstream::is_open()) close();  // a failed close sets the fail state
  return 0;
}
