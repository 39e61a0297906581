// The stderr line of a refused party or save file: why it did not open, or why its records
// were not taken.
#pragma once

#include <vector>

#include "data/party_file.h"

// A file that did not open: missing, or there but not readable.
void ReportUnopenedFile(const char* path);
// A file that opened and was refused: written with another key when what it decrypts to is
// not text, else unreadable.
void ReportRefusedRecords(const char* path, const std::vector<RecordFields>& records);

// Whether the records are text: no control character but tab and carriage return. A file
// decrypted with another key gives bytes of every value.
bool HoldsText(const std::vector<RecordFields>& records);
