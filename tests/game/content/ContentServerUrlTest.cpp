/*
 * Checks which content server addresses FileUtils accepts, the download roots it builds from one
 * and its file URL conversions, then how InternetChecker treats a local tree. The fixture's
 * teardown resets both classes, so an address set here does not reach the next test.
 */
#include <gtest/gtest.h>

#include "DeliveryFixture.h"

using quillmoor::content::FileUtils;

namespace {
class ContentServerUrlTest : public contenttest::DeliveryTest {};
} // namespace

TEST_F(ContentServerUrlTest, TheContentUrlIsAnHttpHttpsOrLocalFileAddressAndNamesTheServerRoots) {
    struct Case {
        const char* url;
        bool accepted;
    };
    // The refused file address names a host, while the accepted one goes straight to an absolute
    // path.
    const Case cases[] = {{"https://cdn.example.org/content", true},
                          {"http://127.0.0.1:8765/", true},
                          {"file:///srv/content-server", true},
                          {"ftp://example.org/", false},
                          {"file://host/share", false},
                          {"http://", false},
                          {"content-server/", false},
                          {"", false}};
    for (const Case& c : cases) {
        // A known address before each row shows that a refused one leaves the earlier value in
        // force.
        FileUtils::SetContentServerUrl("http://before/");
        EXPECT_EQ(FileUtils::SetContentServerUrl(c.url), c.accepted) << c.url;
        // back() is evaluated for accepted rows alone, so the empty string does not reach it.
        EXPECT_EQ(FileUtils::ContentServerUrl(),
                  c.accepted ? std::string(c.url) + (std::string(c.url).back() == '/' ? "" : "/")
                             : std::string("http://before/"))
            << c.url;
    }
    FileUtils::SetContentServerUrl("https://cdn.example.org/content");
    EXPECT_EQ(FileUtils::GetWebStreamingAssetsPath(),
              "https://cdn.example.org/content/Marrowfen/StreamingAssets/Android/");
    EXPECT_EQ(FileUtils::GetWebPathBundles(),
              "https://cdn.example.org/content/Marrowfen/StreamingAssets/Android/bundles/");
    // The switch takes effect on the next call, without setting the address again.
    m_configsManager->GameConfig()->UseNewBundlesStreamingAssetsPath = 1;
    EXPECT_EQ(FileUtils::GetWebPathBundles(),
              "https://cdn.example.org/content/Marrowfen/StreamingAssets/Android/bundles_new/");

    // The space becomes %20, "ä" its two UTF-8 bytes and "%" becomes %25, so decoding restores the
    // same path.
    const std::string odd = "/tmp/a dir/ä%x";
    EXPECT_EQ(FileUtils::FileUrl(odd), "file:///tmp/a%20dir/%C3%A4%25x");
    EXPECT_EQ(FileUtils::PathOfFileUrl(FileUtils::FileUrl(odd)), odd);
    EXPECT_EQ(FileUtils::PathOfFileUrl("file:///a%00b"), ""); // no NUL smuggled into a path
}

// A content tree on this machine counts as online while it exists, without any ping.
TEST_F(ContentServerUrlTest, ALocalContentTreeCountsAsOnlineWhileItExists) {
    testsupport::TempDir tree;
    StartInternetChecker(FileUtils::FileUrl(tree.Path()));
    // Seeing the tree online first ties the later false to its removal.
    ASSERT_TRUE(StepUntil([] { return InternetChecker::InternetAvailable(); }));
    std::filesystem::remove_all(tree.Path());
    // Empty means no answer yet, which a plain bool could not tell from offline.
    std::optional<bool> online;
    InternetChecker::CheckInternetConnectionImmediate([&online](bool ok) { online = ok; });
    ASSERT_TRUE(StepUntil([&] { return online.has_value(); }));
    EXPECT_FALSE(*online);
}
