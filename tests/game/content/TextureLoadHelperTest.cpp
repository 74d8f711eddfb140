/*
 * Exercises the sharing of texture loads: requests for a bundle that is already being opened wait
 * for that open and are answered together. Each request appends its answer to m_heard, and the
 * tests step frames until enough answers have arrived. Requests carry a path relative to the
 * bundles directory, while IsLoading is asked with the full cache path.
 */
#include <gtest/gtest.h>

#include "DeliveryFixture.h"
#include "engine/render/Sprite.h"

using quillmoor::content::TextureLoadHelper;
using quillmoor::content::TextureLoadRequest;
using quillmoor::content::TextureLoadRequestPtr;

namespace {

class TextureLoadHelperTest : public contenttest::DeliveryTest {
protected:
    TextureLoadHelperTest() {
        std::filesystem::create_directories(CacheRoot() + "/bundles/images/previews");
        for (const char* file : {"7_active", "7_active.manifest"}) {
            // The pair is a copy of the packaged preview 2 under another number. Adding 1 to the
            // pointer skips the leading digit, so 7_active gives _active and the source becomes
            // 2_active; this works only for names with a single digit.
            std::filesystem::copy_file(std::filesystem::path(QM_TEST_RESOURCE_DIR) /
                                           "bundles/images/previews" / (std::string("2") + (file + 1)),
                                       CacheRoot() + "/bundles/images/previews/" + file);
        }
    }
    // One answer as it arrived; sprite is null when the load failed.
    struct Heard {
        std::string name;
        std::shared_ptr<engine::Sprite> sprite;
    };
    TextureLoadRequestPtr Request(const std::string& path, const std::string& name) {
        auto r = std::make_shared<TextureLoadRequest>();
        r->Path = path;
        // A request that is not active is dropped without an answer, so this must be set before it
        // is handed over.
        r->IsActive = true;
        // The callback writes to the fixture through this, so the fixture must outlive the
        // requests still waiting.
        r->CompleteCallback = [this, name](std::shared_ptr<engine::Sprite> s) {
            m_heard.push_back({name, s});
        };
        return r;
    }
    std::string Full(const std::string& path) const { return CacheRoot() + "/bundles/" + path; }
    std::vector<Heard> m_heard;
};

} // namespace

// Three requests for one file in one frame share one open and get the same sprite in arrival order; the
// path is forgotten afterwards, so a later request opens it again.
TEST_F(TextureLoadHelperTest, RequestsForOneFileShareOneOpenAndHearInArrivalOrder) {
    for (const char* name : {"a", "b", "c"}) {
        TextureLoadHelper::LoadTextureFromBundleLocalDLC(Request("images/previews/7_active", name));
    }
    EXPECT_TRUE(TextureLoadHelper::IsLoading(Full("images/previews/7_active")));
    ASSERT_TRUE(StepUntil([&] { return m_heard.size() == 3; }));
    EXPECT_EQ(m_heard[0].name + m_heard[1].name + m_heard[2].name, "abc");
    ASSERT_NE(m_heard[0].sprite, nullptr);
    // Equal pointers, not just equal pictures, show that one open served all three.
    EXPECT_EQ(m_heard[1].sprite, m_heard[0].sprite);
    EXPECT_EQ(m_heard[2].sprite, m_heard[0].sprite);
    EXPECT_FALSE(TextureLoadHelper::IsLoading(Full("images/previews/7_active")));

    TextureLoadHelper::LoadTextureFromBundleLocalDLC(Request("images/previews/7_active", "d"));
    ASSERT_TRUE(StepUntil([&] { return m_heard.size() == 4; }));
    // The first sprite is still held in m_heard, so its address cannot have been reused and a
    // different pointer does mean a different object.
    EXPECT_NE(m_heard[3].sprite, m_heard[0].sprite); // a fresh open
}

TEST_F(TextureLoadHelperTest, RequestsGivenUpAreDroppedBeforeOrDuringTheLoad) {
    auto alone = Request("images/previews/7_active", "alone");
    // Given up before the call, so nobody waits for the file and no open is started.
    alone->IsActive = false;
    TextureLoadHelper::LoadTextureFromBundleLocalDLC(alone);
    EXPECT_FALSE(TextureLoadHelper::IsLoading(Full("images/previews/7_active"))); // nothing opened

    auto leaving = Request("images/previews/7_active", "leaving");
    TextureLoadHelper::LoadTextureFromBundleLocalDLC(leaving);
    TextureLoadHelper::LoadTextureFromBundleLocalDLC(Request("images/previews/7_active", "staying"));
    // Given up while the open is under way: this request is skipped, and the other one still gets
    // its answer.
    leaving->IsActive = false;
    ASSERT_TRUE(StepUntil([&] { return !m_heard.empty(); }));
    // Extra frames give an unwanted second answer time to arrive before the count is checked.
    Settle(5);
    ASSERT_EQ(m_heard.size(), 1u);
    EXPECT_EQ(m_heard[0].name, "staying");
}

// A file that cannot be opened answers its waiting requests with no sprite rather than never; the next
// request tries again.
TEST_F(TextureLoadHelperTest, AFailedOpenAnswersTheWaitingRequestsWithNoSprite) {
    testsupport::LogCapture log;
    // The fixture copied only number 7 into the cache, so there is no file here to open.
    TextureLoadHelper::LoadTextureFromBundleLocalDLC(Request("images/previews/8_active", "one"));
    TextureLoadHelper::LoadTextureFromBundleLocalDLC(Request("images/previews/8_active", "two"));
    ASSERT_TRUE(StepUntil([&] { return m_heard.size() == 2; }));
    EXPECT_EQ(m_heard[0].sprite, nullptr);
    EXPECT_EQ(m_heard[1].sprite, nullptr);
    EXPECT_TRUE(log.Contains("error bundle sourceURL = " + Full("images/previews/8_active") + ";"));
    EXPECT_FALSE(TextureLoadHelper::IsLoading(Full("images/previews/8_active")));

    TextureLoadHelper::LoadTextureFromBundleLocalDLC(Request("../../secret", "escape"));
    EXPECT_EQ(m_heard.size(), 3u); // refused during the call
    EXPECT_EQ(m_heard.back().sprite, nullptr);
}
