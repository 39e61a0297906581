// printf-style formatting into a caller's buffer of 1024 characters.
#pragma once

constexpr int kFormatTextSize = 1024;

// Writes at most 1024 characters including the terminator; a longer result is cut.
// Returns the length the full result has.
int FormatText(char* buffer, const char* format, ...) __attribute__((format(printf, 2, 3)));
