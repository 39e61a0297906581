/*
 * Runs drawing recipes, a small statement language over a Cairo context. DrawContext reads a
 * recipe file, replaces each ${KEY} with the words set by let, parses it and runs the statements
 * in order: set, let, for, if and include are handled here, and any other command word is looked
 * up among the registered DrawOps. Numbers go through Evaluate with the current variables, and a
 * failure is rethrown with its statement's line and then each file name on the way out, so one
 * message locates it across nested includes. RoundedRect and PaintShape serve the drawing ops;
 * RunDrawRecipe loads the palette and then runs one recipe.
 */
#include "tools/qmmedia/draw.h"

#include <cmath>

#include "tools/qmmedia/generator.h"
#include "tools/qmmedia/picture.h"

namespace qmmedia {

// Function-local static, created on first use whatever order the program's files are initialised
// in.
std::vector<DrawOp>& DrawOps() {
  static std::vector<DrawOp> ops;
  return ops;
}

double DrawContext::Num(const Statement& st, size_t i) const {
  return Evaluate(Word(st, i), vars_);
}

// Index i counts the values after the command word, so i = 0 is words[1]; for "rect 1 2", Word(st,
// 2) fails with "needs at least 3 values".
const std::string& DrawContext::Word(const Statement& st, size_t i) const {
  if (i + 1 >= st.words.size())
    throw Failure("'" + st.words[0] + "' needs at least " + std::to_string(i + 1) + " values");
  return st.words[i + 1];
}

// The option's text is evaluated with the variables as they stand when the statement runs, so it
// may use loop variables.
double DrawContext::OptNum(const Statement& st, const std::string& key, double fallback) const {
  auto it = st.options.find(key);
  return it == st.options.end() ? fallback : Evaluate(it->second, vars_);
}

std::string DrawContext::Opt(const Statement& st, const std::string& key, const std::string& fallback) const {
  auto it = st.options.find(key);
  return it == st.options.end() ? fallback : it->second;
}

TextStyle DrawContext::Text(const Statement& st) const {
  TextStyle t;
  t.font = Opt(st, "font", t.font);
  t.size = OptNum(st, "size", t.size);
  t.bold = OptNum(st, "bold", 0) != 0;
  t.heavy = OptNum(st, "heavy", 0);
  t.colour = Opt(st, "color", t.colour);
  t.outline = Opt(st, "outline", "");
  t.outlineWidth = OptNum(st, "ow", t.outlineWidth);
  t.shadow = Opt(st, "shadow", "");
  t.sx = OptNum(st, "sx", 1);
  t.sy = OptNum(st, "sy", 1);
  t.spacing = OptNum(st, "spacing", 0);
  t.align = Opt(st, "align", t.align);
  t.valign = Opt(st, "valign", t.valign);
  return t;
}

void DrawContext::RunFile(const std::string& recipe) {
  if (recipe.find("..") != std::string::npos || recipe.empty() || recipe[0] == '/')
    throw Failure("recipe '" + recipe + "' must lie below content/media");
  // depth_ counts the includes open at this moment; it is decremented on both the failing and the
  // normal path, so the ninth level fails.
  if (++depth_ > 8) throw Failure("includes nest too deep at " + recipe);
  try {
    std::string text = ReadTextFile(contentDir_ / recipe);
    for (const auto& [key, value] : words_) {
      const std::string mark = "${" + key + "}";
      // The search resumes after the inserted value, so a value that contains its own mark is not
      // expanded again and the loop ends.
      for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
    }
    Run(ParseRecipe(text));
  } catch (const Failure& f) {
    --depth_;
    throw Failure(recipe + ": " + f.what());
  }
  --depth_;
}

void DrawContext::Run(const std::vector<Statement>& statements) {
  for (size_t i = 0; i < statements.size(); ++i) {
    const Statement& st = statements[i];
    const std::string& cmd = st.words[0];
    try {
      if (cmd == "set") {
        // set NAME EXPR stores a number that later expressions, options and loop bounds can read.
        vars_[Word(st, 0)] = Num(st, 1);
      } else if (cmd == "let") {
        // let KEY WORD: ${KEY} stands for WORD in the files included from here on
        words_[Word(st, 0)] = Word(st, 1);
      } else if (cmd == "for") {
        // for VAR FROM TO: the body up to the matching "end", VAR = FROM ... TO-1
        size_t depth = 1, j = i + 1;
        for (; j < statements.size(); ++j) {
          // Nested for and if statements raise the depth, so the end found is the one matching
          // this statement.
          if (statements[j].words[0] == "for" || statements[j].words[0] == "if") ++depth;
          if (statements[j].words[0] == "end" && --depth == 0) break;
        }
        if (j == statements.size()) throw Failure("'for' without 'end'");
        // The range is half-open: "for i 0 3" runs the body with i = 0, 1, 2, and not at all when
        // TO is not above FROM.
        std::vector<Statement> body(statements.begin() + i + 1, statements.begin() + j);
        const std::string var = Word(st, 0);
        const int from = static_cast<int>(std::lround(Num(st, 1)));
        const int to = static_cast<int>(std::lround(Num(st, 2)));
        // Bounds more than 100000 apart are refused before any iteration.
        if (to - from > 100000) throw Failure("loop too long");
        for (int k = from; k < to; ++k) {
          vars_[var] = k;
          Run(body);
        }
        // Skips past the body and its end, so the outer loop does not run the body a second time.
        i = j;
      } else if (cmd == "if") {
        // if EXPR: the body up to the matching "end" when EXPR is not 0
        size_t depth = 1, j = i + 1;
        for (; j < statements.size(); ++j) {
          const std::string& w = statements[j].words[0];
          if (w == "for" || w == "if") ++depth;
          if (w == "end" && --depth == 0) break;
        }
        if (j == statements.size()) throw Failure("'if' without 'end'");
        if (Num(st, 0) != 0) Run(std::vector<Statement>(statements.begin() + i + 1, statements.begin() + j));
        i = j;
      } else if (cmd == "end") {
        // An end that closes a for or if is always skipped over, so reaching one here means it has
        // nothing to close.
        throw Failure("'end' without 'for'");
      } else if (cmd == "include") {
        RunFile(Word(st, 0));
      } else {
        const DrawOp* op = nullptr;
        // When two ops share a name, the one registered last wins.
        for (const DrawOp& o : DrawOps())
          if (cmd == o.name) op = &o;
        if (!op) throw Failure("unknown statement '" + cmd + "'");
        op->run(*this, st);
      }
    } catch (const Failure& f) {
      const std::string what = f.what();
      // A message that already starts with a line or carries a file name is passed on unchanged,
      // so the innermost location is kept rather than the enclosing for, if or include.
      if (what.rfind("line ", 0) == 0 || what.find(".txt: ") != std::string::npos) throw;
      throw Failure("line " + std::to_string(st.line) + ": " + what);
    }
  }
}

// Radii are clamped to half of each side (w = 10 with rx = 8 uses rx = 5); a zero radius draws a
// plain rectangle. Each corner is a quarter of a unit circle scaled to rx by ry, drawn clockwise
// from the top right.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double rx, double ry) {
  rx = std::min(rx, w / 2);
  ry = std::min(ry, h / 2);
  if (rx <= 0 || ry <= 0) {
    cairo_rectangle(cr, x, y, w, h);
    return;
  }
  auto corner = [&](double cx, double cy, double a0) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, a0, a0 + M_PI / 2);
    cairo_restore(cr);
  };
  cairo_new_sub_path(cr);
  corner(x + w - rx, y + ry, -M_PI / 2);
  corner(x + w - rx, y + h - ry, 0);
  corner(x + rx, y + h - ry, M_PI / 2);
  corner(x + rx, y + ry, M_PI);
  cairo_close_path(cr);
}

// Fills first and keeps the path with cairo_fill_preserve when a stroke follows, so both paint the
// same outline; each paint gets the shape's bounds. A shape with neither fill= nor stroke= fails.
// Stroke width defaults to 1 and cap to butt.
void PaintShape(DrawContext& ctx, const Statement& st, double x, double y, double w, double h) {
  cairo_t* cr = ctx.cr();
  const std::string fill = ctx.Opt(st, "fill", "");
  const std::string stroke = ctx.Opt(st, "stroke", "");
  if (fill.empty() && stroke.empty()) throw Failure("'" + st.words[0] + "' needs fill= or stroke=");
  if (!fill.empty()) {
    SetPaint(cr, fill, x, y, w, h);
    if (stroke.empty()) cairo_fill(cr);
    else cairo_fill_preserve(cr);
  }
  if (!stroke.empty()) {
    SetPaint(cr, stroke, x, y, w, h);
    cairo_set_line_width(cr, ctx.OptNum(st, "lw", 1));
    const std::string cap = ctx.Opt(st, "cap", "butt");
    cairo_set_line_cap(cr, cap == "round" ? CAIRO_LINE_CAP_ROUND : cap == "square" ? CAIRO_LINE_CAP_SQUARE
                                                                                    : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
}

// The palette is loaded before the context is built, so colour names inside the recipe can be
// resolved from the first statement on.
void RunDrawRecipe(cairo_t* cr, const std::filesystem::path& contentDir, const std::string& recipe,
                   const Variables& vars, const std::map<std::string, std::string>& words) {
  LoadPalette(contentDir);
  DrawContext ctx(cr, contentDir, vars, words);
  ctx.RunFile(recipe);
}

}  // namespace qmmedia
