/*
 * Formats printf-style through vsnprintf, cut to kFormatTextSize characters in the caller's
 * buffer.
 */
#include "core/format_text.h"

#include <cstdarg>
#include <cstdio>

int FormatText(char* buffer, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int length = std::vsnprintf(buffer, kFormatTextSize, format, args);
  va_end(args);
  return length;
}
