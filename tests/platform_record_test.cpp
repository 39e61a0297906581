// The frame record of a long headless run: only the current frame's records are kept (in
// reused slots), unless the run asks to keep them all.
#include <gtest/gtest.h>

#include "core/scene_id.h"
#include "platform/easy3d/frame_record.h"
#include "platform/runtime/clock.h"
#include "tests/spine_harness.h"

namespace {

TEST(PlatformRecord, ALongRunKeepsOnlyTheCurrentFrame) {
  qmtest::GameOptions options;
  options.keepRecords = false;
  qmtest::GameRun game(options);
  ASSERT_TRUE(qmtest::RunUntilScene(game, SCENE_TITLE));
  ASSERT_TRUE(game.RunFrames(60));  // the fade is over: every frame draws the same
  const std::size_t slots = qm::e3d::RecordSlots();
  const std::size_t perFrame = qm::e3d::Records().size();
  ASSERT_GT(perFrame, 5u);
  ASSERT_TRUE(game.RunFrames(5000));
  EXPECT_EQ(qm::e3d::RecordSlots(), slots);
  EXPECT_EQ(qm::e3d::Records().size(), perFrame);
  for (const auto& r : qm::e3d::Records()) EXPECT_EQ(r.frame, qm::clock::FrameCount());
}

TEST(PlatformRecord, ARunThatAsksKeepsEveryFrame) {
  qmtest::GameOptions options;  // the game tests read earlier frames
  qmtest::GameRun game(options);
  ASSERT_TRUE(game.RunFrames(10));
  EXPECT_EQ(qm::e3d::Records().front().frame, 1);
  EXPECT_EQ(qm::e3d::Records().back().frame, 10);
}

}  // namespace
