/*
 * Checks the text formatting, number parsing and log delivery that other code leans on for
 * messages. Most checks are tables of input and wanted text, run in one loop with the input or the
 * differing texts printed on failure. Malformed formats and numbers must come back as plain
 * results, whereas an exception from a log listener does reach the caller.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "EngineTest.h"
#include "engine/base/Format.h"

using namespace engine;

TEST(Format, NumberedHolesAndDefaultNumberText) {
    EXPECT_EQ(Format("[A::B] {0}; secs: {1} ", "svc", 0.5), "[A::B] svc; secs: 0.5 ");
    EXPECT_EQ(Format("{1}{0}{1}", 1, "x"), "x1x");
    // Doubled braces become single ones, and a hole with no matching argument stays as written.
    EXPECT_EQ(Format("{{0}} {2}", 1), "{0} {2}");
    EXPECT_EQ(ToText(3.0), "3");
    EXPECT_EQ(ToText(true), "True");
}

TEST(Format, NumberFormatsAndAlignment) {
    struct Case {
        std::string got;
        const char* want;
    };
    // Widths in D count digits and not the sign, so -7 with D3 is "-007". F without a number gives
    // two decimals, P multiplies by 100, and # leaves out a zero that 0 would print: 0.5 gives
    // ".5" with "#.##".
    const Case cases[] = {
        {Format("{0:D2}:{1:D2}:{2:D2}", 5, 7, 123), "05:07:123"},
        {Format("{0:D3}", -7), "-007"},
        {Format("{0:d}", 42u), "42"},
        {Format("{0:F2}", 3.14159), "3.14"},
        {Format("{0:F}", 2), "2.00"},
        {Format("{0:F0}", 2.5f), "2"}, // printf rounds halves to even
        {Format("{0:N0}", 1234567), "1,234,567"},
        {Format("{0:N1}", -9876.54), "-9,876.5"},
        {Format("{0:X4}", 255), "00FF"},
        {Format("{0:x}", 255u), "ff"},
        {Format("{0:P0}", 0.45), "45 %"},
        {Format("{0:E2}", 12345.0), "1.23E+004"},
        {Format("{0:G}", 0.5), "0.5"},
        {Format("{0:00}", 7), "07"},
        {Format("{0:0.00}", 1.5), "1.50"},
        {Format("{0:#.##}", 0.5), ".5"},
        {Format("{0:#,##0}", 12345), "12,345"},
        {Format("[{0,5}] [{0,-5}]", 42), "[   42] [42   ]"},
        {Format("{0:D2} {1:D2}", "ab", true), "ab True"}, // texts and booleans ignore formats
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.want);
    }
}

TEST(Format, MalformedHolesStayAsWrittenWithOneWarningPerText) {
    testsupport::LogCapture log;
    struct Case {
        const char* format;
        const char* want;
    };
    // Every row is formatted with the arguments 1 and 2.5, so {2} is already out of range. A row
    // adds one warning however many bad holes it has, and the texts must differ from each other,
    // since a repeated one would not be counted again.
    const Case cases[] = {
        {"{0", "{0"},
        {"a {x} b {0}", "a {x} b 1"},
        {"{0} of {2}", "1 of {2}"},
        {"{-1}", "{-1}"},
        {"{0:Q}", "{0:Q}"},
        {"{1:D2}", "{1:D2}"}, // D on a fraction
        {"{0:D2x} {0}", "{0:D2x} 1"},
        {"{0,} {0:}", "{0,} 1"},
        {"}{0}{", "}1{"},
    };
    for (const Case& c : cases) {
        EXPECT_NO_THROW(EXPECT_EQ(Format(c.format, 1, 2.5), c.want) << c.format);
    }
    EXPECT_EQ(log.Count("[Format]"), static_cast<int>(std::size(cases)));
    EXPECT_TRUE(log.Contains("{0:Q}"));
    // The arguments differ from the table's row, but the format text is the same, so no new
    // warning is due.
    Format("{0:Q}", 1);
    EXPECT_EQ(log.Count("[Format]"), static_cast<int>(std::size(cases))) << "a text is reported once";
    std::string problem;
    // The hole that failed is handed back through the last parameter.
    EXPECT_EQ(FormatArgsQuiet("{0} {7}", {FormatArg::Of(1)}, &problem), "1 {7}");
    EXPECT_EQ(problem, "{7}");
}

TEST(Format, ParsingNeverThrows) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // Spaces around the number and a single sign are accepted. 99999999999 is refused because it
    // does not fit in an int, whose largest value is 2147483647.
    const Case cases[] = {{"42", true, 42},  {" 7 ", true, 7},  {"+3", true, 3},   {"-5", true, -5},
                          {"", false, 0},    {"abc", false, 0}, {"12x", false, 0}, {"99999999999", false, 0},
                          {"1.5", false, 0}, {"+-5", false, 0}, {"++5", false, 0}, {"+", false, 0}};
    for (const Case& c : cases) {
        int v = 0;
        EXPECT_EQ(ParseInt(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    int64_t big = 0;
    EXPECT_TRUE(ParseInt64("638712345678901234", big));
    EXPECT_EQ(big, 638712345678901234LL);
    float f = 0;
    EXPECT_FALSE(ParseFloat("nan", f));
    EXPECT_FALSE(ParseFloat("+-2.5", f));
    EXPECT_TRUE(ParseFloat("2.5", f));
    EXPECT_FLOAT_EQ(f, 2.5f);
}

#include "engine/base/Log.h"

// The thrower is registered before the counter, so its exception keeps "first" from reaching the
// counter.
TEST(Log, AListenerThatThrowsDoesNotSilenceLaterMessages) {
    int heard = 0;
    uint64_t thrower = engine::Log::AddListener([](std::string_view msg, std::string_view, engine::LogType) {
        if (msg == "first") {
            throw std::runtime_error("listener failed");
        }
    });
    uint64_t counter =
        engine::Log::AddListener([&heard](std::string_view, std::string_view, engine::LogType) { ++heard; });
    EXPECT_THROW(engine::Log::Info("first"), std::runtime_error);
    engine::Log::Info("second");
    engine::Log::RemoveListener(thrower);
    // The counter holds a reference to the local heard, so it must be gone before the test
    // returns.
    engine::Log::RemoveListener(counter);
    EXPECT_EQ(heard, 1); // the throw cut the first message short; the second reached everyone
}
