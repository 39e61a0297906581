// Generator "draw": a picture of the row's WxH from a draw recipe. The row's key=value
// arguments become variables (when numbers) and ${key} words of the recipe text; bmp=32
// writes a .bmp with its alpha.
#include "tools/qmmedia/draw.h"
#include "tools/qmmedia/generator.h"
#include "tools/qmmedia/picture.h"

namespace qmmedia {
namespace {

void RunDraw(const Job& job) {
  if (job.width <= 0) throw Failure("a draw row needs a WxH check");
  Picture picture(job.width, job.height);
  Variables vars{{"W", job.width}, {"H", job.height}};
  for (const auto& [key, value] : job.args) {
    try {
      vars[key] = Evaluate(value, vars);
    } catch (const Failure&) {
      // not a number: only a ${key} word
    }
  }
  RunDrawRecipe(picture.cr(), job.contentDir, job.recipe, vars, job.args);
  if (cairo_status(picture.cr()) != CAIRO_STATUS_SUCCESS)
    throw Failure(std::string("cairo: ") + cairo_status_to_string(cairo_status(picture.cr())));
  picture.Write(job.out, job.Arg("bmp") == "32");
}

QMMEDIA_GENERATOR("draw", RunDraw, false);

}  // namespace
}  // namespace qmmedia
