/*
 * Checks that refused files are reported on stderr, one line per file per run, prefixed with the
 * program name and giving the first reason reported; repeat reports of that file stay silent until
 * the remembered names are forgotten.
 */
#include "core/file_refusal.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FileRefusal, EachFileIsNamedOnceARunWithItsReason) {
  // Forgetting first keeps names reported by earlier tests in the same process from silencing
  // these.
  qm::ForgetRefusedFiles();
  testing::internal::CaptureStderr();
  qm::ReportRefusedFile("Data\\Battle\\Weapon.csv", qm::FileRefusal::kMissing);
  // This second report, with another reason and a line number, prints nothing.
  qm::ReportRefusedFile("Data\\Battle\\Weapon.csv", qm::FileRefusal::kBadLine, 3);
  qm::ReportRefusedFile("Data\\Map\\map1.txt", qm::FileRefusal::kBadLine, 12);
  qm::ReportRefusedFile("Config.txt", qm::FileRefusal::kWrongKey);
  qm::ReportRefusedFile("Data\\Word\\Word.csv", qm::FileRefusal::kTooLarge);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "QuillmarchV2: Data\\Battle\\Weapon.csv: missing\n"
            "QuillmarchV2: Data\\Map\\map1.txt: bad line 12\n"
            "QuillmarchV2: Config.txt: wrong key\n"
            "QuillmarchV2: Data\\Word\\Word.csv: too large\n");

  // A new run names them again.
  qm::ForgetRefusedFiles();
  testing::internal::CaptureStderr();
  qm::ReportRefusedFile("Config.txt", qm::FileRefusal::kUnreadable);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "QuillmarchV2: Config.txt: unreadable\n");
  qm::ForgetRefusedFiles();
}

}  // namespace
