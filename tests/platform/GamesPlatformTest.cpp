/*
 * Checks which status GamesPlatform reports for different setups and what state it is in
 * afterwards. A test activates the service, sets a cloud folder, calls Authenticate and drains the
 * main thread until the answer arrives. The platform is static, so the fixture resets it on both
 * sides of each test.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "PlatformTestUtil.h"
#include "engine/io/FileSystem.h"
#include "platform/GamesPlatform.h"

using platform::GamesPlatform;
using platform::SignInStatus;
using platformtest::Answer;

namespace {

class GamesPlatformTest : public ::testing::Test {
protected:
    GamesPlatformTest() { GamesPlatform::ResetForTests(); }
    ~GamesPlatformTest() override { GamesPlatform::ResetForTests(); }

    SignInStatus SignIn() {
        Answer<SignInStatus> answer;
        GamesPlatform::Authenticate(answer.Callback());
        EXPECT_FALSE(answer.called); // never inside the call
        EXPECT_TRUE(answer.Wait());
        EXPECT_EQ(answer.calls, 1);
        return std::get<0>(answer.values);
    }

    testsupport::TempDir m_data;
};

} // namespace

TEST_F(GamesPlatformTest, SignInOutcomes) {
    struct Case {
        const char* name;
        bool activate;
        std::string folder;
        SignInStatus expected;
    };
    // A regular file cannot have children, so creating "plain_file/cloud" fails whatever rights
    // the test runs with.
    m_data.Write("plain_file", "x");
    const Case cases[] = {
        {"usable folder, made on demand", true, m_data.File("cloud/nested"), SignInStatus::Success},
        {"no account on this device", true, "", SignInStatus::NotSignedIn},
        {"service not activated", false, m_data.File("cloud"), SignInStatus::InternalError},
        {"folder cannot be made", true, m_data.File("plain_file/cloud"), SignInStatus::NetworkError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset the first row's activation would carry over to the row that expects
        // InternalError.
        GamesPlatform::ResetForTests();
        if (c.activate) {
            GamesPlatform::Activate();
        }
        GamesPlatform::SetCloudFolder(c.folder);
        EXPECT_EQ(SignIn(), c.expected);
        // The signed-in flag and the client go together: both are there after Success and neither
        // after any other status.
        EXPECT_EQ(GamesPlatform::IsAuthenticated(), c.expected == SignInStatus::Success);
        EXPECT_EQ(GamesPlatform::SavedGameClient() != nullptr, c.expected == SignInStatus::Success);
    }
    EXPECT_TRUE(engine::FileSystem::DirectoryExists(m_data.File("cloud/nested")));
}

TEST_F(GamesPlatformTest, CloudFolderDefaultsToOneUnderTheDataFolder) {
    EXPECT_EQ(GamesPlatform::DefaultCloudFolder("", "/data/q"), "/data/q/cloud_saves");
    // A folder given explicitly is used as it is, and the data folder is then ignored.
    EXPECT_EQ(GamesPlatform::DefaultCloudFolder("/shared/cloud", "/data/q"), "/shared/cloud");
}

TEST_F(GamesPlatformTest, SignInAnsweredAfterAResetChangesNothing) {
    GamesPlatform::Activate();
    GamesPlatform::SetCloudFolder(m_data.File("cloud"));
    Answer<SignInStatus> answer;
    GamesPlatform::Authenticate(answer.Callback());
    // The reset arrives while the answer is still pending. The callback still runs, with Canceled,
    // so a waiting caller gets a reply, but the sign-in must not take effect.
    GamesPlatform::ResetForTests();
    ASSERT_TRUE(answer.Wait());
    EXPECT_EQ(std::get<0>(answer.values), SignInStatus::Canceled);
    EXPECT_FALSE(GamesPlatform::IsAuthenticated());
}
