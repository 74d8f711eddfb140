// The pure rules of a level session: the progress bar's segment fills and the most-missed item per layer.
#include <gtest/gtest.h>

#include "gameplay/GamePlayController.h"
#include "gameplay/GamePlayProgressPanel.h"

namespace {

using quillmoor::gameplay::GamePlayController;
using quillmoor::gameplay::GamePlayProgressPanel;
using quillmoor::gameplay::TopWrongItem;

// Each segment covers an equal share of 100 percent and is filled from 0 to 100 on its own. With
// 75 percent and two segments, the first (0 to 50) is full and the second has 25 of its 50, so it
// shows 50. A negative percent gives empty segments.
TEST(GamePlayProgressPanelTest, SegmentFillsFollowThePercentWithATolerantBoundary) {
    struct Case {
        float percent;
        int segments;
        std::vector<float> fills;
    } cases[] = {
        {0, 1, {0}},
        {37.5f, 1, {37.5f}},
        {100, 1, {100}},
        {50, 2, {100, 0}},                // exactly on a boundary
        {100.0f * 3 / 6, 2, {100, 0}},    // 3 of 6 items in float
        {100.0f / 3 * 1, 3, {100, 0, 0}}, // 33.333334: a third
        {49.99998f, 2, {100, 0}},         // a hair short still fills
        {75, 2, {100, 50}},
        {-5, 2, {0, 0}},
    };
    for (const Case& c : cases) {
        const std::vector<float> got = GamePlayProgressPanel::SegmentTargets(c.percent, c.segments);
        // A size mismatch ends the test here, so the loop below cannot index past the expected
        // values.
        ASSERT_EQ(got.size(), c.fills.size()) << c.percent;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i], c.fills[i], 0.01f) << c.percent << " segment " << i;
        }
    }
}

TEST(GamePlayControllerTest, TopWrongItemsTakeTheMostMissedOfEachLayerTheFirstOnEqualCounts) {
    const std::vector<TopWrongItem> records = {
        {"pear", 0, 1}, {"bird", 0, 2}, {"heart", 0, 2}, {"pear", 1, 1}, {"snail", 1, 3}, {"bird", 2, 1},
    };
    // In layer 0 bird and heart both have 2 misses, and bird is recorded first, so it wins. In
    // layer 1 snail's 3 beats pear's 1. Bird appears again for layer 2 because counts are kept
    // apart by layer.
    const std::vector<TopWrongItem> top = GamePlayController::TopWrongItemsOf(records);
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0].ItemName, "bird");
    EXPECT_EQ(top[0].Layer, 0);
    EXPECT_EQ(top[1].ItemName, "snail");
    EXPECT_EQ(top[2].ItemName, "bird");
    EXPECT_EQ(top[2].Layer, 2);
    EXPECT_TRUE(GamePlayController::TopWrongItemsOf({}).empty());
}

} // namespace
