// qmdata's rules of the floors and the party files: the shipped sources pass, and each kind
// of fault is named with its file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/qmdata/rules.h"

namespace {

namespace fs = std::filesystem;
using qmdata::Problem;

std::string ReadSource(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

qmdata::SourceTree ShippedTree() {
  const fs::path root = fs::path(QM_SOURCE_DIR) / "content" / "data";
  qmdata::SourceTree tree;
  std::vector<Problem> ignored;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const std::string rel = fs::relative(entry.path(), root).generic_string();
    tree[rel] = qmdata::ParseSource(rel, ReadSource(entry.path()), ignored);
  }
  return tree;
}

std::string Describe(const std::vector<Problem>& problems) {
  std::string text;
  for (const Problem& p : problems) text += p.file + ":" + std::to_string(p.line) + ": " + p.reason + "\n";
  return text;
}

// The source's text with `from` replaced by `to` (which must occur).
void Replace(qmdata::SourceTree& tree, const std::string& rel, const std::string& from, const std::string& to) {
  std::string text = ReadSource(fs::path(QM_SOURCE_DIR) / "content" / "data" / rel);
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << rel << ": " << from;
  text.replace(at, from.size(), to);
  std::vector<Problem> ignored;
  tree[rel] = qmdata::ParseSource(rel, text, ignored);
}

TEST(FloorsQmdataRules, ShippedFloorsAndPartiesPass) {
  const std::vector<Problem> problems = qmdata::CheckTree(ShippedTree());
  EXPECT_TRUE(problems.empty()) << Describe(problems);
}

TEST(FloorsQmdataRules, FaultsAreNamed) {
  struct Case {
    const char* file;
    std::string from, to;
    std::string reason;  // a problem naming this file holds it
  };
  const Case cases[] = {
      // Grids: a short row, a stray object cell, an object on a wall.
      {"Map/map1.txt", "\n1111111111111111111116111\n", "\n111111111111111111111611\n", "a row is 25 digits"},
      {"Map/map0.txt", "\n1111111111111111111111111\n", "\n1111111111111111711111111\n", "holds 7 but no object"},
      // Objects: fields, cells, fronts and targets.
      {"MapObject/map_object1.txt", "\n12,21,2,1\n", "\n12,21,2\n", "fewer than 4 fields"},
      {"MapObject/map_object1.txt", "\n1,8,7,2,-1,0,5\n", "\n1,8,7,2,-1,0,5,1,3\n", "9 fields"},
      {"MapObject/map_object1.txt", "\n12,21,2,1\n", "\n12,21,2,1\n12,20,2,0\n", "2 start lines"},
      {"MapObject/map_object1.txt", "\n12,21,2,1\n", "\n12,21,2,0\n", "the start faces a wall"},
      {"MapObject/map_object2.txt", "\n6,3,3,0,20,20\n", "\n6,3,3,0,0,0\n", "the warp's target (0, 0) is not an open cell"},
      {"MapObject/map_object1.txt", "\n1,8,7,2,-1,0,5\n", "\n1,8,7,0,-1,0,5\n", "the front (1, 7) is not an open cell"},
      {"MapObject/map_object1.txt", "\n9,5,4,0,0,12\n", "\n9,5,4,0,0,12\n30,5,9,0,-1\n", "outside the grid"},
      // Keys behind their own doors, and the stairs between the floors.
      {"MapObject/map_object1.txt", "\n1,8,7,2,-1,0,5\n", "\n1,8,7,2,-1,0,1\n", "cannot be reached and used"},
      {"MapObject/map_object3.txt", "\n23,2,7,2,-1,0,7\n", "\n23,2,7,2,7,0,7\n", "cannot be reached and used"},
      {"MapObject/map_object2.txt", "\n3,22,5,0,21,3\n", "\n3,22,5,0,20,3\n", "the stairs up lead to the cell before the stairs down"},
      {"MapObject/map_object1.txt", "\n21,2,6,2,3,21\n", "\n21,2,6,2,3,20\n", "the stairs down lead to the cell before the stairs up"},
      // Floor 4 holds one battle spot, the last battle; floor 0 none.
      {"MapObject/map_object4.txt", "\n2,12,4,0\n", "\n2,12,4,0\n21,12,4,0\n", "exactly one battle spot"},
      {"MapObject/map_object0.txt", "\n5,19,2,0\n", "\n5,19,2,0\n6,19,4,0\n", "no stairs and no battle spots"},
      // The skill keys S, D and F must be found somewhere.
      {"MapObject/map_object2.txt", "\n13,8,4,0,0,13\n", "\n13,8,4,0,0,1\n", "skill key of slot 2"},
      // Party files: the form, the worn marks, the key A and the analyse accessory.
      {"Player/NewPlayer.csv", "\n0,1,4,1,8,1\n\n", "\n0,1,4,1,8,1\n2,1,1\n", "marked 1 but no member wears it"},
      {"Player/TutorialPlayer.csv", "\n3,1,1\n", "\n3,1,0\n", "marked 0 but a member wears it"},
      {"Player/NewPlayer.csv", "\n11,1,1\n", "\n1,1\n", "skill key of slot 0"},
      {"Player/TutorialPlayer.csv", ",0,3,1.1200", ",0,-1,1.1200", "wears the analyse accessory"},
      {"Player/NewPlayer.csv", ",0,-1,-1,0,-1,1.1200", ",0,0,-1,0,-1,1.1200", "uses only its own slot"},
      {"Player/NewPlayer.csv", "\n200\n", "\n200,x\n", "integers only"},
  };
  for (const Case& c : cases) {
    qmdata::SourceTree tree = ShippedTree();
    Replace(tree, c.file, c.from, c.to);
    const std::vector<Problem> problems = qmdata::CheckTree(tree);
    bool found = false;
    for (const Problem& p : problems)
      found = found || ((p.file == c.file || p.file.find('/') == std::string::npos) && p.reason.find(c.reason) != std::string::npos);
    EXPECT_TRUE(found) << c.file << " with " << c.to << ": " << c.reason << "\n" << Describe(problems);
  }
}

}  // namespace
