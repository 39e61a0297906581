// The glyph cache's face is found through fontconfig, which other code in the same process
// (the settings dialog's toolkit) uses too.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/easy3d/glyph_cache.h"

namespace {

TEST(GlyphCacheFont, FindingTheFaceLeavesFontconfigToItsOtherUsers) {
  // A fresh process, so that the face is looked up inside the test and not by an earlier one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        // Another user holds a sorted font list, which keeps fontconfig's caches in use.
        FcInit();
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans"));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result;
        FcFontSet* held = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
        const bool found = !qm::e3d::GothicFontPath().empty();
        FcFontSetDestroy(held);
        FcPatternDestroy(pattern);
        std::exit(found ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
