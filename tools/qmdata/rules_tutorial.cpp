// The tutorial's script. The game never reports a broken script: a line no handler knows,
// a block shown while the battle or the walk has the keys, or a battle turn the script has
// no block for simply stops the lesson where it stands. So the script is walked here as
// the game runs it, keeping which reader has the keys and where the battle stands, and
// every such line is refused. Layout is checked at 800 x 600 in layout pixels.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/qmdata/rule_sets.h"

namespace {

using qmdata::Problem;
using qmdata::SourceFile;
using qmdata::SourceLine;

// A title is centred by its bytes: one line that stays inside the 700-pixel window.
constexpr size_t kTitleBytes = 40;
// Message lines start 125 pixels into the window, 15 pixels a byte, 23 apart.
constexpr size_t kWindowLineBytes = 36;
// BlockLine reports a window block once, when its sixth row arrives.
constexpr int kWindowLines = 5;
// A question is centred by its bytes and must clear the guide's portrait on the left.
constexpr size_t kQuestionBytes = 28;

// Only a to z change, so CP932 trail bytes and other bytes pass through untouched: ":start"
// becomes ":START".
std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

bool IsAscii(const std::string& s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// One optional minus sign, then at least one digit: "-12" passes; "", "-", "+5" and " 5" fail.
bool IsInteger(const std::string& s) {
  size_t i = !s.empty() && s[0] == '-' ? 1 : 0;
  if (i == s.size()) return false;
  for (; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

// Who reads the keys when the script reaches a line.
enum class Keys { kScript, kBattle };

// Commands and the number of fields each takes (the command itself included).
const std::map<std::string, size_t> kCommands = {
    {"@TITLESTART", 1}, {"@TITLEEND", 1},   {"@WINDOWSTART", 1}, {"@WINDOWEND", 1},  {"@IF", 2},
    {"@ELSE", 1},       {"@ENDIF", 1},      {"@GOTO", 2},        {"@DUNGEONON", 1},  {"@DUNGEONMOVE", 1},
    {"@BATTLE", 1},     {"@SELECTSTART", 1}, {"@SELECTEND", 1},  {"@LASTTURN", 2},   {"@DYINGSTART", 1},
    {"@DYINGEND", 1},   {"@GOLDSTART", 1},  {"@GOLDEND", 1},     {"@FADEOUT", 1},    {"@FADEIN", 1},
    {"@RETURN", 1},
};

// Walks the lines once, top to bottom, in the order the game reaches them. It tracks which reader
// has the keys, the open block, the open question and the battle's stage. Labels record the keys
// at their position; @GOTOs are collected and resolved in Finish because a label may come after
// its jump. Construct it per file and call Run once.
class ScriptWalk {
 public:
  ScriptWalk(const SourceFile& file, std::vector<Problem>& out) : file_(file), out_(out) {}

  void Run() {
    for (const SourceLine& line : file_.lines) {
      // This also guarantees that Line and BlockLine always have a first byte to read, and that
      // last_ never points at such a line.
      if (line.fields[0].empty()) continue;  // dropped by the game
      Line(line);
      // last_ is set after the line is handled, so Finish can check that the last non-empty line
      // is @RETURN.
      last_ = &line;
    }
    Finish();
  }

 private:
  // A started construct; a null line means none is open. For battle_, command holds the latest
  // stage, not just @BATTLE.
  struct Open {
    const SourceLine* line = nullptr;
    std::string command;
  };

  void Bad(const SourceLine& line, const std::string& why) { out_.push_back({file_.relPath, line.lineNo, why}); }

  // An open block takes every line until its end, so labels and commands are only looked at
  // outside blocks.
  void Line(const SourceLine& line) {
    const std::string& first = line.fields[0];
    if (block_.line) return BlockLine(line);
    if (first[0] == ':') {
      if (!IsAscii(first)) Bad(line, "a label is ASCII: the game upper-cases its bytes a to z");
      // A repeated label overwrites the earlier entry, so @GOTOs are judged against its last
      // occurrence.
      labelKeys_[Upper(first)] = keys_;
      return;
    }
    if (first[0] != '@') {
      return Bad(line, "neither a command, a label nor a line of a block: the script would stop on it");
    }
    if (!IsAscii(first)) Bad(line, "a command is ASCII: the game upper-cases its bytes a to z");
    const std::string command = Upper(first);
    const auto known = kCommands.find(command);
    if (known == kCommands.end()) return Bad(line, "'" + first + "' is no command: the script would stop on it");
    // The count includes the command: "@GOTO,:A,x" has 3 fields against the allowed 2.
    if (line.fields.size() > known->second) Bad(line, "a comma too many after " + command);
    // expected_ is set after @BATTLE, @SELECTEND and @DYINGEND. Only the set's first entry in
    // sorted order is named: after @SELECTEND, {"@DYINGSTART", "@SELECTSTART"} names @DYINGSTART.
    // Labels return earlier and keep the wait.
    if (!expected_.empty() && !expected_.count(command)) {
      Bad(line, "after " + expectedAfter_ + " the battle's next turn needs " + *expected_.begin() +
                    " here: the script would wait on this line");
    }
    // Cleared after any command, matching or not, so one wait is reported at most once.
    expected_.clear();
    Command(line, command);
  }

  // The closing command is matched case-insensitively against the end that fits this block's
  // start.
  void BlockLine(const SourceLine& line) {
    const std::string& first = line.fields[0];
    const bool title = block_.command == "@TITLESTART";
    if (Upper(first) == (title ? "@TITLEEND" : "@WINDOWEND")) {
      // Size problems are reported at the block's start line, after all rows are counted.
      if (blockRows_ == 0) Bad(*block_.line, "an empty block");
      if (title && blockRows_ > 1) Bad(*block_.line, "a title is one line: it is centred by all of its bytes");
      block_ = {};
      return;
    }
    // This includes the other kind's end, such as @WINDOWEND inside a title block; the block stays
    // open.
    if (first[0] == '@' || first[0] == ':') {
      Bad(line, "a command inside a block: the block's end is missing before it");
      return;
    }
    ++blockRows_;
    // More than one field means the row contained a comma.
    if (line.fields.size() > 1) Bad(line, "a comma: the game shows only the text before it");
    const size_t limit = title ? kTitleBytes : kWindowLineBytes;
    if (first.size() > limit)
      Bad(line, std::to_string(first.size()) + " bytes: more than " + std::to_string(limit) + " leave the window");
    // Comparing with == reports an overlong window once, at its sixth row, not on every later row.
    if (!title && blockRows_ == kWindowLines + 1)
      Bad(line, "more than " + std::to_string(kWindowLines) + " lines leave the window");
  }

  void NeedScriptKeys(const SourceLine& line, const std::string& command) {
    if (keys_ == Keys::kBattle) Bad(line, command + " while the battle has the keys: it could never be confirmed");
  }

  void NotInQuestion(const SourceLine& line, const std::string& command) {
    if (question_.line) Bad(line, command + " inside a question's branch: its battle would run on only one answer");
  }

  // Names the command that opened the wait and the commands Line will accept next.
  void Expect(const std::string& after, std::set<std::string> next) {
    expectedAfter_ = after;
    expected_ = std::move(next);
  }

  void Command(const SourceLine& line, const std::string& command) {
    // The second field, or empty when the line has only the command.
    const std::string field = line.fields.size() > 1 ? line.fields[1] : "";
    if (command == "@TITLESTART" || command == "@WINDOWSTART") {
      NeedScriptKeys(line, command);
      if (command == "@TITLESTART") titleSeen_ = true;
      // Since Line sends every following line to BlockLine, the block must be closed before any
      // other command runs.
      block_ = {&line, command};
      blockRows_ = 0;
    } else if (command == "@TITLEEND" || command == "@WINDOWEND") {
      Bad(line, command + " without its block's start");
    } else if (command == "@IF") {
      NeedScriptKeys(line, command);
      if (question_.line) Bad(line, "a question inside a question: branches do not nest");
      if (field.empty()) Bad(line, "a question needs its text");
      if (field.size() > kQuestionBytes)
        Bad(line, std::to_string(field.size()) + " bytes: a question of more than " + std::to_string(kQuestionBytes) +
                      " runs under the guide's portrait");
      // @ELSE moves the question's command to "@ELSE", and @ENDIF requires that, so every question
      // needs both branches.
      question_ = {&line, command};
    } else if (command == "@ELSE") {
      if (!question_.line || question_.command != "@IF") Bad(line, "@ELSE without its @IF");
      else question_.command = command;
    } else if (command == "@ENDIF") {
      if (!question_.line || question_.command != "@ELSE") Bad(line, "@ENDIF without @IF and @ELSE before it");
      // Cleared even when reported, so one misplaced @ENDIF does not cause later reports.
      question_ = {};
    } else if (command == "@GOTO") {
      if (field.empty()) Bad(line, "@GOTO needs a label");
      else gotos_.push_back({&line, Upper(field), keys_});
    } else if (command == "@DUNGEONON") {
      // Any @TITLESTART anywhere earlier in the script counts.
      if (!titleSeen_) Bad(line, "the floor is loaded by the first title block: it must come before @DUNGEONON");
    } else if (command == "@DUNGEONMOVE") {
      if (battle_.line) Bad(line, "a walk inside a battle");
      keys_ = Keys::kScript;  // the walk hands them back when it ends
    } else {
      BattleCommand(line, command, field);
    }
  }

  // Fades and @RETURN pass anywhere. The rest follows @BATTLE, @SELECTSTART (with @LASTTURN),
  // @SELECTEND repeated, then @DYINGSTART, @DYINGEND, @GOLDSTART, @GOLDEND. The script has the
  // keys inside each select, dying and gold block; the battle has them between blocks.
  void BattleCommand(const SourceLine& line, const std::string& command, const std::string& field) {
    if (command == "@FADEOUT" || command == "@FADEIN" || command == "@RETURN") return;
    NotInQuestion(line, command);
    if (command == "@BATTLE") {
      if (battle_.line) Bad(line, "a battle inside a battle");
      battle_ = {&line, command};
      lastTurn_ = false;
      keys_ = Keys::kBattle;
      Expect(command, {"@SELECTSTART"});
      return;
    }
    if (!battle_.line) return Bad(line, command + " outside a battle: it would never run");
    const std::string& stage = battle_.command;
    // Reports a misplaced command; callers carry on and still advance the stage, so later lines
    // are judged from the misplaced one.
    auto stageIs = [&](const char* expected) {
      if (stage == expected) return true;
      Bad(line, command + " out of its place in the battle (after " + stage + ")");
      return false;
    };
    if (command == "@SELECTSTART") {
      // The first select block follows @BATTLE and later ones follow @SELECTEND; the report names
      // only @SELECTEND.
      if (stage != "@BATTLE" && stage != "@SELECTEND") stageIs("@SELECTEND");
      // lastTurn_ was set in an earlier select block of this battle, so no further turn can
      // follow.
      if (lastTurn_) Bad(line, "a turn after the one with @LASTTURN: the monster falls before it");
      keys_ = Keys::kScript;
    } else if (command == "@SELECTEND") {
      stageIs("@SELECTSTART");
      keys_ = Keys::kBattle;
      Expect(command, {"@SELECTSTART", "@DYINGSTART"});
    } else if (command == "@LASTTURN") {
      stageIs("@SELECTSTART");
      if (!IsInteger(field)) Bad(line, "@LASTTURN takes the monster's hit points as a whole number");
      // Returning before the stage update keeps @SELECTSTART as the stage, so @SELECTEND still
      // finds it.
      lastTurn_ = true;
      return;  // the block goes on
    } else if (command == "@DYINGSTART") {
      stageIs("@SELECTEND");
      if (!lastTurn_) Bad(line, "the select block before @DYINGSTART holds no @LASTTURN: the monster cannot fall");
      keys_ = Keys::kScript;
    } else if (command == "@DYINGEND") {
      stageIs("@DYINGSTART");
      keys_ = Keys::kBattle;
      Expect(command, {"@GOLDSTART"});
    } else if (command == "@GOLDSTART") {
      stageIs("@DYINGEND");
      keys_ = Keys::kScript;
    } else if (command == "@GOLDEND") {
      stageIs("@GOLDSTART");
      keys_ = Keys::kBattle;
      // keys_ stays kBattle after the battle closes, so blocks and @IF after it are reported until
      // a @DUNGEONMOVE hands the keys back.
      battle_ = {};
      return;
    }
    battle_.command = command;
  }

  // Unclosed constructs are reported at their start lines; jumps are resolved only now, when every
  // label is known.
  void Finish() {
    if (block_.line) Bad(*block_.line, block_.command + " without its end");
    if (question_.line) Bad(*question_.line, "a question without its @ELSE and @ENDIF");
    if (battle_.line) Bad(*battle_.line, "a battle that never reaches its @GOLDEND");
    if (!expected_.empty()) Bad(*last_, "the script ends while the battle waits for " + *expected_.begin());
    for (const Jump& jump : gotos_) {
      const auto label = labelKeys_.find(jump.label);
      if (label == labelKeys_.end()) Bad(*jump.line, "no label " + jump.label + " in the script");
      else if (label->second != jump.keys) Bad(*jump.line, "the label lies where another reader has the keys");
    }
    if (!last_ || Upper(last_->fields[0]) != "@RETURN")
      out_.push_back({file_.relPath, last_ ? last_->lineNo : 0, "the script must end with @RETURN"});
  }

  struct Jump {
    const SourceLine* line;
    std::string label;
    Keys keys;
  };

  const SourceFile& file_;
  std::vector<Problem>& out_;
  const SourceLine* last_ = nullptr;
  Keys keys_ = Keys::kScript;
  Open block_;
  // Reset by each block start; counts rows that are neither commands nor labels.
  int blockRows_ = 0;
  Open question_;
  Open battle_;  // the battle's last command
  bool lastTurn_ = false;
  bool titleSeen_ = false;
  std::set<std::string> expected_;
  std::string expectedAfter_;
  // Keyed by the label's whole first field upper-cased, ':' included; a @GOTO field is upper-cased
  // and looked up exactly as written.
  std::map<std::string, Keys> labelKeys_;
  std::vector<Jump> gotos_;
};

}  // namespace

// Each checked file gets a fresh ScriptWalk, so no state carries over from one run to the next.
void qmdata::AddTutorialRules(RuleBook& book) {
  book.files.push_back({"Tutorial/tutorial.txt",
                        "ASCII commands and labels, closed blocks that fit the window, @GOTO labels present, "
                        "blocks only while the script has the keys, @BATTLE then select blocks, the last holding "
                        "@LASTTURN before @DYINGSTART, then the gold block, and @RETURN at the end",
                        [](const SourceFile& file, std::vector<Problem>& out) { ScriptWalk(file, out).Run(); }});
}
