// The command line: values out of range are refused in one plain line with exit code 2, and values in range
// reach their fields unchanged.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "EngineTest.h"
#include "engine/app/AppOptions.h"

using namespace engine;

namespace {

// The outcome of one parse. A code of 2 means the command line was refused, -1 that it was
// accepted and there is no exit code to end with.
struct Parsed {
    int code = 0;
    std::string errors; // standard error
    AppOptions options;
};

// Runs the parser on a made-up command line. The arguments are taken by value, so that the program
// name can be put in front and the parser gets writable strings, as main would.
Parsed Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "quillmoor");
    std::vector<char*> argv;
    // The pointers are collected only after the insert above: inserting may move the strings, and
    // pointers taken earlier would dangle.
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    Parsed p;
    // The name appears at the start of each error line, which the tests compare in full.
    p.options.appName = "quillmoor";
    ::testing::internal::CaptureStderr();
    // Standard error is captured around this one call only. The capture has to be ended before the
    // next Parse begins one, as gtest does not allow two at once.
    p.code = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), p.options);
    p.errors = ::testing::internal::GetCapturedStderr();
    return p;
}

// Sets TZ for one test and puts the old one back.
class ScopedTimeZone {
public:
    // Changes the time zone of the whole process, so it must not overlap with other threads that
    // use local time.
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            // The text is copied because the pointer from getenv may no longer be valid after
            // setenv.
            m_old = old;
        }
        setenv("TZ", zone, 1);
        // The C library keeps its own copy of the zone; tzset makes it read TZ again.
        tzset();
    }
    ~ScopedTimeZone() {
        if (m_old) {
            setenv("TZ", m_old->c_str(), 1);
        } else {
            // A variable that was not set is removed rather than set to an empty string, since an
            // empty TZ means something different from none.
            unsetenv("TZ");
        }
        tzset();
    }

private:
    // Empty when TZ was not set beforehand.
    std::optional<std::string> m_old;
};

} // namespace

TEST(AppOptionsTest, ValuesOutOfRangeAreRefusedInOnePlainLine) {
    testsupport::TempDir dir;
    dir.Write("file", "x");
    // A named pipe exists but is neither a regular file nor a directory. Opening it for reading
    // would wait for a writer, so the option has to be refused by its kind without trying to read
    // it.
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
    // Three hundred digits fit no integer type, so this tests overflow in the conversion as well
    // as the range check.
    const std::string huge(300, '9');
    // The line is kept without the program name and the line end, which the loop below adds.
    struct Case {
        std::vector<std::string> args;
        std::string line;
    };
    // Many values sit just past an edge: side 63 with a minimum of 64, or seed
    // 18446744073709551616, which is 2^64 and one too many for 64 bits. 1e400 is beyond the
    // largest double. The offsets push the dates out: 00:00 at +00:01 is 23:59 UTC of the day
    // before year 1 begins, and 23:59:59 at -00:01 is already in the year 10000.
    const Case cases[] = {
        {{"--screenshot", dir.File("a.png"), "--at-frame", huge},
         "--at-frame must be a whole number from 1 to 1000000000"},
        {{"--screenshot", dir.File("a.png"), "--at-frame", "0"},
         "--at-frame must be a whole number from 1 to 1000000000"},
        {{"--screenshot", dir.File("a.png"), "--at-frame", "1.5"},
         "--at-frame must be a whole number from 1 to 1000000000"},
        {{"--quit-after-frames", "1000000001"},
         "--quit-after-frames must be a whole number from 0 to 1000000000"},
        {{"--quit-after-frames", "-1"}, "--quit-after-frames must be a whole number from 0 to 1000000000"},
        {{"--quit-after-seconds", "nan"},
         "--quit-after-seconds must be a number of seconds from 0 to 1000000000"},
        {{"--quit-after-seconds", "inf"},
         "--quit-after-seconds must be a number of seconds from 0 to 1000000000"},
        {{"--quit-after-seconds", "1e400"},
         "--quit-after-seconds must be a number of seconds from 0 to 1000000000"},
        {{"--fixed-dt", "-inf"}, "--fixed-dt must be a number of seconds from 0.0001 to 1"},
        {{"--fixed-dt", "1e-300"}, "--fixed-dt must be a number of seconds from 0.0001 to 1"},
        {{"--fixed-dt", "NaN"}, "--fixed-dt must be a number of seconds from 0.0001 to 1"},
        {{"--seed", "-1"}, "--seed must be a whole number from 0 to 18446744073709551615"},
        {{"--seed", "18446744073709551616"}, "--seed must be a whole number from 0 to 18446744073709551615"},
        {{"--window", huge + "x100"},
         "--window must be WIDTHxHEIGHT with each side a whole number from 64 to 8192, e.g. 540x960"},
        {{"--window", "63x100"},
         "--window must be WIDTHxHEIGHT with each side a whole number from 64 to 8192, e.g. 540x960"},
        {{"--clock-start", "0001-01-01T00:00:00+00:01"},
         "--clock-start 0001-01-01T00:00:00+00:01 must be between 0001-01-01T00:00:00Z and "
         "9999-12-31T23:59:59Z"},
        {{"--clock-start", "9999-12-31T23:59:59-00:01"},
         "--clock-start 9999-12-31T23:59:59-00:01 must be between 0001-01-01T00:00:00Z and "
         "9999-12-31T23:59:59Z"},
        {{"--clock-start", "soon"},
         "--clock-start soon is not an ISO-8601 date and time such as 2026-12-26T08:00:00Z"},
        {{"--input-script", dir.Path()}, "--input-script " + dir.Path() + " is a directory"},
        {{"--input-script", dir.File("fifo")},
         "--input-script " + dir.File("fifo") + " is not a regular file"},
        {{"--input-script", dir.File("none")}, "--input-script " + dir.File("none") + " does not exist"},
        {{"--resources", dir.File("file")}, "--resources " + dir.File("file") + " is not a directory"},
        {{"--cloud-dir", dir.File("file")}, "--cloud-dir " + dir.File("file") + " is not a directory"},
        {{"--data-dir", dir.File("fifo")}, "--data-dir " + dir.File("fifo") + " is not a directory"},
        {{"--screenshot", dir.Path(), "--at-frame", "1"}, "--screenshot " + dir.Path() + " is a directory"},
        {{"--screenshot", dir.File("none/a.png"), "--at-frame", "1"},
         "--screenshot " + dir.File("none/a.png") + ": its folder " + dir.File("none") + " does not exist"},
        {{"--no-such-option"}, "The following argument was not expected: --no-such-option (see --help)"},
    };
    for (const Case& c : cases) {
        const Parsed p = Parse(c.args);
        EXPECT_EQ(p.code, 2) << c.args[0];
        // Comparing the whole of standard error also proves that nothing else, such as a usage
        // text, is printed with the line.
        EXPECT_EQ(p.errors, "quillmoor: " + c.line + "\n") << c.args[0];
    }
}

TEST(AppOptionsTest, ValuesAtTheEdgesOfTheirRangesAreTaken) {
    testsupport::TempDir dir;
    // Each range is tried at an end that still counts as inside. The window also shows that a
    // capital X separates the sides, and the cloud folder that a path which does not exist yet is
    // accepted.
    const Parsed p = Parse({"--screenshot",
                            dir.File("a.png"),
                            "--at-frame",
                            "1000000000",
                            "--screenshot",
                            dir.File("b.png"),
                            "--at-frame",
                            "1",
                            "--quit-after-frames",
                            "0",
                            "--quit-after-seconds",
                            "1e9",
                            "--fixed-dt",
                            "0.0001",
                            "--seed",
                            "18446744073709551615",
                            "--window",
                            "8192X64",
                            "--clock-start",
                            "9999-12-31T23:59:59.999Z",
                            "--cloud-dir",
                            dir.File("made/later"),
                            "--locale",
                            "xx_YY"});
    ASSERT_EQ(p.code, -1) << p.errors;
    EXPECT_EQ(p.errors, "");
    const AppOptions& o = p.options;
    ASSERT_EQ(o.screenshots.size(), 2u);
    // The screenshots keep the order of the command line and are not sorted by frame: the one for
    // frame 1000000000 stays first. Each holds the frame given right after it.
    EXPECT_EQ(o.screenshots[0].atFrame, 1'000'000'000);
    EXPECT_EQ(o.screenshots[1].atFrame, 1);
    EXPECT_EQ(o.quitAfterFrames, 0);
    EXPECT_EQ(o.quitAfterSeconds, 1e9);
    // Exact comparison works for these doubles because parsing the text and compiling the literal
    // both give the nearest double to the same number.
    EXPECT_EQ(o.fixedDt, 0.0001);
    EXPECT_EQ(o.seed, 18446744073709551615ULL);
    EXPECT_EQ(o.windowWidth, 8192);
    EXPECT_EQ(o.windowHeight, 64);
    EXPECT_EQ(o.cloudDir, dir.File("made/later")); // created when the game first uses it
    EXPECT_EQ(o.locale, "xx_YY");                  // the game, not the command line, knows its locales
}

TEST(AppOptionsTest, ClockStartMustStayInTheTickRangeInLocalTimeToo) {
    // POSIX zone strings count the offset westwards, so the -5 stands for a zone ahead of UTC. The
    // part in angle brackets is only its name.
    ScopedTimeZone zone("<+05>-5"); // five hours east of UTC
    std::string why;
    // Tick 0 is midnight UTC at the start of year 1. Local time is then 05:00 on the same day, so
    // both clocks are in range.
    EXPECT_EQ(ClockStartUtcTicks("0001-01-01T00:00:00Z", why), 0);
    EXPECT_EQ(ClockStartUtcTicks("0001-01-01T05:00:00", why), 0); // local time, five hours ahead
    // At 18:59:59 UTC the local clock shows 23:59:59, the last whole second allowed. A tick is 100
    // ns, so this lies 5 * 3600 * 10,000,000 = 180,000,000,000 ticks before the same time of day
    // in UTC.
    EXPECT_EQ(ClockStartUtcTicks("9999-12-31T18:59:59Z", why), 3'155'378'795'990'000'000);
    // The first is local time, one second before tick 0 in UTC. The second is exactly midnight of
    // the year 10000 on the local clock. The third is in range in UTC, but 04:59:59 on the next
    // day locally.
    for (const char* outside : {"0001-01-01T04:59:59", "9999-12-31T19:00:00Z", "9999-12-31T23:59:59Z"}) {
        EXPECT_EQ(ClockStartUtcTicks(outside, why), std::nullopt) << outside;
        EXPECT_EQ(why,
                  "must be between 0001-01-01T00:00:00Z and 9999-12-31T23:59:59Z, in UTC and in local time")
            << outside;
    }
}
