/*
 * Tests the data checker's rules against the shipped battle tables read from
 * QM_SOURCE_DIR/content/data. ShippedTree parses the fourteen battle files into a SourceTree,
 * optionally swapping one file's text. CheckTree, or a chosen subset of TreeRules, then runs over
 * the tree. Each test either expects no problems or searches the returned problems for a given
 * file and a fragment of the reason. The last two tests run only the rule whose description
 * contains a given phrase, so other rules' complaints about edited fixtures do not interfere.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/qmdata/rules.h"

namespace {

using qmdata::Problem;

// Reads the file as raw bytes. If the file cannot be opened, nothing is read and the result is an
// empty string.
std::string ReadSource(const std::string& rel) {
  std::ifstream in(std::string(QM_SOURCE_DIR) + "/content/data/" + rel, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The shipped battle tables as a source tree, with one file's text replaced if asked.
qmdata::SourceTree ShippedTree(const std::string& rel = "", const std::string& utf8 = "") {
  static const char* const kFiles[] = {
      "Battle/SE.csv", "Battle/Effect.csv", "Battle/Skill.csv", "Battle/Weapon.csv", "Battle/Glove.csv",
      "Battle/Staff.csv", "Battle/Armor.csv", "Battle/Accessories.csv", "Battle/Item.csv", "Battle/Monster0.csv",
      "Battle/Monster1.csv", "Battle/Monster2.csv", "Battle/Monster3.csv", "Battle/Monster4.csv",
  };
  qmdata::SourceTree tree;
  std::vector<Problem> ignored;
  // Parse problems are collected and discarded, since only the rules' output is examined. The test
  // `file == rel` compares text, so the default empty rel swaps no file.
  for (const char* file : kFiles)
    tree[file] = qmdata::ParseSource(file, file == rel ? utf8 : ReadSource(file), ignored);
  return tree;
}

// Formats the problems as file:line: reason, one per line, for failure messages.
std::string Describe(const std::vector<Problem>& problems) {
  std::string text;
  for (const Problem& p : problems) text += p.file + ":" + std::to_string(p.line) + ": " + p.reason + "\n";
  return text;
}

// The plan test below expects exactly one problem per broken case, which needs the untouched
// tables to give none.
TEST(TablesQmdataRules, ShippedTablesPassEveryRule) {
  const std::vector<Problem> problems = qmdata::CheckTree(ShippedTree());
  EXPECT_TRUE(problems.empty()) << Describe(problems);
}

// One broken line per rule kind, appended to (or replacing) a shipped file.
TEST(TablesQmdataRules, EachBrokenRuleIsRefused) {
  struct Case {
    const char* file;
    std::string text;  // appended to the file; replaces it when `replace` is set
    const char* reason;  // a piece of the expected complaint
    bool replace = false;
  };
  // A 27-field monster line with maxHp 10 and no skill pairs. The monster cases append pairs to
  // it.
  const std::string monster = "m,0,0,10,10,0,0,0,0,5,1,m.png,100,100,1.0,0.0,0.0,0,1.0,1.0,1.0,1.0,1.0,1.0,1,0,0";
  // A 22-field skill step. The frameCount, effect and sound cases below repeat this step with the
  // field at offset 15, 1 or 11 changed: 8 to 0, 1 to 77, and 1 to 55.
  const std::string step = "1,1,0,0,6,0,0.00,0.00,26.00,1.00,1.00,1,4,1,0,8,1,-1,0,0,0,0";
  // Most cases append one line, so the rest of the file stays as shipped. The `replace` cases give
  // the file's whole text, so a complaint about what the file as a whole lacks can be triggered.
  const Case cases[] = {
      {"Battle/SE.csv", "99,a.wav,extra\n", "fields where 2 belong"},
      {"Battle/SE.csv", "1,again.wav\n", "repeats"},
      {"Battle/SE.csv", "98,..\\up.wav\n", "outside its folder"},
      {"Battle/Effect.csv", "99,e.png,3,1,1,10,10\n", "kind"},
      {"Battle/Effect.csv", "98,e.png,1,0,1,10,10\n", "columns"},
      {"Battle/Skill.csv", "900,short,0," + step + ",1,2\n", "whole steps"},
      {"Battle/Skill.csv", "\n901,after,0," + step + "\n", "empty line"},
      {"Battle/Skill.csv", "902,x,0,1,1,0,0,6,0,0.00,0.00,26.00,1.00,1.00,1,4,1,0,0,1,-1,0,0,0,0\n", "frameCount"},
      {"Battle/Skill.csv", "903,x,0,1,77,0,0,6,0,0.00,0.00,26.00,1.00,1.00,1,4,1,0,8,1,-1,0,0,0,0\n", "effect 77"},
      {"Battle/Skill.csv", "904,x,0,1,1,0,0,6,0,0.00,0.00,26.00,1.00,1.00,55,4,1,0,8,1,-1,0,0,0,0\n", "sound 55"},
      {"Battle/Weapon.csv", "7,sword,1,1,1,1,22,text,1,10\n", "position"},
      {"Battle/Weapon.csv", "6,sword,1,0,1,1,22,text,1,10\n", "keysPerBlow"},
      {"Battle/Weapon.csv", "6,sword,1,1,1,111,22,text,1,10\n", "target 4 or more"},  // a monster skill
      {"Battle/Weapon.csv", "6,sword,1,1,1,999,22,text,1,10\n", "skill 999 is not"},
      {"Battle/Armor.csv", "14,4,armour,1,1,1,31,text,1,10\n", "wearer"},
      {"Battle/Armor.csv", "14,3,armour,1,1,1,111,text,1,10\n", "power 0"},
      {"Battle/Glove.csv", "6,fist,1,1,11,14,text,1,10,9\n", "fields where 9 belong"},
      {"Battle/Weapon.csv", "6,sword,1,1,1,1,22,text,0,10\n", "nothing gives it"},
      {"Battle/Glove.csv", "6,fist,1,1,11,14,text,0,10\n", "nothing gives it"},
      {"Battle/Staff.csv", "6,rod,1,0,1,21,22,23,24,23,text,0,10\n", "nothing gives it"},
      {"Battle/Armor.csv", "14,3,cloak,1,1,1,31,text,0,10\n", "nothing gives it"},
      {"Battle/Item.csv", "20,2,key,0,0,0,3,9,text,1,10\n", "must not be listed"},
      {"Battle/Item.csv", "21,3,crest,0,0,4,4,9,text,0,0\n", "slot must be 0..3"},
      {"Battle/Item.csv", "22,0,herb,0,0,0,1,9,text,1,10\n", "recovery rate"},
      {"Battle/Accessories.csv", "20,0,glasses,0,0,0,0,0,0,1,text\n", "kind 3"},
      {"Battle/Accessories.csv", "1,0,ring,0,0,0,0,0,0,0,text\n", "no accessory gives", true},
      {"Battle/Monster1.csv", monster + ",111,1,112\n", "whole (skill, weight) pairs"},
      {"Battle/Monster1.csv", monster + ",111,0\n", "add up to no more than 0"},
      {"Battle/Monster1.csv", monster + ",111,-1,112,3\n", "weight is negative"},
      {"Battle/Monster1.csv", "m,0,0,0,0,0,0,0,0,5,1,m.png,100,100,1.0,0.0,0.0,0,1.0,1.0,1.0,1.0,1.0,1.0,1,0,0,111,1\n", "maxHp"},
      {"Battle/Monster1.csv", monster + ",1,1\n", "must target a place"},  // a party skill
      {"Battle/Monster2.csv", "\n" + monster + ",111,1\n", "empty line"},
      {"Battle/Monster3.csv", "m,0,0,10,10,0,0,0,0,5,1,../m.png,100,100,1.0,0.0,0.0,0,1.0,1.0,1.0,1.0,1.0,1.0,1,0,0,111,1\n", "outside its folder"},
      {"Battle/Monster0.csv", "m,0,0,10,10,0,0,0,0,5,1,m.png,100,100,1.0,0.0,0.0,1,1.0,1.0,1.0,1.0,1.0,1.0,1,0,0,101,1\n",
       "no random-encounter", true},
      {"Battle/Monster4.csv", monster + ",411,1\n", "enemy19.png", true},
  };
  // A case passes when any problem names its file and contains the reason fragment. Other problems
  // that the broken line causes are tolerated.
  for (const Case& c : cases) {
    const std::string text = c.replace ? c.text : ReadSource(c.file) + c.text;
    const std::vector<Problem> problems = qmdata::CheckTree(ShippedTree(c.file, text));
    bool found = false;
    for (const Problem& p : problems) found = found || (p.file == c.file && p.reason.find(c.reason) != std::string::npos);
    EXPECT_TRUE(found) << c.file << " / " << c.reason << "\n" << Describe(problems);
  }
}

// The plan's figures, stated in Monster0.csv's comments, against the shipped tables: a stale
// or misspelt figure, a plan line out of place, a plan without the figure, and a price
// changed under a figure that stood are each named with file and line.
TEST(TablesQmdataRules, ThePlansFiguresAgreeWithTheTables) {
  const std::string plan = "Battle/Monster0.csv", shipped = ReadSource(plan);
  const std::string figure = "# plan: everything on sale = 38270\n";
  const size_t at = shipped.find(figure);
  ASSERT_NE(at, std::string::npos) << "the plan states what everything on sale costs";
  // The figure's line is one plus the count of newlines before it.
  const int planLine = 1 + static_cast<int>(std::count(shipped.begin(), shipped.begin() + at, '\n'));
  // Replaces the figure line with the given text. An empty text removes it. Prepending a broken
  // line to the figure puts the broken line at planLine and pushes the real figure down one line.
  auto withFigure = [&](const std::string& line) {
    std::string text = shipped;
    return text.replace(at, figure.size(), line);
  };
  struct Case {
    const char* name;
    const char* file;
    std::string text;   // the file's whole text
    int line;           // of the plan file, or of `file` when `inFile`
    const char* reason;  // null: no problem
    bool inFile = false;
  };
  const Case cases[] = {
      {"stale figure", "Battle/Monster0.csv", withFigure("# plan: everything on sale = 36450\n"), planLine,
       "says 36450 for everything on sale, but the listed prices of Weapon, Glove, Staff, Armor and Item.csv add up to 38270"},
      {"a price changed", "Battle/Weapon.csv", ReadSource("Battle/Weapon.csv") + "5,sword,1,1,1,1,22,text,1,10\n", planLine,
       "add up to 38280"},
      {"an unlisted record costs nothing", "Battle/Weapon.csv", ReadSource("Battle/Weapon.csv") + "5,sword,1,1,1,1,22,text,0,10\n",
       0, nullptr},
      {"thousands separator", "Battle/Monster0.csv", withFigure("# plan: everything on sale = 38,270\n" + figure), planLine,
       "'# plan: <figure> = <whole number>'"},
      {"unknown figure", "Battle/Monster0.csv", withFigure("# plan: the last boss = 13000\n" + figure), planLine,
       "no figure 'the last boss'"},
      {"figure missing", "Battle/Monster0.csv", withFigure(""), 0, "states no figure for everything on sale"},
      {"out of place", "Battle/Monster1.csv", figure + ReadSource("Battle/Monster1.csv"), 1, "belongs with the plan", true},
  };
  for (const Case& c : cases) {
    std::vector<Problem> problems;
    // Only the rule about the plan's figures runs, so the single expected problem is not mixed
    // with complaints from other rules about the edited files.
    for (const qmdata::TreeRule& rule : qmdata::TreeRules())
      if (rule.what.find("the plan's figures") != std::string::npos) rule.check(ShippedTree(c.file, c.text), problems);
    if (c.reason == nullptr) {
      EXPECT_TRUE(problems.empty()) << c.name << "\n" << Describe(problems);
      continue;
    }
    ASSERT_EQ(problems.size(), 1u) << c.name << "\n" << Describe(problems);
    EXPECT_EQ(problems[0].file, c.inFile ? c.file : plan) << c.name;
    EXPECT_EQ(problems[0].line, c.line) << c.name;
    EXPECT_NE(problems[0].reason.find(c.reason), std::string::npos) << c.name << ": " << problems[0].reason;
  }
}

// Checks that party files and map objects link only to records that exist in the shipped tables.
// The expected reasons must match the rule's reports in number and in order, and only problems on
// the case's own file count.
TEST(TablesQmdataRules, PartyFilesAndMapObjectsNameRecordsThatExist) {
  struct Case {
    const char* file;
    std::string text;
    std::vector<std::string> reasons;  // empty: accepted
  };
  // Every member line in the cases is this ten-field prefix followed by five link fields.
  const std::string member = "0,A,60,60,40,1,9,2,4,2,";
  const Case cases[] = {
      {"Player/NewPlayer.csv", member + "0,-1,-1,0,3\n" + member + "-1,0,-1,4,-1\n" + member + "-1,-1,0,8,-1\n0,1\n0,1\n0,1\n0,1\n3,1,1\n1,11\n100\n", {}},
      {"Player/NewPlayer.csv", member + "6,-1,-1,14,99\n\n\n0,1,7,1\n\n\n\n9,1,0\n1,,42\n",
       {"weapon position 6", "armour position 14", "accessory 99", "weapon position 7", "accessory 9", "item 42"}},
      {"MapObject/map_object1.txt", "3,4,7,0,5,0,1\n5,5,8,1,-1\n6,6,4,0,1,3\n", {}},
      {"MapObject/map_object1.txt", "3,4,7,0,1,0,99\n5,5,9,1,11\n6,6,4,0,1,30\n",
       {"key 1 is not a key item", "reward item 99", "key 11 is not a key item", "reward accessory 30"}},
  };
  for (const Case& c : cases) {
    // The shipped tree provides the equipment, item and key records the links are checked against.
    // The fixture file is added beside it.
    qmdata::SourceTree tree = ShippedTree();
    std::vector<Problem> ignored;
    tree[c.file] = qmdata::ParseSource(c.file, c.text, ignored);
    // Only the rule of the links: the fixtures are not whole party files or floors.
    std::vector<Problem> problems;
    for (const qmdata::TreeRule& rule : qmdata::TreeRules())
      if (rule.what.find("name equipment, items and keys") != std::string::npos) rule.check(tree, problems);
    std::vector<std::string> got;
    for (const Problem& p : problems)
      if (p.file == c.file) got.push_back(p.reason);
    // The count must match exactly, so an extra or a missing complaint fails the case before the
    // reasons are compared pairwise.
    ASSERT_EQ(got.size(), c.reasons.size()) << Describe(problems);
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NE(got[i].find(c.reasons[i]), std::string::npos) << got[i];
  }
}

}  // namespace
