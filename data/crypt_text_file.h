// The encrypted comma-separated text file through which every data file and Config.txt
// is read and written: Camellia-128 over the whole text, block by block, zero-padded.
#pragma once

#include <cstddef>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/file_refusal.h"

typedef struct evp_cipher_ctx_st EVP_CIPHER_CTX;

class CCryptTextFile : public std::fstream {
 public:
  CCryptTextFile();
  ~CCryptTextFile();
  CCryptTextFile(const CCryptTextFile&) = delete;
  CCryptTextFile& operator=(const CCryptTextFile&) = delete;

  // No file the game reads is larger; the shipped ones are under 100 KB.
  static constexpr std::size_t kMaxFileBytes = 8u << 20;

  // Reads `path` whole and decrypts it into lines; is_open() then holds until Close(). A
  // file larger than kMaxFileBytes, or not a plain file, is not read: it is handled as a
  // missing one (not open, fail state set, no lines).
  void Load(const char* path, bool write = false);
  // Whether the last Load read its file, or Open opened one for writing.
  bool is_open() const { return m_read || std::fstream::is_open(); }
  // -1 after the last line; otherwise *out points at the next line's fields and 0 is returned.
  int ReadRecord(std::vector<std::string>** out);
  // The number (from 1) of the line ReadRecord gave last.
  int LineNumber() const { return static_cast<int>(m_nextLine); }

  // What was wrong with the file the last Load read, or nothing when it was read whole as
  // text. A file of no bytes, or cut short (inside a block, or at a block's end inside its
  // last line), is unreadable; one whose text holds bytes no text file holds was written
  // with another key. Either way the lines it holds are given all the same.
  std::optional<qm::FileRefusal> Refusal() const { return m_refusal; }
  // Names the file the last Load read on stderr (once a run, as the game names it) when
  // Load refused it; a missing file only when `missingIsRefused` (a file the game may lack,
  // such as Config.txt, is not refused).
  void ReportRefusal(bool missingIsRefused = true) const;
  // Names it with a line its loader cannot use: `line`, or when 0 the line ReadRecord gave last.
  void ReportBadLine(int line = 0) const;

  // Opens `path` for writing (truncating), or reads it whole as Load does without decrypting
  // it, for the writers.
  void Open(const char* path, bool write);
  void WriteRecord(const std::vector<std::string>& fields);
  // Encrypts and writes what WriteRecord collected.
  void Flush();
  // Encrypts what WriteRecord collected and gives the bytes, for a writer of its own; the
  // collected records are forgotten.
  std::string TakeEncrypted();
  int Close();

 private:
  // Closes what is open and forgets the lines and the writer's buffer, then opens `path`
  // (through the path mapping) for writing, or reads it into m_raw; a file that does not
  // open or is refused sets the fail state.
  bool OpenFile(const char* path, bool write);
  void Decode();

  std::vector<std::string> m_fields;
  std::vector<std::string> m_lines;
  std::string m_raw;  // the file's bytes, from the read to the decrypt
  std::string m_writeBuffer;
  int m_keyBits;
  // The key schedule, made once from the file key, for each direction.
  EVP_CIPHER_CTX* m_encryptTable;
  EVP_CIPHER_CTX* m_decryptTable;
  unsigned int m_nextLine;
  bool m_read;  // the last Load read its file
  std::optional<qm::FileRefusal> m_refusal;
  std::string m_path;  // as the game named it to Load
};
