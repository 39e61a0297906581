/*
 * Reports a refused media file under its game path, unless that path is null or empty.
 */
#include "platform/media_refusal.h"

namespace qm {

void RefuseMedia(const char* gamePath, FileRefusal why) {
  if (gamePath && *gamePath) ReportRefusedFile(gamePath, why);
}

}  // namespace qm
