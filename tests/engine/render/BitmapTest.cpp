/*
 * Checks bitmaps without any graphics context: a PNG round trip through a file, errors for input
 * that cannot be decoded, and the grey-to-RGBA and flip operations. Pixels are compared as whole
 * byte vectors, so a change in channel order, row order or value fails the test.
 */
#include <gtest/gtest.h>

#include <thread>

#include "TestFiles.h"
#include "engine/render/Bitmap.h"

using namespace engine;

TEST(Bitmap, PngWrittenAndDecodedOnAWorkerThreadKeepsEveryPixel) {
    Bitmap picture(3, 2, PixelFormat::RGBA8);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            uint8_t* p = picture.PixelAt(x, y);
            // Red tells the columns apart (0, 100, 200), green the rows (0, 200), and alpha falls
            // from 255 to 155. Swapped axes or channels, or colours multiplied by alpha, would
            // therefore change the bytes.
            p[0] = static_cast<uint8_t>(x * 100);
            p[1] = static_cast<uint8_t>(y * 200);
            p[2] = 7;
            p[3] = static_cast<uint8_t>(255 - x * 50);
        }
    }
    testsupport::TempDir dir;
    const std::string path = dir.File("picture.png");
    std::string error;
    ASSERT_TRUE(picture.SavePng(path, &error)) << error;

    std::optional<Bitmap> decoded;
    std::thread worker([&] { decoded = Bitmap::DecodeFile(path, &error); }); // no GL needed
    // The thread writes decoded and error by reference, so it must be joined before either is
    // read.
    worker.join();
    ASSERT_TRUE(decoded.has_value()) << error;
    EXPECT_EQ(decoded->Width(), 3);
    EXPECT_EQ(decoded->Height(), 2);
    EXPECT_EQ(decoded->Format(), PixelFormat::RGBA8);
    EXPECT_EQ(decoded->Pixels(), picture.Pixels());
}

TEST(Bitmap, UnreadableInputReportsWhy) {
    std::string error;
    EXPECT_FALSE(Bitmap::DecodeFile("/nonexistent/picture.png", &error).has_value());
    EXPECT_FALSE(error.empty());
    const uint8_t garbage[] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Cleared so that the message from the missing file cannot satisfy the next check.
    error.clear();
    EXPECT_FALSE(Bitmap::DecodeMemory(garbage, &error).has_value());
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Bitmap().SavePng("/tmp/never.png", &error));
}

TEST(Bitmap, GreyBitmapBecomesOpaqueGreyRgba) {
    Bitmap grey(2, 1, PixelFormat::R8, {10, 200});
    Bitmap rgba = grey.ToRgba();
    EXPECT_EQ(rgba.Pixels(), (std::vector<uint8_t>{10, 10, 10, 255, 200, 200, 200, 255}));
    // With one pixel a row, flipping in place simply reverses the bytes.
    Bitmap tall(1, 3, PixelFormat::R8, {1, 2, 3});
    tall.FlipVertically();
    EXPECT_EQ(tall.Pixels(), (std::vector<uint8_t>{3, 2, 1}));
}
