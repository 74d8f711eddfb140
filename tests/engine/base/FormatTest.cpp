#include <gtest/gtest.h>

#include "engine/base/Format.h"

using namespace engine;

TEST(Format, NumberedHolesAndDefaultNumberText) {
    EXPECT_EQ(Format("[A::B] {0}; secs: {1} ", "svc", 0.5), "[A::B] svc; secs: 0.5 ");
    EXPECT_EQ(Format("{1}{0}{1}", 1, "x"), "x1x");
    EXPECT_EQ(Format("{{0}} {2}", 1), "{0} {2}");
    EXPECT_EQ(ToText(3.0), "3");
    EXPECT_EQ(ToText(true), "True");
}

TEST(Format, ParsingNeverThrows) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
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
    engine::Log::RemoveListener(counter);
    EXPECT_EQ(heard, 1); // the throw cut the first message short; the second reached everyone
}
