// qmmedia's manifest, recipe language and build: bad rows are refused with their line,
// a broken recipe fails only its own file, and the output is the same bytes every time.
#include <gtest/gtest.h>

#include <filesystem>

#include "test_util.h"
#include "tools/qmmedia/build_media.h"
#include "tools/qmmedia/generator.h"
#include "tools/qmmedia/manifest.h"
#include "tools/qmmedia/recipe.h"

namespace fs = std::filesystem;

namespace {

// Each row has exactly one flaw: a missing recipe field, a leading backslash, "..", a doubled
// backslash, a forward slash, a zero height, a trailing "x", a recipe path leaving content/media,
// or a stray word. Each must give one problem and leave no rows.
TEST(MediaManifest, RefusesBadRows) {
  struct Case {
    const char* row;
    const char* why;
  } cases[] = {
      {"A\\b.png draw 10x10", "expected NAME"},
      {"\\A\\b.png draw 10x10 r.txt", "not a relative game path"},
      {"A\\..\\b.png draw 10x10 r.txt", "not a relative game path"},
      {"A\\\\b.png draw 10x10 r.txt", "not a relative game path"},
      {"A/b.png draw 10x10 r.txt", "not a relative game path"},
      {"A\\b.png draw 10x0 r.txt", "is not WxH"},
      {"A\\b.png draw 10x10x r.txt", "is not WxH"},
      {"A\\b.png draw 10x10 ../r.txt", "below content/media"},
      {"A\\b.png draw 10x10 r.txt junk", "is not key=value"},
  };
  for (const Case& c : cases) {
    qmmedia::Manifest m = qmmedia::ParseManifest(c.row, "m.txt");
    ASSERT_EQ(m.problems.size(), 1u) << c.row;
    EXPECT_NE(m.problems[0].find(c.why), std::string::npos) << c.row << " -> " << m.problems[0];
    // rfind with position 0 can only match at the start, so this checks that "m.txt:1: " is a
    // prefix.
    EXPECT_EQ(m.problems[0].rfind("m.txt:1: ", 0), 0u);
    EXPECT_TRUE(m.rows.empty());
  }
}

TEST(MediaManifest, ReadsRowsArgumentsAndComments) {
  qmmedia::Manifest m = qmmedia::ParseManifest(
      "# heading\n"
      "Material\\Graphic\\A.PNG  draw  64x32  ui/a.txt  color=#ff0000 n=3  # note\r\n"
      "\n"
      "Material\\SE\\B.wav  sound  wav  se/b.txt\n"
      "material\\graphic\\a.png  draw  64x32  ui/a.txt\n",
      "m.txt");
  ASSERT_EQ(m.rows.size(), 2u);
  EXPECT_EQ(m.rows[0].name, "Material\\Graphic\\A.PNG");
  EXPECT_EQ(m.rows[0].width, 64);
  EXPECT_EQ(m.rows[0].height, 32);
  EXPECT_EQ(m.rows[0].args.at("color"), "#ff0000");
  // "n" reads "3", not "3  # note": the CRLF ending and the trailing comment are dropped.
  EXPECT_EQ(m.rows[0].args.at("n"), "3");
  EXPECT_EQ(m.rows[0].line, 2);
  EXPECT_EQ(m.rows[1].check, "wav");
  // A "wav" check instead of WxH leaves the width at 0.
  EXPECT_EQ(m.rows[1].width, 0);
  // The game finds files case-insensitively, so a name differing only in case is a repeat.
  ASSERT_EQ(m.problems.size(), 1u);
  EXPECT_NE(m.problems[0].find("m.txt:5: "), std::string::npos);
  // The backslashes of a game name become path separators under the output folder.
  EXPECT_EQ(qmmedia::RelativeOutputPath("Material\\SE\\B.wav"), fs::path("Material/SE/B.wav"));
}

TEST(MediaRecipe, EvaluatesExpressions) {
  const qmmedia::Variables vars{{"W", 640}, {"H", 480}, {"k", 2.5}};
  struct Case {
    const char* text;
    double value;
  } cases[] = {{"W-47", 593}, {"(W+H)/2", 560}, {"-k*2", -5}, {"7%3", 1}, {"min(W,H)", 480},
               {"max(1,k)", 2.5}, {"eq(W,640)", 1}, {"lt(W,H)", 0}, {"floor(k)", 2}, {"sin(90)", 1}};
  for (const Case& c : cases) EXPECT_NEAR(qmmedia::Evaluate(c.text, vars), c.value, 1e-9) << c.text;
  // Empty input, a dangling operator, an open bracket, an unknown name, division by zero, "**",
  // the wrong argument count, two values in a row and an unknown function all throw.
  for (const char* bad : {"", "W-", "(W", "nope", "W/0", "W**2", "min(1)", "1 2", "foo(1)"})
    EXPECT_THROW(qmmedia::Evaluate(bad, vars), qmmedia::Failure) << bad;
}

TEST(MediaRecipe, SplitsStatements) {
  auto st = qmmedia::ParseRecipe(
      "# comment\n"
      "text 1 2 \"a \\\"b\\\" # c\" font=\"IPA Gothic\" color=#fff  # trailing\n"
      "clear #000000\n");
  ASSERT_EQ(st.size(), 2u);
  ASSERT_EQ(st[0].words.size(), 4u);
  // Inside quotes, escaped quotes become plain quotes, and "#" does not start a comment.
  EXPECT_EQ(st[0].words[3], "a \"b\" # c");
  EXPECT_EQ(st[0].options.at("font"), "IPA Gothic");
  EXPECT_EQ(st[0].options.at("color"), "#fff");
  EXPECT_EQ(st[0].line, 2);
  ASSERT_EQ(st[1].words.size(), 2u);
  // The colour "#000000" stays a word, while "  # trailing" on the line before is dropped as a
  // comment.
  EXPECT_EQ(st[1].words[1], "#000000");
  // A quote left open throws rather than running to the end of the line.
  EXPECT_THROW(qmmedia::ParseRecipe("text 1 2 \"open"), qmmedia::Failure);
}

TEST(MediaBuild, ReportsBrokenRowsAndWritesTheSameBytesTwice) {
  qmtest::ScopedWorkDir dir;
  const fs::path content = fs::path(QM_FIXTURE_DIR) / "media" / "content";
  std::string first[4];
  // Two builds into separate folders; the files of the second must match the first byte for byte.
  for (int run = 0; run < 2; ++run) {
    qmmedia::BuildOptions o;
    o.content = content;
    o.out = fs::path(dir.path()) / ("out" + std::to_string(run));
    const auto problems = qmmedia::BuildMedia(o);
    // The fixture has two broken rows; each must be reported with its name, its manifest line and,
    // for the recipe error, the recipe's own line.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("Out\\Nobody.png (manifest.txt:7): no generator 'nosuch'"), std::string::npos)
        << problems[0];
    EXPECT_NE(problems[1].find("Out\\Broken.png (manifest.txt:6, broken.txt): broken.txt: line 2:"),
              std::string::npos)
        << problems[1];
    const char* files[] = {"Out/Pic.png", "Out/Pic.bmp", "Out/Pic.jpg", "Out/Beep.wav"};
    for (int i = 0; i < 4; ++i) {
      const std::string bytes = qmtest::ReadBytes((o.out / files[i]).string());
      ASSERT_FALSE(bytes.empty()) << files[i];
      if (run == 0) {
        first[i] = bytes;
      } else {
        EXPECT_EQ(bytes, first[i]) << files[i] << " differs between builds";
      }
    }
    // A row whose generator does not exist writes no file.
    EXPECT_FALSE(fs::exists(o.out / "Out/Nobody.png"));
  }
  // The 24-bit BMP: 54-byte header, rows padded to 4 bytes, bottom row first.
  EXPECT_EQ(first[1].substr(0, 2), "BM");
  // A 54-byte header followed by 2400 bytes of padded pixel rows.
  EXPECT_EQ(first[1].size(), 54u + 20 * 120);
  // Offset 28 of the BMP header holds the bits per pixel.
  EXPECT_EQ(static_cast<unsigned char>(first[1][28]), 24);
}

}  // namespace
