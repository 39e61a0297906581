/*
 * Converts CP932 bytes to UTF-16 for the Win32 MultiByteToWideChar, treating the default code page
 * as 932: the bytes go through the CP932-to-UTF-8 codec, then each UTF-8 sequence is decoded and
 * written as one UTF-16 unit or a surrogate pair. A negative byte count means NUL-terminated input
 * and adds a terminator to the output; other code pages, null text or a failed conversion give 0.
 */
#include <cstring>
#include <string>

#include "platform/text_codec.h"
#include "platform/win32/win32.h"

int MultiByteToWideChar(UINT codePage, DWORD, LPCSTR text, int byteCount, LPWSTR wide,
                        int wideSize) {
  if (!text || (codePage != CP_ACP && codePage != 932)) return 0;
  bool withTerminator = byteCount < 0;
  std::size_t length = withTerminator ? std::strlen(text) : static_cast<std::size_t>(byteCount);
  std::string utf8;
  if (!qm::Cp932ToUtf8(std::string_view(text, length), utf8)) return 0;
  std::u16string units;
  for (std::size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    char32_t code = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= extra && i + k < utf8.size(); ++k) {
      code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    // Example: U+1F600 less 0x10000 is 0xF600, which gives the units 0xD83D and 0xDE00.
    if (code >= 0x10000) {
      code -= 0x10000;
      units.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      units.push_back(static_cast<char16_t>(code));
    }
  }
  if (withTerminator) units.push_back(u'\0');
  int needed = static_cast<int>(units.size());
  if (wideSize == 0) return needed;
  if (!wide || wideSize < needed) return 0;
  std::memcpy(wide, units.data(), units.size() * sizeof(char16_t));
  return needed;
}
