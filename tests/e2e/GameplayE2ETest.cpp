// A packaged level played in the real binary, headless at 1080 x 1920, through the gameplay test driver
// (--demo gameplay:<scene>) and an input script that drags every item from the strip onto its place: a first
// run reads the layout the driver logs, a second plays it. Screenshots: the sketch alone, half the items
// found, and the finish animation after the last one. Set QM_TEST_IMAGE_DIR to keep them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "GameProcess.h"
#include "engine/render/Bitmap.h"

using e2e::RunGame;
using engine::Bitmap;

namespace {

constexpr double kTimeLimitSeconds = 280;
constexpr int kDragSpacing = 100;       // frames from one drag to the next: the find animation takes 75
constexpr int kStripBarTop = 1490 - 40; // screen rows from the top: the strip's bar and its shadow

// What the first run tells about the level, in screen pixels. The second run's script and the
// image checks are both computed from it, so it holds only while both runs lay the level out
// alike.
struct Layout {
    int left = 0, top = 0, right = 0, bottom = 0; // the picture's rectangle (rows from the top)
    std::vector<std::string> order;               // the strip, slot 0 first
    int slotX = 0, slotY = 0;
    // For each item name, the point where the finger lets go.
    std::map<std::string, std::pair<int, int>> finger;
    // The frame number from the driver's ready line; -1 until one is seen, which ParseLayout
    // refuses.
    long long ready = -1;
};

// Keeps only the driver's lines and cuts off everything up to and including the tag, so callers
// can match a message from its first character whatever the log puts before it.
std::vector<std::string> DriverLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    const std::string tag = "[GameplayTestDriver] ";
    for (std::string line; std::getline(in, line);) {
        if (const size_t at = line.find(tag); at != std::string::npos) {
            lines.push_back(line.substr(at + tag.size()));
        }
    }
    return lines;
}

// Reads the layout line by line, the first word choosing the kind; other kinds are ignored. In an
// item line the name is followed by a word, two numbers, a word and two numbers, and only the last
// pair is kept, as the finger point.
std::optional<Layout> ParseLayout(const std::string& output) {
    Layout layout;
    for (const std::string& line : DriverLines(output)) {
        std::istringstream in(line);
        std::string word;
        in >> word;
        if (word == "frame") {
            in >> layout.left >> layout.top >> layout.right >> layout.bottom;
        } else if (word == "strip") {
            for (std::string name; in >> name;) {
                layout.order.push_back(name);
            }
        } else if (word == "slot0") {
            in >> layout.slotX >> layout.slotY;
        } else if (word == "item") {
            std::string name, targetWord, fingerWord;
            int tx = 0, ty = 0, fx = 0, fy = 0;
            in >> name >> targetWord >> tx >> ty >> fingerWord >> fx >> fy;
            layout.finger[name] = {fx, fy};
        } else if (word == "ready") {
            std::string at, frameWord;
            in >> at >> frameWord >> layout.ready;
        }
    }
    // A layout without the ready line is refused, and so is one whose items don't match the strip
    // in number. The map holds a name once, so a name repeated in the strip makes the counts
    // differ too.
    if (layout.ready < 0 || layout.order.empty() || layout.finger.size() != layout.order.size()) {
        return std::nullopt;
    }
    return layout;
}

// Press on slot 0, rise 30 px over 3 frames (the lift), glide to the finger point, rest, let go.
void AppendDrag(std::ostringstream& script, long long at, const Layout& l, const std::string& name) {
    // Throws when the strip names an item that had no item line, since ParseLayout compares only
    // the counts.
    const auto [fx, fy] = l.finger.at(name);
    script << "f" << at << " down " << l.slotX << " " << l.slotY << "\n";
    for (int i = 1; i <= 3; ++i) {
        script << "f" << at + i << " move " << l.slotX << " " << l.slotY - 10 * i << "\n";
    }
    const int glide = 25;
    // The glide starts where the lift ended, 30 px above the slot.
    const float lx = static_cast<float>(l.slotX), ly = static_cast<float>(l.slotY - 30);
    for (int i = 1; i <= glide; ++i) {
        // Runs from 1/25 to 1, so the last move lands on the finger point itself. For a drag at
        // frame 1000 the press is at 1000, the lift at 1001 to 1003, the glide at 1004 to 1028 and
        // the release at 1043.
        const float k = static_cast<float>(i) / glide;
        script << "f" << at + 3 + i << " move " << lx + (fx - lx) * k << " " << ly + (fy - ly) * k << "\n";
    }
    script << "f" << at + 3 + glide + 15 << " up " << fx << " " << fy << "\n";
}

// The number after the last space of the first line that starts with the prefix, or -1 when no
// line does. The driver's messages looked up here therefore have to end in their frame number.
long long FrameOf(const std::vector<std::string>& lines, const std::string& prefix) {
    for (const std::string& line : lines) {
        if (line.rfind(prefix, 0) == 0) {
            const size_t at = line.rfind(' ');
            return std::atoll(line.c_str() + at + 1);
        }
    }
    return -1;
}

Bitmap Decode(const std::string& file) {
    std::string error;
    std::optional<Bitmap> image = Bitmap::DecodeFile(file, &error);
    EXPECT_TRUE(image.has_value()) << file << ": " << error;
    // The failed expectation above does not stop the test, so a file that can't be decoded comes
    // back as an empty bitmap.
    return image ? std::move(*image) : Bitmap();
}

void Keep(const std::string& file, const std::string& name) {
    if (const char* dir = std::getenv("QM_TEST_IMAGE_DIR")) {
        // Overwrites, so a repeated run replaces the pictures of the one before.
        std::filesystem::copy_file(file, std::filesystem::path(dir) / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

// Packs a pixel as red, green, blue from the high byte down: 1, 2, 3 becomes 0x010203. A fourth
// channel is left out of the comparison.
uint32_t Rgb(const Bitmap& image, int x, int y) {
    const uint8_t* p = image.PixelAt(x, y);
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}

// Pixels above the strip's bar and away from the frame (and its shadow) that differ from the background.
int OutsideTheFrame(const Bitmap& image, const Layout& l) {
    // The pixel near the top left corner stands for the whole background, so the colour has to be
    // uniform around the frame. The comparison is exact, with no tolerance.
    const uint32_t background = Rgb(image, 5, 5);
    int differing = 0;
    for (int y = 0; y < kStripBarTop; y += 2) {
        for (int x = 0; x < image.Width(); x += 2) {
            // The 40 px margin on each side leaves the frame's border and shadow out of the count.
            const bool nearFrame = x > l.left - 40 && x < l.right + 40 && y > l.top - 40 && y < l.bottom + 40;
            if (!nearFrame && Rgb(image, x, y) != background) {
                ++differing;
            }
        }
    }
    return differing;
}

// The share of the picture's pixels in strong colour (channels spread by more than 48 of 255): the pencil
// sketch on warm paper has next to none.
double ColouredShare(const Bitmap& image, const Layout& l) {
    int coloured = 0, n = 0;
    // Stays 30 px inside the rectangle so the frame's edge does not count as picture, and samples
    // every third row and column.
    for (int y = l.top + 30; y < l.bottom - 30; y += 3) {
        for (int x = l.left + 30; x < l.right - 30; x += 3) {
            const uint8_t* p = image.PixelAt(x, y);
            // The spread is the largest channel minus the smallest: 200, 150, 140 gives 60 and
            // counts as coloured, while 200, 180, 160 gives 40 and does not.
            coloured += std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 48 ? 1 : 0;
            ++n;
        }
    }
    // A rectangle too small to leave a sample gives 0 instead of a division by zero.
    return n ? static_cast<double>(coloured) / n : 0;
}

// Compares two screenshots at the same points, every second row and column, so the result is about
// a quarter of the changed pixels. Both images must cover the rectangle.
int ChangedInside(const Bitmap& a, const Bitmap& b, const Layout& l) {
    int changed = 0;
    for (int y = l.top; y < l.bottom; y += 2) {
        for (int x = l.left; x < l.right; x += 2) {
            changed += Rgb(a, x, y) != Rgb(b, x, y) ? 1 : 0;
        }
    }
    return changed;
}

class GameplayE2E : public ::testing::TestWithParam<const char*> {};

// Plays the level twice on separate data folders. The first run only logs the layout; from it come
// the input script and the frames of the three screenshots for the second run. That works because
// both runs share the seed, the window size and the fixed time step, so frame numbers from the
// first stay valid in the second.
TEST_P(GameplayE2E, EveryItemDraggedOntoItsPlaceFinishesTheLevel) {
    const std::string scene = GetParam();
    testsupport::TempDir data;
    const std::vector<std::string> common{"--headless", "--demo",   "gameplay:" + scene,
                                          "--fixed-dt", "0.016666", "--window",
                                          "1080x1920",  "--seed",   "7"};
    std::vector<std::string> args = common;
    for (const char* a : {"--data-dir", "", "--quit-after-frames", "400"}) {
        args.emplace_back(a);
    }
    // Third from the end is the value that belongs to --data-dir; the two after it are the frame
    // limit and its number.
    args[args.size() - 3] = data.File("layout");
    const auto first = RunGame(args, kTimeLimitSeconds);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::optional<Layout> layout = ParseLayout(first.output);
    ASSERT_TRUE(layout.has_value()) << first.output;
    const Layout& l = *layout;
    // The picture should take up most of the 1080 px window, which also shows that the frame line
    // was read.
    EXPECT_GT(l.right - l.left, 900);

    // Leaves room for the sketch screenshot at ready + 5, before the first press.
    const long long start = l.ready + 10;
    const size_t count = l.order.size(), half = count / 2;
    std::ostringstream script;
    for (size_t i = 0; i < count; ++i) {
        AppendDrag(script, start + static_cast<long long>(i) * kDragSpacing, l, l.order[i]);
    }
    data.Write("drags.txt", script.str());
    const long long sketchShot = l.ready + 5;
    // Two frames before the first drag of the second half. With ready at 100 and 10 items, start
    // is 110, half is 5, the drag with index 5 begins at 610 and the shot is taken at 608.
    const long long halfShot = start + static_cast<long long>(half) * kDragSpacing - 2;
    const long long lastDrag = start + static_cast<long long>(count - 1) * kDragSpacing;
    // With the same numbers the last drag begins at 1010 and the shot is at 1280, late enough for
    // the last find animation to end and the finish animation to be under way.
    const long long finishShot = lastDrag + 270;
    // Starts again from the common options, so the first run's frame limit and data folder are not
    // carried over.
    args = common;
    const std::string shots[] = {data.File("sketch.png"), data.File("half.png"), data.File("finish.png")};
    for (const std::string& a :
         {std::string("--data-dir"), data.File("play"), std::string("--input-script"), data.File("drags.txt"),
          std::string("--screenshot"), shots[0], std::string("--at-frame"), std::to_string(sketchShot),
          std::string("--screenshot"), shots[1], std::string("--at-frame"), std::to_string(halfShot),
          std::string("--screenshot"), shots[2], std::string("--at-frame"), std::to_string(finishShot),
          std::string("--quit-after-frames"), std::to_string(finishShot + 1)}) {
        args.push_back(a);
    }
    const auto second = RunGame(args, kTimeLimitSeconds);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const std::vector<std::string> lines = DriverLines(second.output);

    // Every item found, in the strip's order, each during its own drag.
    long long lastFound = -1;
    for (size_t i = 0; i < count; ++i) {
        const std::string found =
            "found " + l.order[i] + " " + std::to_string(i + 1) + "/" + std::to_string(count);
        const long long at = FrameOf(lines, found);
        ASSERT_GE(at, 0) << found << "\n" << second.output;
        const long long dragAt = start + static_cast<long long>(i) * kDragSpacing;
        EXPECT_GT(at, dragAt);
        // The release comes 43 frames after the press, so the match has to be logged by the frame
        // after it at the latest. This also keeps a match from being credited to the next drag.
        EXPECT_LT(at, dragAt + 45);
        lastFound = at;
    }
    const long long complete = FrameOf(lines, "level complete");
    const long long finishing = FrameOf(lines, "finish animation playing");
    ASSERT_GT(complete, 0) << second.output;
    EXPECT_GE(complete - lastFound, 75) << "after the last find animation, never in the frame of the match";
    ASSERT_GT(finishing, complete);
    // Otherwise the third screenshot would be taken before the finish animation had begun.
    EXPECT_LT(finishing, finishShot);

    const Bitmap sketch = Decode(shots[0]), halfFound = Decode(shots[1]), finish = Decode(shots[2]);
    Keep(shots[0], "e2e_gameplay_" + scene + "_sketch.png");
    Keep(shots[1], "e2e_gameplay_" + scene + "_half.png");
    Keep(shots[2], "e2e_gameplay_" + scene + "_finish.png");
    ASSERT_EQ(sketch.Width(), 1080);
    ASSERT_EQ(sketch.Height(), 1920);
    for (const Bitmap* image : {&sketch, &halfFound, &finish}) {
        EXPECT_EQ(OutsideTheFrame(*image, l), 0) << "nothing of the level outside the play frame";
    }
    const double grey = ColouredShare(sketch, l), part = ColouredShare(halfFound, l),
                 full = ColouredShare(finish, l);
    EXPECT_LT(grey, 0.01) << "the sketch alone";
    EXPECT_GT(part, 0.03) << "half the items are in colour";
    EXPECT_GT(full, 0.4) << "the finished picture is in full colour";
    // Ties the two shares together on top of the fixed limits: if the half-found picture reaches
    // 0.2, the finished one has to pass 0.6.
    EXPECT_GT(full, 3 * part);
    // The half-found picture must differ from the sketch in the picture area itself, not only in
    // its share of colour.
    EXPECT_GT(ChangedInside(sketch, halfFound, l), 2000);
}

INSTANTIATE_TEST_SUITE_P(PackagedLevels, GameplayE2E, ::testing::Values("name_level_1", "name_level_3001"));

} // namespace
