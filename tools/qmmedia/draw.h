// The "draw" recipe language: a picture as a list of drawing statements (see
// content/media/README.md). Statements are a table of operations; a file may add its own
// with QMMEDIA_DRAW_OP.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/qmmedia/recipe.h"
#include "tools/qmmedia/style.h"

namespace qmmedia {

class DrawContext {
 public:
  // `words` replace ${key} in recipe text before it is read (manifest arguments).
  DrawContext(cairo_t* cr, const std::filesystem::path& contentDir, Variables vars,
              std::map<std::string, std::string> words = {})
      : cr_(cr), contentDir_(contentDir), vars_(std::move(vars)), words_(std::move(words)) {}

  cairo_t* cr() const { return cr_; }
  Variables& vars() { return vars_; }
  const std::filesystem::path& contentDir() const { return contentDir_; }

  // Positional word i (after the command) as a number / as text; throws Failure.
  double Num(const Statement& st, size_t i) const;
  const std::string& Word(const Statement& st, size_t i) const;
  double OptNum(const Statement& st, const std::string& key, double fallback) const;
  std::string Opt(const Statement& st, const std::string& key, const std::string& fallback) const;
  TextStyle Text(const Statement& st) const;  // font=, size=, bold=, color=, outline=, ...

  // Runs statements (set, for ... end, include and the operations).
  void Run(const std::vector<Statement>& statements);
  void RunFile(const std::string& recipe);

 private:
  cairo_t* cr_;
  std::filesystem::path contentDir_;
  Variables vars_;
  std::map<std::string, std::string> words_;
  int depth_ = 0;
};

struct DrawOp {
  const char* name;
  void (*run)(DrawContext& ctx, const Statement& st);
};
std::vector<DrawOp>& DrawOps();
struct DrawOpRegistrar {
  explicit DrawOpRegistrar(DrawOp op) { DrawOps().push_back(op); }
};

// Shared shape helpers.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double rx, double ry);
// Fills (and strokes) the current path with the statement's fill=, stroke=, lw= over the box.
void PaintShape(DrawContext& ctx, const Statement& st, double x, double y, double w, double h);

// Runs a draw recipe for a picture of w x h with extra variables; used by generators that
// compose recipes.
void RunDrawRecipe(cairo_t* cr, const std::filesystem::path& contentDir, const std::string& recipe,
                   const Variables& vars, const std::map<std::string, std::string>& words = {});

}  // namespace qmmedia

#define QMMEDIA_DRAW_OP(name, fn) \
  static const qmmedia::DrawOpRegistrar QMMEDIA_CAT(qmmedia_op_, __LINE__)({name, fn})
