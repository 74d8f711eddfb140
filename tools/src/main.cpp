// levelgen: draws every level's picture from its seed and writes the packaged first levels, the
// content-server tree and the level catalogue documents.
#include <CLI/CLI.hpp>
#include <atomic>
#include <cairo.h>
#include <chrono>
#include <cstdio>
#include <fontconfig/fontconfig.h>
#include <mutex>
#include <thread>

#include "levelgen/ContactSheet.h"
#include "levelgen/ContentTree.h"
#include "levelgen/CrossPromoContent.h"
#include "levelgen/DailyContent.h"
#include "levelgen/DocSheet.h"
#include "levelgen/LevelArt.h"
#include "levelgen/LevelBuilder.h"
#include "levelgen/LevelCatalog.h"
#include "levelgen/LevelInputs.h"

namespace {

using namespace levelgen;
namespace fs = std::filesystem;

// A scene of exactly this size already counts as over. Going over adds an error and makes the run
// fail, but the files are written by then.
constexpr uint64_t kSceneBudgetBytes = 1'500'000;
// Compared with the scenes and previews of the packaged levels together; manifests and catalogue
// documents are not counted.
constexpr uint64_t kPackagedBudgetBytes = 25'000'000;
constexpr unsigned kDefaultJobs = 8;

// Sums over the levels that were drawn and written without an exception. The worker threads share
// one instance and change it only under the lock in main.
struct Totals {
    uint64_t packagedBytes = 0;
    uint64_t serverBytes = 0;
    uint64_t largestScene = 0;
    std::string largestSceneName;
    int levels = 0;
};

// Changes only A to Z, so the result does not depend on the locale and the bytes of other
// characters pass through.
std::string Lower(std::string s) {
    for (char& ch : s) {
        ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
    }
    return s;
}

// Looks up a key such as "Rare:2". The result points into inputs.levels, so it is valid only while
// that list lives unchanged; it is null when the colon is missing, the type is unknown or no level
// has the number.
const LevelSpec* FindLevel(const LevelInputs& inputs, const std::string& key) {
    size_t colon = key.find(':');
    if (colon == std::string::npos) {
        return nullptr;
    }
    auto type = ContentNames::ParseType(key.substr(0, colon));
    // atoi gives 0 when no digits follow the colon, so such a key matches only a level numbered 0.
    int number = std::atoi(key.c_str() + colon + 1);
    for (const LevelSpec& l : inputs.levels) {
        if (type && l.type == *type && l.number == number) {
            return &l;
        }
    }
    return nullptr;
}

// An empty list gives no parts and a comma at the end adds none, but "a,,b" gives an empty middle
// part, which FindLevel then rejects for lack of a colon.
std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < list.size()) {
        size_t end = list.find(',', start);
        out.push_back(list.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"levelgen: draws level pictures and writes scene bundles, previews and level documents"};
    std::string inputsPath;
    std::string packagedOut;
    std::string serverOut;
    std::string docImage;
    std::string docLevels = "Regular:1,Rare:2,Fantasy:1";
    std::string only;
    std::string reviewDir;
    std::string itemsSheet;
    std::string themesSheet;
    // hardware_concurrency may return 0 when the count is unknown, hence the lower bound: 16 cores
    // give 8 jobs, 4 give 4 and an unknown count gives 1.
    unsigned jobs = std::min(kDefaultJobs, std::max(1u, std::thread::hardware_concurrency()));
    bool quiet = false;
    app.add_option("--inputs", inputsPath, "the levels inputs file (tools/levels.json)");
    app.add_option("--packaged-out", packagedOut,
                   "resources folder: packaged first levels and catalogue documents");
    app.add_option("--server-out", serverOut,
                   "content-server folder: every level below Marrowfen/StreamingAssets/...");
    app.add_option("--doc-image", docImage, "write the documentation sheet to this PNG");
    app.add_option("--doc-levels", docLevels,
                   "levels of the documentation sheet, e.g. Regular:1,Rare:2,Fantasy:1");
    app.add_option("--only", only, "only these levels, e.g. Regular:1,Vip:3 (no catalogue, no clean-up)");
    app.add_option("--review-dir", reviewDir,
                   "also write each level's picture, half found and finished, at full size");
    app.add_option("-j,--jobs", jobs, "levels drawn at the same time");
    app.add_option("--items-sheet", itemsSheet, "write every item kind in both looks to this PNG");
    app.add_option("--themes-sheet", themesSheet, "write every theme's scenery in both looks to this PNG");
    app.add_flag("-q,--quiet", quiet, "print only the summary");
    // Returns from main on a bad option or a request for help, before anything is drawn or
    // cleared.
    CLI11_PARSE(app, argc, argv);

    int status = 0;
    try {
        if (!itemsSheet.empty()) {
            ContactSheet::WriteItems(itemsSheet);
        }
        if (!themesSheet.empty()) {
            ContactSheet::WriteThemes(themesSheet);
        }
        // The two sheets above need no inputs file, so a run may end here with only those written.
        if (inputsPath.empty()) {
            cairo_debug_reset_static_data();
            FcFini();
            return 0;
        }
        auto started = std::chrono::steady_clock::now();
        LevelInputs inputs = LevelInputs::Load(inputsPath);
        // Points into inputs.levels, so inputs must stay in place and unchanged until the workers
        // are done.
        std::vector<const LevelSpec*> todo;
        if (only.empty()) {
            // Without a server tree to fill, only the packaged levels need drawing.
            for (const LevelSpec& l : inputs.levels) {
                if (!serverOut.empty() || inputs.IsPackaged(l)) {
                    todo.push_back(&l);
                }
            }
        } else {
            for (const std::string& key : Split(only)) {
                const LevelSpec* l = FindLevel(inputs, key);
                if (!l) {
                    // An unknown key stops the whole run before any level is drawn.
                    throw std::runtime_error("no level " + key);
                }
                todo.push_back(l);
            }
        }
        fs::path packagedRoot = packagedOut;
        fs::path serverRoot = serverOut;
        // A run limited by --only adds to what is already there: it clears nothing and leaves out
        // the catalogue, the daily pictures and the cross-promotion content.
        bool fresh = only.empty();
        // Clearing waits until the inputs have loaded, so an unreadable file ends the run with the
        // old output still in place. It must also be over before the workers start writing below
        // the same roots.
        if (fresh && !packagedOut.empty()) {
            ContentTree::Clear(packagedRoot, "bundles/scenes");
            ContentTree::Clear(packagedRoot, "bundles/images/previews");
            ContentTree::Clear(packagedRoot, "platforms/android/diffs");
            ContentTree::Clear(packagedRoot, "platforms/android/levelstypes");
        }
        if (fresh && !serverOut.empty()) {
            ContentTree::Clear(serverRoot, ContentTree::kServerBundles);
        }

        // One builder serves all the threads at once without a lock, so Build must not change
        // shared state unguarded.
        LevelBuilder builder(inputs.width, inputs.height);
        Totals totals;
        // Guards totals, errors and the progress lines, for the level workers and later for the
        // daily ones.
        std::mutex lock;
        std::atomic<size_t> next{0};
        // A failed level or a broken budget is noted here and the run goes on; a single entry is
        // enough for exit status 1 at the end.
        std::vector<std::string> errors;
        auto worker = [&] {
            // Each increment hands out an index once, so no level is drawn twice and a slow one
            // does not hold up the other threads. With 3 levels and 8 threads, threads that get an
            // index of 3 or more simply finish.
            for (size_t i = next++; i < todo.size(); i = next++) {
                const LevelSpec& levelInput = *todo[i];
                // Has to be inside the thread: an exception leaving its function would end the
                // whole program. Caught here, it costs one level and the thread takes the next.
                try {
                    auto begin = std::chrono::steady_clock::now();
                    LevelArt art = LevelArt::Create(levelInput, inputs.width, inputs.height);
                    BuiltLevel built = builder.Build(levelInput, art);
                    built.seconds =
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
                    if (!reviewDir.empty()) {
                        // Several threads may get here together; a folder that already exists is
                        // not an error.
                        fs::create_directories(reviewDir);
                        // Integer division rounds down, so 7 items give a picture with 3.
                        DocSheet::WritePicture(reviewDir + "/" + built.sceneName + "_half.png", art, false,
                                               static_cast<int>(art.Items().size()) / 2);
                        DocSheet::WritePicture(reviewDir + "/" + built.sceneName + "_finished.png", art, true,
                                               static_cast<int>(art.Items().size()));
                    }
                    uint64_t sizes[3] = {built.scene.bytes.size(), built.previewActive.bytes.size(),
                                         built.previewHidden.bytes.size()};
                    // Needs both an output folder and a packaged level, so with only a server
                    // folder nothing is counted as packaged.
                    bool packaged = !packagedOut.empty() && inputs.IsPackaged(levelInput);
                    fs::path packagedBundles = packagedRoot / "bundles";
                    fs::path serverBundles = serverRoot / std::string(ContentTree::kServerBundles);
                    for (const ContentFile* f : {&built.scene, &built.previewActive, &built.previewHidden}) {
                        if (!serverOut.empty()) {
                            ContentTree::WriteWithManifest(serverBundles, f->path, f->bytes);
                        }
                        if (packaged) {
                            // The game opens packaged scenes by their lower-case path.
                            std::string path = f == &built.scene ? Lower(f->path) : f->path;
                            ContentTree::WriteWithManifest(packagedBundles, path, f->bytes);
                        }
                    }
                    // Taken only after the drawing and file writing, so threads wait for each
                    // other just for the sums and the printed line.
                    std::lock_guard<std::mutex> guard(lock);
                    totals.levels++;
                    uint64_t all = sizes[0] + sizes[1] + sizes[2];
                    totals.serverBytes += serverOut.empty() ? 0 : all;
                    totals.packagedBytes += packaged ? all : 0;
                    // Of equally large scenes the first to finish keeps its name, which can differ
                    // between runs with several threads.
                    if (sizes[0] > totals.largestScene) {
                        totals.largestScene = sizes[0];
                        totals.largestSceneName = built.sceneName;
                    }
                    if (sizes[0] >= kSceneBudgetBytes) {
                        errors.push_back(built.sceneName + " is over the scene budget");
                    }
                    if (!quiet) {
                        std::printf("%-8s %2d  %-18s %-10s %2d items  scene %5.0f KiB  previews %4.0f + "
                                    "%4.0f KiB  %.2f s%s\n",
                                    ContentNames::TypeName(levelInput.type).c_str(), levelInput.number,
                                    built.sceneName.c_str(), levelInput.theme.c_str(), levelInput.items,
                                    sizes[0] / 1024.0, sizes[1] / 1024.0, sizes[2] / 1024.0, built.seconds,
                                    packaged ? "  packaged" : "");
                        // Shows each line at once even when the output goes to a pipe or a file.
                        std::fflush(stdout);
                    }
                } catch (const std::exception& e) {
                    std::lock_guard<std::mutex> guard(lock);
                    errors.push_back(e.what());
                }
            }
        };
        std::vector<std::thread> threads;
        // With --jobs 0 no thread would start and nothing would be drawn, so at least one is made.
        for (unsigned t = 0; t < std::max(1u, jobs); ++t) {
            threads.emplace_back(worker);
        }
        // From here on the totals and errors can be read without the lock, as no other thread is
        // running.
        for (std::thread& t : threads) {
            t.join();
        }

        if (fresh && !packagedOut.empty()) {
            // The documents are made from the inputs and not from the drawn levels, so they are
            // written even if some levels failed.
            for (const TextFile& doc : LevelCatalog::Documents(inputs)) {
                ContentTree::WriteFile(packagedRoot, doc.path,
                                       std::vector<uint8_t>(doc.text.begin(), doc.text.end()));
            }
            CrossPromoContent::Write(packagedRoot);
            if (totals.packagedBytes >= kPackagedBudgetBytes) {
                errors.push_back("the packaged levels are over their budget");
            }
        }
        if (fresh && !serverOut.empty()) {
            // The daily pictures: drawn like levels, then written wherever the daily documents point.
            const std::vector<LevelSpec> pool = DailyContent::Pool();
            // Sized in advance so that each thread fills only its own slots, which needs no lock
            // and keeps dailies[i] matched to pool[i].
            std::vector<BuiltLevel> dailies(pool.size());
            std::atomic<size_t> nextDaily{0};
            auto drawDaily = [&] {
                for (size_t i = nextDaily++; i < pool.size(); i = nextDaily++) {
                    try {
                        dailies[i] = builder.Build(pool[i]);
                    } catch (const std::exception& e) {
                        // Only the error list is shared here; the failed picture leaves its slot
                        // as it was created.
                        std::lock_guard<std::mutex> guard(lock);
                        errors.push_back(std::string("daily picture: ") + e.what());
                    }
                }
            };
            std::vector<std::thread> dailyThreads;
            for (unsigned t = 0; t < std::max(1u, jobs); ++t) {
                dailyThreads.emplace_back(drawDaily);
            }
            for (std::thread& t : dailyThreads) {
                t.join();
            }
            // Any error so far, also one from the levels or the packaged budget, keeps the daily
            // content from being written. This way no unfilled slot reaches Write.
            if (errors.empty()) {
                DailyContent::Write(serverRoot / std::string(ContentTree::kServerBundles), dailies);
                if (!quiet) {
                    std::printf("daily    %zu pictures, %d months from %d\n", dailies.size(),
                                DailyContent::kMonths, DailyContent::kFirstYear);
                }
            }
            ContentTree::LinkNewBundles(serverRoot);
            CrossPromoContent::Write(serverRoot / std::string(ContentTree::kServerStreamingAssets));
            if (!quiet) {
                std::printf("crosspromo %zu games\n", CrossPromoContent::Games().size());
            }
        }
        if (!docImage.empty()) {
            std::vector<LevelArt> arts;
            std::vector<std::string> captions;
            // The workers did not keep their pictures, so these levels are drawn again, one after
            // another on the main thread.
            for (const std::string& key : Split(docLevels)) {
                const LevelSpec* l = FindLevel(inputs, key);
                if (!l) {
                    throw std::runtime_error("no level " + key);
                }
                arts.push_back(LevelArt::Create(*l, inputs.width, inputs.height));
                captions.push_back(ContentNames::TypeName(l->type) + " " + std::to_string(l->number) + " - " +
                                   l->theme + ", " + std::to_string(l->items) + " items");
            }
            // Filled only when arts is complete, because a growing vector moves its elements and
            // would leave earlier pointers dangling.
            std::vector<const LevelArt*> pointers;
            for (const LevelArt& a : arts) {
                pointers.push_back(&a);
            }
            DocSheet::Write(docImage, pointers, captions);
        }
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // MB here means 1,000,000 bytes, while KiB means 1024.
        std::printf("levelgen: %d levels in %.1f s with %u jobs; packaged %.2f MB, server %.2f MB, largest "
                    "scene %s %.0f KiB\n",
                    totals.levels, seconds, jobs, totals.packagedBytes / 1e6, totals.serverBytes / 1e6,
                    totals.largestSceneName.c_str(), totals.largestScene / 1024.0);
        for (const std::string& e : errors) {
            std::fprintf(stderr, "levelgen: error: %s\n", e.c_str());
        }
        status = errors.empty() ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "levelgen: error: %s\n", e.what());
        status = 1;
    }
    // Cairo's cached fonts hold fontconfig objects, so cairo has to let go before FcFini. This
    // also needs the drawing objects of the try block to be gone, which is why it stands outside;
    // the early return above keeps the same order.
    cairo_debug_reset_static_data();
    FcFini();
    return status;
}
