// A slot's two files replaced as one: a replace cut at any point is finished or undone when
// the slot list is read, a stray summary's temporary file is no replace to finish, a failure
// is reported only while the old pair still stands and is named on stderr, a folder at one of
// the slot's files refuses the save before anything is written, two games saving one slot
// take turns, and a file-size limit makes a save fail instead of ending the game.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/file_refusal.h"
#include "data/save_files.h"
#include "platform/file_replace_steps.h"
#include "platform/win32/win_main.h"
#include "tests/save_slot_records.h"
#include "tests/test_util.h"

namespace {

namespace fs = std::filesystem;

// Only the names are kept, in a sorted set, so comparisons ignore listing order; the tests check
// the bytes separately.
std::set<std::string> FilesIn(const char* folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// SetUp saves the new pair first and keeps its bytes, then saves the old pair over it, so each
// test starts with the old pair on disk and knows the bytes of both pairs.
class SavePair : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories("Data/Player");
    ASSERT_TRUE(WriteSaveSlot(0, qmtest::kNewRecords, qmtest::kNewSummary));
    newSave_ = qmtest::ReadBytes("Data/Player/Save0.csv");
    newInfo_ = qmtest::ReadBytes("Data/Player/SaveInfo0.csv");
    ASSERT_TRUE(WriteSaveSlot(0, qmtest::kOldRecords, qmtest::kOldSummary));
    oldSave_ = qmtest::ReadBytes("Data/Player/Save0.csv");
    oldInfo_ = qmtest::ReadBytes("Data/Player/SaveInfo0.csv");
  }
  // The hook is cleared here as well, so a test that stops on a failed assertion cannot leave its
  // failing steps in place for the next test.
  void TearDown() override { qm::SetReplaceStepHook(nullptr); }

  // After the slot list is read: the old pair or the new one, and no other file.
  void ExpectPair(bool isNew, const std::string& what) {
    std::vector<SaveSlotInfo> infos;
    // The slot list must be read before the files are checked, because the read is what finishes
    // or undoes a cut replace.
    ReadSaveSlotInfos(&infos);
    EXPECT_EQ(FilesIn("Data/Player"), (std::set<std::string>{"Save0.csv", "SaveInfo0.csv"})) << what;
    EXPECT_EQ(qmtest::ReadBytes("Data/Player/Save0.csv"), isNew ? newSave_ : oldSave_) << what;
    EXPECT_EQ(qmtest::ReadBytes("Data/Player/SaveInfo0.csv"), isNew ? newInfo_ : oldInfo_) << what;
    ASSERT_EQ(infos.size(), 5u);
    // The first field of slot 0's summary tells the pairs apart: 2024 for the old one, 2025 for
    // the new.
    EXPECT_EQ(infos[0][0], isNew ? 2025 : 2024) << what;
  }

  std::string oldSave_, oldInfo_, newSave_, newInfo_;

 private:
  // This member is built with the fixture, before SetUp runs, so it is in place before any of the
  // relative Data/Player paths are used.
  qmtest::ScopedWorkDir dir_;
};

TEST_F(SavePair, AReplaceCutShortIsFinishedOrUndoneWhenTheSlotListIsRead) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, std::string>> files;  // written over the old pair
    bool isNew;
  };
  // While only temporary files hold the new data, the old pair must stand. Once Save0.csv already
  // holds the new full save and only the summary waits in its temporary file, the read completes
  // the replace. Stray temporary files of other names must be removed, since ExpectPair allows
  // exactly two files.
  const Case cases[] = {
      {"full save's temporary file half written", {{"Save0.csv.tmp", newSave_.substr(0, 32)}}, false},
      {"summary's temporary file half written",
       {{"Save0.csv.tmp", newSave_}, {"SaveInfo0.csv.tmp", newInfo_.substr(0, 16)}}, false},
      {"both written, nothing renamed", {{"Save0.csv.tmp", newSave_}, {"SaveInfo0.csv.tmp", newInfo_}}, false},
      {"cut between the renames", {{"Save0.csv", newSave_}, {"SaveInfo0.csv.tmp", newInfo_}}, true},
      {"other temporary files left behind",
       {{"Save0.csv", newSave_}, {"SaveInfo0.csv.tmp", newInfo_}, {"Save9.csv.tmp", "x"}, {"Config.txt.tmp", ""}},
       true},
  };
  for (const Case& c : cases) {
    // Each case starts from the old pair; the previous case's read has already left exactly the
    // two files.
    qmtest::WriteBytes("Data/Player/Save0.csv", oldSave_);
    qmtest::WriteBytes("Data/Player/SaveInfo0.csv", oldInfo_);
    for (const auto& [name, bytes] : c.files) qmtest::WriteBytes(std::string("Data/Player/") + name, bytes);
    ExpectPair(c.isNew, c.what);
  }
}

std::string RandomBytes(size_t size) {
  // The seed is fixed at 31, so every run plants the same bytes. 112 bytes is seven whole 16-byte
  // cipher blocks and 100 is not, which is why the two cases are named differently.
  std::mt19937 random(31);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

TEST_F(SavePair, ALoneSummaryTemporaryFileFollowsOnlyWhenItIsAWholeSummary) {
  // This is a whole encrypted file with six values, one fewer than a summary's seven. Only its
  // bytes are kept, and the file is removed so it does not count as an extra file in the folder.
  qmtest::WriteCryptFile("Data/Player/six.csv", {{"2025", "6", "7", "8", "9", "10"}});
  const std::string sixValues = qmtest::ReadBytes("Data/Player/six.csv");
  fs::remove("Data/Player/six.csv");
  qmtest::WriteBytes("elsewhere.csv", newInfo_);
  struct Case {
    const char* what;
    void (*plant)(const std::string& bytes);
    std::string bytes;
    const char* named;
  };
  const Case cases[] = {
      {"100 random bytes", [](const std::string& b) { qmtest::WriteBytes("Data/Player/SaveInfo0.csv.tmp", b); },
       RandomBytes(100), "unreadable"},
      {"whole blocks of random bytes",
       [](const std::string& b) { qmtest::WriteBytes("Data/Player/SaveInfo0.csv.tmp", b); }, RandomBytes(112),
       "wrong key"},
      {"six values", [](const std::string& b) { qmtest::WriteBytes("Data/Player/SaveInfo0.csv.tmp", b); }, sixValues,
       "unreadable"},
      {"a link to a whole summary elsewhere",
       [](const std::string&) { fs::create_symlink(fs::absolute("elsewhere.csv"), "Data/Player/SaveInfo0.csv.tmp"); },
       "", "unreadable"},
      {"an empty folder", [](const std::string&) { fs::create_directory("Data/Player/SaveInfo0.csv.tmp"); }, "",
       "unreadable"},
  };
  for (const Case& c : cases) {
    c.plant(c.bytes);
    // Called before each read so this case's refusal is written to stderr and can be compared.
    qm::ForgetRefusedFiles();
    testing::internal::CaptureStderr();
    ExpectPair(false, c.what);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              std::string("QuillmarchV2: Data\\Player\\SaveInfo0.csv.tmp: ") + c.named + "\n")
        << c.what;
  }
  EXPECT_EQ(qmtest::ReadBytes("elsewhere.csv"), newInfo_);

  // A folder that cannot go: the slot shows its old pair, and a save says why it is refused.
  fs::create_directories("Data/Player/SaveInfo0.csv.tmp/kept");
  // A folder that is not empty survives the list's repair, so three names stay in the folder while
  // slot 0 still reads as the old pair.
  std::vector<SaveSlotInfo> infos;
  ReadSaveSlotInfos(&infos);
  EXPECT_EQ(infos[0][0], 2024);
  testing::internal::CaptureStderr();
  // The save is refused at its summary's temporary path with the directory's errno text. The
  // folder check below shows that no other file was written or left behind.
  EXPECT_FALSE(WriteSaveSlot(0, qmtest::kNewRecords, qmtest::kNewSummary));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "QuillmarchV2: Data\\Player\\SaveInfo0.csv.tmp: cannot be written: Directory not empty\n");
  EXPECT_EQ(FilesIn("Data/Player"), (std::set<std::string>{"Save0.csv", "SaveInfo0.csv", "SaveInfo0.csv.tmp"}));
  fs::remove_all("Data/Player/SaveInfo0.csv.tmp");
  EXPECT_TRUE(WriteSaveSlot(0, qmtest::kNewRecords, qmtest::kNewSummary));
  ExpectPair(true, "once the folder is gone");
  // Cleared at the end so the refusals made here do not carry into later tests.
  qm::ForgetRefusedFiles();
}

// The steps the hook makes fail, each a step and the end of the path it acts on.
std::vector<std::pair<std::string, std::string>> g_failing;

// The hook fails a step with EIO when the step name matches and the path ends in the listed
// suffix; 0 lets the step go on. Matching the whole file name keeps the suffixes apart:
// "Save0.csv" matches neither "SaveInfo0.csv" nor "Save0.csv.tmp".
int FailListedSteps(const char* step, const char* gamePath) {
  const std::string path = gamePath;
  for (const auto& [failStep, suffix] : g_failing)
    if (failStep == step && path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
      return EIO;
  return 0;
}

TEST_F(SavePair, AFailureIsReportedOnlyWhileTheOldPairStands) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> failing;
    bool saved;  // what the save reports, and the pair that stands
  };
  // Failures up to and including the full save's rename report false and leave the old pair.
  // Failures after that report true, because the new full save is already in place and the summary
  // is finished by the list's read.
  const Case cases[] = {
      {{{"sync", "Save0.csv.tmp"}}, false},
      {{{"sync", "SaveInfo0.csv.tmp"}}, false},
      {{{"rename", "Save0.csv.tmp"}}, false},
      // The summary's temporary file cannot go: the full save's stays too, or the next read
      // of the list would take the summary for one cut between the renames.
      {{{"sync", "SaveInfo0.csv.tmp"}, {"remove", "SaveInfo0.csv.tmp"}}, false},
      {{{"sync folder", "Save0.csv"}}, true},
      {{{"rename", "SaveInfo0.csv.tmp"}}, true},
      {{{"sync folder", "SaveInfo0.csv"}}, true},
  };
  for (const Case& c : cases) {
    // For example, "remove of SaveInfo0.csv.tmp" for the case with two failing steps.
    const std::string what = c.failing.back().first + " of " + c.failing.back().second;
    ASSERT_TRUE(WriteSaveSlot(0, qmtest::kOldRecords, qmtest::kOldSummary));
    // Read again after this save, so ExpectPair compares against the old summary bytes just
    // written.
    oldInfo_ = qmtest::ReadBytes("Data/Player/SaveInfo0.csv");
    g_failing = c.failing;
    qm::SetReplaceStepHook(FailListedSteps);
    EXPECT_EQ(WriteSaveSlot(0, qmtest::kNewRecords, qmtest::kNewSummary), c.saved) << what;
    std::vector<SaveSlotInfo> infos;
    ReadSaveSlotInfos(&infos);
    // The list is read with the hook still failing, so the reported pair must already show at this
    // point, not only after the repair.
    EXPECT_EQ(infos[0][0], c.saved ? 2025 : 2024) << what << ", while the step still fails";
    qm::SetReplaceStepHook(nullptr);
    // With the hook cleared, this read can complete whatever the failing step left undone.
    ExpectPair(c.saved, what);
  }

  // A summary that could not follow its full save is not lost under the next save, and both
  // say why on stderr.
  g_failing = {{"rename", "SaveInfo0.csv.tmp"}};
  qm::SetReplaceStepHook(FailListedSteps);
  testing::internal::CaptureStderr();
  // The first save succeeds with its summary left waiting in SaveInfo0.csv.tmp. The second is
  // refused rather than writing over that summary, and each save adds one stderr line.
  EXPECT_TRUE(WriteSaveSlot(0, qmtest::kNewRecords, qmtest::kNewSummary));
  EXPECT_FALSE(WriteSaveSlot(0, qmtest::kOldRecords, qmtest::kOldSummary));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "QuillmarchV2: Data\\Player\\SaveInfo0.csv: cannot be written: Input/output error\n"
            "QuillmarchV2: Data\\Player\\SaveInfo0.csv.tmp: waits to replace Data\\Player\\SaveInfo0.csv: "
            "Input/output error\n");
  qm::SetReplaceStepHook(nullptr);
  ExpectPair(true, "a second save while the summary waits");

  // The full save's rename that fails is named too.
  g_failing = {{"rename", "Save0.csv.tmp"}};
  qm::SetReplaceStepHook(FailListedSteps);
  testing::internal::CaptureStderr();
  // Starting from the new pair, the old full save's rename fails, so the save is refused and the
  // new pair stays.
  EXPECT_FALSE(WriteSaveSlot(0, qmtest::kOldRecords, qmtest::kOldSummary));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "QuillmarchV2: Data\\Player\\Save0.csv: cannot be written: Input/output error\n");
  qm::SetReplaceStepHook(nullptr);
  ExpectPair(true, "the full save's rename failed");
}

TEST_F(SavePair, AFolderAtOneOfTheSlotsFilesRefusesTheSaveAndIsKept) {
  for (const char* name : {"Save0.csv", "SaveInfo0.csv"}) {
    const std::string folder = std::string("Data/Player/") + name;
    qmtest::WriteBytes("Data/Player/Save0.csv", oldSave_);
    qmtest::WriteBytes("Data/Player/SaveInfo0.csv", oldInfo_);
    // The name is turned into a std::string so that == compares text rather than pointers.
    const char* otherFile = name == std::string("Save0.csv") ? "Data/Player/SaveInfo0.csv" : "Data/Player/Save0.csv";
    const std::string other = qmtest::ReadBytes(otherFile);
    fs::remove(folder);
    fs::create_directory(folder);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(WriteSaveSlot(0, qmtest::kNewRecords, qmtest::kNewSummary)) << name;
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              std::string("QuillmarchV2: Data\\Player\\") + name + ": cannot be written: Is a directory\n")
        << name;
    // The folder is kept, the other file's bytes are unchanged, and no temporary file is left, so
    // the refusal came before anything was written.
    EXPECT_TRUE(fs::is_directory(folder)) << name;
    EXPECT_EQ(FilesIn("Data/Player"), (std::set<std::string>{"Save0.csv", "SaveInfo0.csv"})) << name;
    EXPECT_EQ(qmtest::ReadBytes(otherFile), other) << name;

    fs::remove(folder);
    EXPECT_TRUE(WriteSaveSlot(0, qmtest::kNewRecords, qmtest::kNewSummary)) << name;
    ExpectPair(true, std::string(name) + " once the folder is gone");
  }
}

unsigned g_slowSeed = 1;

// Each step 0 to 3 ms late.
int SlowStep(const char*, const char*) {
  // A linear congruential step. (seed >> 8) % 3000 gives a delay of 0 to 2999 microseconds before
  // each replace step.
  g_slowSeed = g_slowSeed * 1103515245u + 12345u;
  ::usleep((g_slowSeed >> 8) % 3000);
  return 0;
}

TEST_F(SavePair, TwoGamesSavingOneSlotAtOnceTakeTurns) {
  const std::vector<RecordFields>* records[2] = {&qmtest::kOldRecords, &qmtest::kNewRecords};
  const RecordFields* summaries[2] = {&qmtest::kOldSummary, &qmtest::kNewSummary};
  // In each of 16 rounds, two forked processes save the old and the new content to slot 0 at once.
  // Both must succeed, and the slot must end as one whole pair, never a mix.
  for (int round = 0; round < 16; ++round) {
    pid_t children[2];
    for (int i = 0; i < 2; ++i) {
      children[i] = ::fork();
      ASSERT_GE(children[i], 0);
      if (children[i] == 0) {
        // Seeds run from 1 to 32, different for each child and round, so the two saves' delays
        // interleave differently each time.
        g_slowSeed = static_cast<unsigned>(round * 2 + i + 1);
        // The hook is set only in the child, so the parent's own reads in ExpectPair are not
        // slowed.
        qm::SetReplaceStepHook(SlowStep);
        ::_exit(WriteSaveSlot(0, *records[i], *summaries[i]) ? 0 : 1);
      }
    }
    for (int i = 0; i < 2; ++i) {
      int status = 0;
      ASSERT_EQ(::waitpid(children[i], &status, 0), children[i]);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round << ": save " << i << " failed";
    }
    const std::string save = qmtest::ReadBytes("Data/Player/Save0.csv");
    ASSERT_TRUE(save == oldSave_ || save == newSave_) << "round " << round;
    ExpectPair(save == newSave_, "round " + std::to_string(round));
  }
}

int SaveUnderTheLimit(HINSTANCE, HINSTANCE, LPSTR, int) {
  // Past a 64-byte file-size limit, a write raises SIGXFSZ, which ends the process by default.
  // Forty "new" fields make a full save larger than that.
  const rlimit limit = {64, 64};
  // Exit code 2 separates a failed setrlimit from a refused save, which gives 1.
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
  return WriteSaveSlot(0, {RecordFields(40, "new")}, qmtest::kNewSummary) ? 0 : 1;
}

// The save runs inside RunWinMain in a forked child. The child must exit on its own with code 1,
// not be ended by a signal, and the old pair must still stand.
TEST_F(SavePair, AFileSizeLimitRefusesTheSaveAndTheGameGoesOn) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    char name[] = "QuillmarchV2";
    char* argv[] = {name, nullptr};
    ::_exit(qm::win32::RunWinMain(1, argv, SaveUnderTheLimit));
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  ExpectPair(false, "past the file-size limit");
}

}  // namespace
