// The log file: a UTC time on every line, the "[Class::Method] text" body untouched, and a bounded size.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"

using engine::FileSystem;
using engine::Log;

namespace {

// A file that can't be opened gives an empty list, so callers check the number of lines before
// they index into it.
std::vector<std::string> LinesOf(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Every line goes to the file only: the test's own lines would flood standard error otherwise.
class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderrEnabled(false);
        // Info messages are below the level the test main sets and would not reach the file
        // without this.
        Log::SetMinimumType(engine::LogType::Log);
    }
    void TearDown() override {
        // A test that an ASSERT ended early has not closed its file. The remaining calls put back
        // settings shared by the whole process, so that later tests don't inherit a tiny capacity
        // or a silent standard error.
        Log::CloseFile();
        Log::SetFileCapacity(Log::kDefaultFileCapacity, Log::kDefaultKeptFiles);
        Log::SetMinimumType(engine::LogType::Warning); // as the test main leaves it
        Log::SetStderrEnabled(true);
    }
    std::string Path() const { return m_dir.File("game.log"); }

    testsupport::TempDir m_dir;
};

} // namespace

TEST_F(LogFileTest, EveryFileLineStartsWithItsUtcTimeBeforeTheUnchangedBody) {
    ASSERT_TRUE(Log::OpenFile(Path()));
    // Whole seconds on both sides of the writes. The milliseconds of the stamp are dropped below,
    // so a line written at 05.730 compares as 05 and still passes when before is also 05.
    const std::time_t before = std::time(nullptr);
    Log::Info("[LogTest::Run] first");
    Log::Warning("[LogTest::Run] second");
    Log::Error("[LogTest::Run] third");
    const std::time_t after = std::time(nullptr);
    // Closed before reading, so that all three lines are in the file.
    Log::CloseFile();

    const std::vector<std::string> lines = LinesOf(Path());
    ASSERT_EQ(lines.size(), 3u);
    // Groups 1 to 6 are the date and time and group 7 is the rest of the line, which must equal
    // the body exactly.
    const std::regex stamp(R"(^(\d{4})-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d)\.\d{3}Z (.*)$)");
    const char* bodies[] = {"[LogTest::Run] first", "W: [LogTest::Run] second", "E: [LogTest::Run] third"};
    for (size_t i = 0; i < lines.size(); ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[i], m, stamp)) << lines[i];
        EXPECT_EQ(m[7].str(), bodies[i]);
        std::tm t{};
        // std::tm counts years from 1900 and months from 0: March 2026 is 126 and 2.
        t.tm_year = std::stoi(m[1].str()) - 1900;
        t.tm_mon = std::stoi(m[2].str()) - 1;
        t.tm_mday = std::stoi(m[3].str());
        t.tm_hour = std::stoi(m[4].str());
        t.tm_min = std::stoi(m[5].str());
        t.tm_sec = std::stoi(m[6].str());
        const std::time_t written = timegm(&t); // UTC, not local time
        EXPECT_GE(written, before) << lines[i];
        EXPECT_LE(written, after) << lines[i];
    }
}

TEST_F(LogFileTest, FullFileMovesAsideKeepingTheNewestOldFilesAndNoLineIsSplit) {
    // A line here is 25 characters of time, 21 of text, one or two digits and a newline, 48 or 49
    // bytes. Six of them fit into 300 bytes, so three files hold at most 18 of the 60 lines.
    constexpr uint64_t kCapacity = 300;
    Log::SetFileCapacity(kCapacity, 2);
    ASSERT_TRUE(Log::OpenFile(Path()));
    constexpr int kLines = 60;
    for (int i = 0; i < kLines; ++i) {
        Log::Info("[LogTest::Fill] line " + std::to_string(i));
    }
    Log::CloseFile();

    // Two old files are kept, so a third must never be left behind.
    EXPECT_FALSE(FileSystem::FileExists(Path() + ".3"));
    // Oldest first: .2, .1, the current file; together they hold the newest lines without a gap.
    std::vector<int> numbers;
    for (const std::string& file : {Path() + ".2", Path() + ".1", Path()}) {
        ASSERT_TRUE(FileSystem::FileExists(file)) << file;
        EXPECT_LE(*FileSystem::FileSize(file), kCapacity) << file;
        for (const std::string& line : LinesOf(file)) {
            const size_t at = line.find("[LogTest::Fill] line ");
            ASSERT_NE(at, std::string::npos) << line;
            // 21 is the length of the text searched for above; the number follows it directly.
            numbers.push_back(std::stoi(line.substr(at + 21)));
        }
    }
    ASSERT_FALSE(numbers.empty());
    EXPECT_GT(numbers.front(), 0); // the first lines fell off with the oldest file
    EXPECT_EQ(numbers.back(), kLines - 1);
    // Together with the check of the last number, this shows that no line was lost or written
    // twice where one file ends and the next begins.
    for (size_t i = 1; i < numbers.size(); ++i) {
        EXPECT_EQ(numbers[i], numbers[i - 1] + 1);
    }
}

TEST_F(LogFileTest, FileLeftFullByAnEarlierRunMovesAsideBeforeTheFirstNewLine) {
    // With its newline this is 401 bytes, already over the capacity of 300. It must move to .1
    // whole, even though that leaves the old file larger than the capacity.
    const std::string earlier(400, 'x');
    m_dir.Write("game.log", earlier + "\n");
    Log::SetFileCapacity(300, 1);
    ASSERT_TRUE(Log::OpenFile(Path()));
    Log::Info("[LogTest::Reopen] new run");
    Log::CloseFile();
    EXPECT_EQ(LinesOf(Path() + ".1"), std::vector<std::string>{earlier});
    const std::vector<std::string> lines = LinesOf(Path());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("[LogTest::Reopen] new run"), std::string::npos);
}

TEST_F(LogFileTest, WithoutOldFilesAFullFileStartsOverEmpty) {
    // Two lines of 48 bytes fit into 100. With no old files kept, the earlier lines are discarded
    // and only the newest remain.
    Log::SetFileCapacity(100, 0);
    ASSERT_TRUE(Log::OpenFile(Path()));
    for (int i = 0; i < 10; ++i) {
        Log::Info("[LogTest::Fill] line " + std::to_string(i));
    }
    Log::CloseFile();
    EXPECT_FALSE(FileSystem::FileExists(Path() + ".1"));
    EXPECT_LE(*FileSystem::FileSize(Path()), 100u);
    const std::vector<std::string> lines = LinesOf(Path());
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("line 9"), std::string::npos);
}

TEST_F(LogFileTest, FolderInTheFilesPlaceIsRefusedWithTheReason) {
    // A folder takes the log's own path, so opening it for writing can't succeed.
    ASSERT_TRUE(FileSystem::CreateDirectory(Path()));
    std::string error;
    EXPECT_FALSE(Log::OpenFile(Path(), &error));
    EXPECT_EQ(error, "is a directory");
}
