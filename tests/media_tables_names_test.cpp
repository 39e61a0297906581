// Every picture and sound the battle tables name (Battle/Effect.csv, SE.csv, Monster0-4.csv)
// has its row in the media manifest, at the exact name the game asks for, with a size that
// fits the table: effect sheets cut into equal square frames of columns x rows, monster
// pictures drawn at their pixel size.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/qmmedia/manifest.h"

namespace fs = std::filesystem;

namespace {

const fs::path kData = fs::path(QM_SOURCE_DIR) / "content" / "data" / "Battle";
const fs::path kMedia = fs::path(QM_SOURCE_DIR) / "content" / "media";

using Fields = std::vector<std::string>;

// The records of a table source: '#' lines are comments; a CR before the newline is dropped.
std::vector<Fields> ReadRecords(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  EXPECT_TRUE(in.is_open()) << file;
  std::vector<Fields> records;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    Fields f;
    std::stringstream s(line);
    for (std::string field; std::getline(s, field, ',');) f.push_back(field);
    records.push_back(f);
  }
  return records;
}

int Int(const std::string& s) { return std::atoi(s.c_str()); }

class BattleTableMedia : public ::testing::Test {
 protected:
  void SetUp() override {
    const qmmedia::Manifest m = qmmedia::ReadManifest(kMedia / "manifest.txt");
    ASSERT_TRUE(m.problems.empty()) << m.problems.front();
    for (const qmmedia::ManifestRow& row : m.rows) rows[row.name] = row;
  }
  // The row named exactly NAME (the game's case); fails the test when there is none.
  const qmmedia::ManifestRow* Row(const std::string& name) const {
    auto it = rows.find(name);
    if (it == rows.end()) {
      ADD_FAILURE() << "no manifest row for " << name;
      return nullptr;
    }
    return &it->second;
  }
  std::map<std::string, qmmedia::ManifestRow> rows;
};

TEST_F(BattleTableMedia, EffectSheetsCutIntoTheirFrames) {
  int sheets = 0;
  for (const Fields& f : ReadRecords(kData / "Effect.csv")) {
    ASSERT_GE(f.size(), 5u) << f[0];
    const int cols = Int(f[3]), rows = Int(f[4]);
    ASSERT_GT(cols, 0) << f[1];
    ASSERT_GT(rows, 0) << f[1];
    const qmmedia::ManifestRow* row = Row("Material\\Graphic\\Effect\\" + f[1]);
    if (!row) continue;
    ++sheets;
    ASSERT_GT(row->width, 0) << f[1] << " is not a picture";
    EXPECT_EQ(row->width % cols, 0) << f[1];
    EXPECT_EQ(row->height % rows, 0) << f[1];
    EXPECT_EQ(row->width / cols, row->height / rows) << f[1] << ": frames are not square";
    if (Int(f[2]) == 0) {
      EXPECT_EQ(cols, 8) << f[1] << ": a slash has one column per direction";
    }
    // The sheet recipe lays out the same grid as the table.
    if (row->args.count("cols")) {
      EXPECT_EQ(row->args.at("cols"), f[3]) << f[1];
      EXPECT_EQ(row->args.at("rows"), f[4]) << f[1];
    }
  }
  EXPECT_GE(sheets, 25);
}

TEST_F(BattleTableMedia, EverySoundIsAWave) {
  int sounds = 0;
  for (const Fields& f : ReadRecords(kData / "SE.csv")) {
    ASSERT_GE(f.size(), 2u) << f[0];
    const qmmedia::ManifestRow* row = Row("Material\\SE\\Battle\\" + f[1]);
    if (!row) continue;
    ++sounds;
    EXPECT_EQ(row->check, "wav") << f[1];
  }
  EXPECT_GE(sounds, 23);
}

TEST_F(BattleTableMedia, EveryMonsterHasItsOwnPictureAtItsDrawnSize) {
  std::set<std::string> pictures;
  for (int floor = 0; floor <= 4; ++floor) {
    const std::string file = "Monster" + std::to_string(floor) + ".csv";
    for (const Fields& f : ReadRecords(kData / file)) {
      if (f.size() < 20) break;  // a short line ends the table
      EXPECT_TRUE(pictures.insert(f[11]).second) << file << ": " << f[11] << " is used twice";
      const qmmedia::ManifestRow* row = Row("Material\\Graphic\\Monster\\" + f[11]);
      if (!row) continue;
      EXPECT_EQ(fs::path(f[11]).extension(), ".png") << f[11] << " must keep its transparency";
      EXPECT_EQ(row->width, Int(f[12])) << file << ": " << f[11];
      EXPECT_EQ(row->height, Int(f[13])) << file << ": " << f[11];
    }
  }
  // The last battle's falling ground is textured with this picture by name.
  EXPECT_TRUE(pictures.count("enemy19.png"));
  EXPECT_GE(pictures.size(), 30u);
}

}  // namespace
