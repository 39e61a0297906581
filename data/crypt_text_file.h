// The encrypted comma-separated text file through which every data file and Config.txt
// is read and written: Camellia-128 over the whole text, block by block, zero-padded.
#pragma once

#include <fstream>
#include <string>
#include <vector>

typedef struct evp_cipher_ctx_st EVP_CIPHER_CTX;

class CCryptTextFile : public std::fstream {
 public:
  CCryptTextFile();
  ~CCryptTextFile();
  CCryptTextFile(const CCryptTextFile&) = delete;
  CCryptTextFile& operator=(const CCryptTextFile&) = delete;

  // Opens `path` for reading, decrypts the whole file into lines and leaves the file open.
  void Load(const char* path, bool write = false);
  // -1 after the last line; otherwise *out points at the next line's fields and 0 is returned.
  int ReadRecord(std::vector<std::string>** out);

  // Opens `path` for writing (truncating) or reading, for the writers.
  void Open(const char* path, bool write);
  void WriteRecord(const std::vector<std::string>& fields);
  // Encrypts and writes what WriteRecord collected.
  void Flush();
  int Close();

 private:
  // Closes what is open, opens `path` through the path mapping and forgets the lines and
  // the writer's buffer; a file that does not open sets the fail state.
  bool OpenFile(const char* path, bool write);
  void Decode();

  std::vector<std::string> m_fields;
  std::vector<std::string> m_lines;
  std::vector<unsigned char> m_raw;
  std::string m_writeBuffer;
  int m_keyBits;
  // The key schedule, made once from the file key, for each direction.
  EVP_CIPHER_CTX* m_encryptTable;
  EVP_CIPHER_CTX* m_decryptTable;
  unsigned int m_nextLine;
};
