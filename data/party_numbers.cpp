/*
 * Writes a factor with four decimals, and returns the float that text reads back as.
 */
#include "data/party_numbers.h"

#include <cstdio>

#include "data/table_fields.h"

std::string FormatFactor(float value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.4f", static_cast<double>(value));
  return buffer;
}

float AsSavedFloat(float value) { return qm::ParseFloat(FormatFactor(value)); }
