/*
 * Converts text between UTF-8 and CP932 through iconv, one whole string per call.
 */
#include "platform/text_codec.h"

#include <iconv.h>

#include <cerrno>

namespace qm {
namespace {

bool Convert(const char* to, const char* from, std::string_view in, std::string& out) {
  iconv_t cd = ::iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  out.assign(in.size() * 4 + 16, '\0');
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  // Success also requires that all of the input was consumed.
  bool ok = ::iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1) && srcLeft == 0;
  // The call with a null input flushes any final reset sequence into the output.
  if (ok) ok = ::iconv(cd, nullptr, nullptr, &dst, &dstLeft) != static_cast<size_t>(-1);
  ::iconv_close(cd);
  out.resize(out.size() - dstLeft);
  return ok;
}

}  // namespace

bool Utf8ToCp932(std::string_view in, std::string& out) { return Convert("CP932", "UTF-8", in, out); }
bool Cp932ToUtf8(std::string_view in, std::string& out) { return Convert("UTF-8", "CP932", in, out); }

}  // namespace qm
