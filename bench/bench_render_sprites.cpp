// bench_sprites N W H FRAMES WARMUP
//
// Draws N moving 32x32 sprites of one texture plus one line of text offscreen at WxH with a fixed 1/60 s
// step, and prints one line:
//   RESULT n=N w=W h=H frames=F mean_ms=.. median_ms=.. cpu_ms=.. main_cpu_ms=.. draws=..
// mean/median: wall time of a whole frame (simulation, batching, GL, and waiting for the frame to
// finish); cpu_ms: process CPU per frame (the software rasteriser's threads included); main_cpu_ms: the
// main thread's CPU per frame; draws: draw calls per frame. QM_BENCH_SCREENSHOT=file.png keeps the last
// frame.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/render/GlyphAtlasTextures.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatcher.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"

using namespace engine;

namespace {

constexpr int kSpritePixels = 32;
constexpr float kStep = 1.0f / 60.0f;
constexpr float kPixelsPerUnit = Sprite::kDefaultPixelsPerUnit;
constexpr float kMinSpeed = 40.0f; // pixels a second
constexpr float kMaxSpeed = 240.0f;
constexpr float kTextSize = 28.0f;
constexpr uint64_t kSeed = 12345;

// Adds user and system time, with seconds scaled up and microseconds scaled down so that both come
// out in milliseconds: 1 s and 250000 us make 1250 ms. The totals run from the start of the
// process or thread, so main only uses the difference of two calls with the same who.
double CpuMs(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

std::shared_ptr<Texture> MakeBallTexture(RenderBackend& backend) {
    Bitmap image(kSpritePixels, kSpritePixels, PixelFormat::RGBA8);
    const float r = kSpritePixels / 2.0f;
    for (int y = 0; y < kSpritePixels; ++y) {
        for (int x = 0; x < kSpritePixels; ++x) {
            // The half pixel measures from the pixel's centre and keeps the disc symmetrical: dx
            // is -15.5 at x = 0 and 15.5 at x = 31.
            float dx = x + 0.5f - r;
            float dy = y + 0.5f - r;
            float d = std::sqrt(dx * dx + dy * dy);
            uint8_t* p = image.PixelAt(x, y);
            p[0] = static_cast<uint8_t>(255 - y * 4);
            // At 32 pixels the largest value is 120 + 31 * 4 = 244. A texture wider than 34 pixels
            // would pass 255 and wrap in the byte.
            p[1] = static_cast<uint8_t>(120 + x * 4);
            p[2] = 200;
            // Coverage falls from full to nothing over the last pixel before the radius, which
            // gives a soft edge. At x = 0, y = 15 the distance is about 15.51, so alpha is 255 *
            // 0.49, or 125; in the corners r - d is negative and clamps to 0.
            p[3] = static_cast<uint8_t>(std::lround(255 * math::Clamp01(r - d)));
        }
    }
    return Texture::FromBitmap(backend, image);
}

struct Ball {
    Vec2 position; // pixels from the screen centre
    Vec2 velocity;
    Color color;
};

// The exit status 2 tells bad arguments apart from the 1 that main returns when the GL context or
// the materials fail.
int Usage() {
    std::fprintf(stderr, "usage: bench_sprites N W H FRAMES WARMUP\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        return Usage();
    }
    int n = 0, w = 0, h = 0, frames = 0, warmup = 0;
    // frames must be at least 1 because the averages divide by it and the median indexes the list
    // of times. n = 0 and warmup = 0 are accepted: the first leaves just the text to draw, the
    // second measures from the first frame.
    if (!ParseInt(argv[1], n) || !ParseInt(argv[2], w) || !ParseInt(argv[3], h) ||
        !ParseInt(argv[4], frames) || !ParseInt(argv[5], warmup) || n < 0 || w <= 0 || h <= 0 ||
        frames <= 0 || warmup < 0) {
        return Usage();
    }
    Log::SetMinimumType(LogType::Warning);

    GraphicsOptions options;
    options.headless = true;
    options.width = w;
    options.height = h;
    options.vsync = false;
    std::string error;
    auto context = GraphicsContext::Create(options, &error);
    if (!context) {
        std::fprintf(stderr, "no GL context: %s\n", error.c_str());
        return 1;
    }
    // What is built on the backend below is held in locals declared after the context, so it is
    // destroyed before the context is. Keep that order when adding more.
    RenderBackend& backend = context->Backend();
    MaterialLibrary library(backend, QM_BENCH_RESOURCE_DIR);
    if (!library.LoadAll()) {
        std::fprintf(stderr, "materials: %s\n", library.Errors().front().c_str());
        return 1;
    }
    auto spriteMaterial = library.Get(MaterialLibrary::kDefaultSprite);
    auto textMaterial = library.Get(MaterialLibrary::kTextDefault);
    auto texture = MakeBallTexture(backend);
    Sprite sprite(texture, {0, 0, kSpritePixels, kSpritePixels}, {0.5f, 0.5f}, kPixelsPerUnit);

    auto font = Font::LoadDefault(std::string(QM_BENCH_RESOURCE_DIR) + "/fonts");
    GlyphAtlas atlas;
    GlyphAtlasTextures atlasTextures(backend);

    // The fixed seed gives runs with the same arguments the same balls. The order of the Range
    // calls is part of this: one more call in the loop shifts every value drawn after it.
    Random::Seed(kSeed);
    // Half a sprite is taken off each side, so a ball at the limit still lies wholly on the
    // screen. With w = 640 the centre moves between -304 and 304.
    const Vec2 half{w / 2.0f - kSpritePixels / 2.0f, h / 2.0f - kSpritePixels / 2.0f};
    std::vector<Ball> balls(static_cast<size_t>(n));
    for (Ball& b : balls) {
        b.position = {Random::Range(-half.x, half.x), Random::Range(-half.y, half.y)};
        float angle = Random::Range(0.0f, 2 * kPi);
        float speed = Random::Range(kMinSpeed, kMaxSpeed);
        b.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        b.color = {Random::Range(0.6f, 1.0f), Random::Range(0.6f, 1.0f), Random::Range(0.6f, 1.0f), 1};
    }

    CameraView camera;
    // Half the screen height in world units, which makes one pixel of the ball coordinates one
    // pixel of the target. If a unit were 100 pixels, h = 720 would give 3.6.
    camera.orthographicSize = h / 2.0f / kPixelsPerUnit;
    camera.backgroundColor = {0.1f, 0.1f, 0.12f, 1};
    SpriteBatcher batcher(backend);
    const uint64_t spriteKey = SpriteBatcher::SortKey(0, 0);
    const uint64_t textKey = SpriteBatcher::SortKey(1, 0);

    std::vector<double> frameMs;
    frameMs.reserve(static_cast<size_t>(frames));
    double drawsTotal = 0;
    double cpuStart = 0, mainCpuStart = 0;
    for (int frame = 0; frame < warmup + frames; ++frame) {
        // Taken before the first measured frame does any work, so that frame counts in full. With
        // warmup = 10 and frames = 100, frames 0 to 9 are dropped and 10 to 109 are recorded.
        if (frame == warmup) {
            cpuStart = CpuMs(RUSAGE_SELF);
            mainCpuStart = CpuMs(RUSAGE_THREAD);
        }
        const auto start = std::chrono::steady_clock::now();
        for (Ball& b : balls) {
            // The step does not follow the clock, so a slow machine simulates the same motion as a
            // fast one and draws the same frames.
            b.position += b.velocity * kStep;
            // The clamp goes with the flip: a ball left outside could be flipped again on the next
            // frame and stick to the edge. With half.x = 304, a ball reaching 306 at 120 pixels a
            // second is put back to 304 and is at 302 one frame later.
            if (std::fabs(b.position.x) > half.x) {
                b.velocity.x = -b.velocity.x;
                b.position.x = std::clamp(b.position.x, -half.x, half.x);
            }
            if (std::fabs(b.position.y) > half.y) {
                b.velocity.y = -b.velocity.y;
                b.position.y = std::clamp(b.position.y, -half.y, half.y);
            }
        }
        batcher.BeginFrame();
        batcher.BeginCamera(camera, {});
        for (const Ball& b : balls) {
            batcher.DrawSprite(
                sprite, Mat4::Translate({b.position.x / kPixelsPerUnit, b.position.y / kPixelsPerUnit, 0}),
                b.color, *spriteMaterial, spriteKey);
        }
        // Without a font the run goes on and measures the sprites alone.
        if (font) {
            TextSettings text;
            // The frame number changes the string every frame, so a layout kept from the last
            // frame would not do.
            text.text = Format("{0} sprites, frame {1}", n, frame);
            text.font = font.get();
            text.atlas = &atlas;
            text.fontSize = kTextSize;
            TextLayout layout = Layout(text);
            // The layout may have put new glyphs into the atlas, so the textures are brought up to
            // date after it and before the quads below ask for their pages.
            atlasTextures.Sync(atlas);
            // The box's lower-left corner at the screen's upper-left, in pixels from the centre.
            const Vec2 origin{-w / 2.0f + 8, h / 2.0f - 8 - layout.bounds.height};
            for (const GlyphQuad& q : layout.quads) {
                const Rect r{(origin.x + q.rect.x) / kPixelsPerUnit, (origin.y + q.rect.y) / kPixelsPerUnit,
                             q.rect.width / kPixelsPerUnit, q.rect.height / kPixelsPerUnit};
                const Vec2 corners[4] = {{r.x, r.y}, {r.XMax(), r.y}, {r.XMax(), r.YMax()}, {r.x, r.YMax()}};
                batcher.DrawQuad(atlasTextures.PageTexture(q.page), corners,
                                 GlyphAtlasTextures::ToTextureUv(q.uv), q.color, *textMaterial, textKey);
            }
        }
        batcher.EndPass();
        context->Present();
        // Without this wait the time would cover little more than handing the commands over, as GL
        // may still be drawing them.
        backend.Finish();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (frame >= warmup) {
            frameMs.push_back(ms);
            drawsTotal += batcher.FrameStats().drawCalls;
        }
    }
    // The CPU time of all threads adds up here, so with a software rasteriser this can be higher
    // than the mean wall time.
    const double cpu = (CpuMs(RUSAGE_SELF) - cpuStart) / frames;
    if (const char* shot = std::getenv("QM_BENCH_SCREENSHOT")) { // to look at what was measured
        Screenshot::WritePng(backend, {}, shot);
    }
    const double mainCpu = (CpuMs(RUSAGE_THREAD) - mainCpuStart) / frames;
    double mean = 0;
    for (double ms : frameMs) {
        mean += ms;
    }
    mean /= frames;
    std::vector<double> sorted = frameMs;
    std::sort(sorted.begin(), sorted.end());
    // An odd count has a middle element, an even one takes the mean of the two around the middle:
    // 5 frames use sorted[2], 4 frames use sorted[1] and sorted[2].
    const double median = frames % 2 ? sorted[frames / 2] : (sorted[frames / 2 - 1] + sorted[frames / 2]) / 2;
    std::printf("RESULT n=%d w=%d h=%d frames=%d mean_ms=%.3f median_ms=%.3f cpu_ms=%.3f main_cpu_ms=%.3f "
                "draws=%.1f\n",
                n, w, h, frames, mean, median, cpu, mainCpu, drawsTotal / frames);
    return 0;
}
