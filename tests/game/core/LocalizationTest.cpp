/*
 * Follows a locale from the environment or the --locale override to the chosen language entry, its
 * text file and the texts looked up there, and also checks right-to-left layout and number
 * formats. One fixture reads the shipped table and texts, the other writes small ones of its own.
 * The managers keep static state, so a LocaleScope sets the environment and resets them before the
 * first query, then undoes both at its end. Own resources must be written before that first query,
 * because the texts are loaded then.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "EngineTest.h"
#include "core/loca/CultureFormats.h"
#include "core/loca/ILocaTextElement.h"
#include "core/loca/LocaHelper.h"
#include "core/loca/LocaleIDsManager.h"
#include "core/loca/LocalizationManager.h"
#include "engine/io/Resources.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"

namespace {

using LangData = LocaleIDsManager::LangIds::LangData;

// Sets or clears one environment variable for the life of the object.
class ScopedEnv {
public:
    // The old value is copied, because the pointer from getenv may no longer be valid after
    // setenv. A null `value` removes the variable. The name is kept as a bare pointer, so it has
    // to outlive the object, as a string literal does.
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (m_old) {
            ::setenv(m_name, m_old->c_str(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }

private:
    const char* m_name;
    // Empty if the variable was not set before; the destructor then removes it again instead of
    // leaving it set to an empty value.
    std::optional<std::string> m_old;
};

// The locale of one test: the environment and the command line's override, with fresh managers.
struct LocaleScope {
    // The three variables are members, so they are in place before this body resets the managers.
    // At the end the order is reversed: the destructor's body clears override and managers first,
    // then the members restore the environment.
    LocaleScope(const char* lcAll, const char* lcMessages, const char* lang, std::string override = {})
        : all("LC_ALL", lcAll), messages("LC_MESSAGES", lcMessages), language("LANG", lang) {
        LocalizationManager::ResetForTests();
        LocalizationManager::SetLocaleOverride(std::move(override));
    }
    ~LocaleScope() {
        LocalizationManager::SetLocaleOverride("");
        LocalizationManager::ResetForTests();
    }
    ScopedEnv all, messages, language;
};

// Tests against the shipped table and texts.
class ShippedLocalizationTest : public ::testing::Test {
protected:
    // The base class is plain gtest, as these tests read resources but write none.
    ShippedLocalizationTest() { engine::Resources::SetRoot(QM_TEST_RESOURCE_DIR); }
};

// Tests against a table and texts of their own.
class LocalizationTest : public testsupport::EngineTest {
protected:
    // `entries` is the inside of a JSON array: objects separated by commas, without the brackets.
    // They go into the Android list, and the iOS list stays empty.
    void WriteTable(const std::string& entries) {
        WriteResource("loca/lang_ids.json", "{\"IDS_ANDROID\": [" + entries + "], \"IDS_IOS\": []}");
    }
    // Takes a vector of pairs rather than a map, so a key can be written twice and the order is
    // kept; the test of repeated keys needs both.
    void WriteTexts(const std::string& file, const std::vector<std::pair<std::string, std::string>>& pairs) {
        // Made an array explicitly, since a default json value is null and would be written as
        // such if `pairs` were empty.
        nlohmann::json keys = nlohmann::json::array();
        for (auto& [k, v] : pairs) {
            keys.push_back({{"key", k}, {"value", v}});
        }
        // nlohmann::json reads a braced list of pairs that start with a string as an object, so
        // this gives {"Keys": [...]} and not a nested array.
        WriteResource("loca/main/" + file + ".json", nlohmann::json{{"Keys", keys}}.dump(1));
    }
};

// Reads a text file without the manager, to have something independent to compare with. emplace
// keeps the first of two equal keys, the same rule the manager follows. A file that does not load
// fails the test but still returns an empty map, because ASSERT cannot be used in a function that
// returns a value.
std::map<std::string, std::string> ReadTexts(const std::string& file) {
    std::map<std::string, std::string> out;
    auto doc = engine::Resources::LoadJson("loca/main/" + file);
    EXPECT_TRUE(doc) << file;
    if (doc) {
        for (auto& e : (*doc)["Keys"]) {
            // get throws if key or value is not a string, so a malformed entry in a shipped file
            // ends the test.
            out.emplace(e["key"].get<std::string>(), e["value"].get<std::string>());
        }
    }
    return out;
}

// Both flags start false and are only ever set, so false after Apply means the call was not made.
class RecordingTextElement final : public ILocaTextElement {
public:
    void SetLocalizedText(const std::string& t) override { text = t; }
    void SetRightToLeft() override { rightToLeft = true; }
    void AlignRight() override { alignedRight = true; }
    std::string text;
    bool rightToLeft = false;
    bool alignedRight = false;
};

} // namespace

TEST_F(ShippedLocalizationTest, LocaleEnvironmentChoosesTheTextFile) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* override;
        const char* file;
    };
    // A nullptr removes the variable, which keeps the settings of the machine running the tests
    // out of the result. The order of precedence is --locale, LC_ALL, LC_MESSAGES, LANG.
    const Case cases[] = {
        {nullptr, nullptr, "pt_BR.UTF-8", "", "pt_br"},
        {nullptr, nullptr, "pt_PT.UTF-8", "", "pt_br"}, // the language entry without a region
        {nullptr, nullptr, "de_AT.UTF-8", "", "de_de"},
        {nullptr, nullptr, "ru_RU.UTF-8", "", "ru_ru"},
        {nullptr, nullptr, "es_MX.UTF-8", "", "es_es"},
        {nullptr, nullptr, "ar_EG.UTF-8", "", "ar_ar"},
        {nullptr, nullptr, "fr_FR.UTF-8", "", "fr_fr"},
        {nullptr, nullptr, "sr_RS@latin", "", "en_en"}, // no entry: the default one
        {nullptr, nullptr, "C", "", "en_en"},
        {nullptr, nullptr, nullptr, "", "en_en"},
        {"ru_RU.UTF-8", "es_ES.UTF-8", "de_DE.UTF-8", "", "ru_ru"}, // LC_ALL first
        {nullptr, "es_ES.UTF-8", "de_DE.UTF-8", "", "es_es"},       // then LC_MESSAGES
        {"ru_RU.UTF-8", nullptr, nullptr, "de_DE", "de_de"},        // --locale over all of them
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang ? c.lang : "-") + " / " + (c.lcAll ? c.lcAll : "-") + " / " +
                     c.override);
        // Built anew for each case, so the previous choice is forgotten and its environment
        // restored before the next one.
        LocaleScope scope(c.lcAll, c.lcMessages, c.lang, c.override);
        LocalizationManager::Init();
        EXPECT_EQ(LocalizationManager::SelectedLanguageFileName(), c.file);
    }
}

TEST_F(ShippedLocalizationTest, UnknownLocaleOnTheCommandLineIsWarnedAboutBeforeTheFallback) {
    struct Case {
        const char* lang;     // the environment
        const char* override; // --locale
        const char* warning;  // "" for none
        const char* file;
    };
    // An override without an entry leads to the default language, not to the device's: with de_DE
    // in the environment, xx_YY still gives en_en. A well-formed name without an entry and a
    // malformed name are reported in different words.
    const Case cases[] = {
        {"de_DE.UTF-8", "xx_YY",
         "[LocaleIDsManager::Init] no language entry for --locale 'xx_YY'; falling back "
         "to the default language (en_en)",
         "en_en"},
        {"de_DE.UTF-8", "garbage", "--locale 'garbage' is not a locale name", "en_en"},
        {"de_DE.UTF-8", "english_GB", "--locale 'english_GB' is not a locale name", "en_en"},
        {"de_DE.UTF-8", "pt_BR", "", "pt_br"},
        {"de_DE.UTF-8", "en_ZA", "", "en_en"}, // English of another region is English, no fallback
        {"xx_YY.UTF-8", "", "", "en_en"},      // the device's own locale falls back quietly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " / " + c.override);
        // Has to exist before Init, which writes both the warning and the line about the loaded
        // file.
        testsupport::LogCapture log;
        LocaleScope scope(nullptr, nullptr, c.lang, c.override);
        LocalizationManager::Init();
        EXPECT_EQ(LocalizationManager::SelectedLanguageFileName(), c.file);
        const auto lines = log.Lines();
        // Looks for the option's name rather than the expected wording, so the cases without a
        // warning fail on whatever line mentions it.
        const auto warned = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("--locale") != std::string::npos;
        });
        if (*c.warning) {
            ASSERT_NE(warned, lines.end());
            EXPECT_NE(warned->find(c.warning), std::string::npos) << *warned;
            // Before the fallback took effect: ahead of the line that reports the file loaded.
            const auto loaded = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
                return line.find("[LocalizationManager inited]") != std::string::npos;
            });
            // Both iterators point into `lines`, so the smaller one was logged earlier.
            EXPECT_LT(warned, loaded);
        } else {
            // gtest evaluates the streamed message only on failure, when `warned` points to a line
            // and can be read.
            EXPECT_EQ(warned, lines.end()) << *warned;
        }
    }
}

TEST_F(ShippedLocalizationTest, DeviceCodesComeFromTheLocale) {
    // The codeset between region and modifier is skipped: sr, RS and, from @latin, the script code
    // Latn.
    LocaleScope scope(nullptr, nullptr, "sr_RS.UTF-8@latin");
    LocalizationManager::Init();
    EXPECT_EQ(LocalizationManager::DeviceLanguageCode(), "sr");
    EXPECT_EQ(LocalizationManager::DeviceRegionCode(), "RS");
    EXPECT_EQ(LocalizationManager::DeviceScriptCode(), "Latn");
}

TEST_F(ShippedLocalizationTest, EveryFullLanguageHasEveryEnglishKeyAndGdprOnlyFilesOnlyConsentKeys) {
    const auto english = ReadTexts("en_en");
    // Guards the loops below, which would pass without checking anything if the English file came
    // back empty.
    ASSERT_GT(english.size(), 40u);
    auto table = engine::Resources::LoadJson(LocaleIDsManager::kLangIdsPath);
    ASSERT_TRUE(table);
    auto ids = LocaleIDsManager::ParseLangIds(table->dump());
    ASSERT_TRUE(ids);
    std::vector<std::string> fullLanguages;
    for (const LangData& entry : ids->IDS_ANDROID) {
        SCOPED_TRACE(entry.localization_file);
        const auto texts = ReadTexts(entry.localization_file);
        if (entry.gdpr_loca_only == 1) {
            for (auto& [key, value] : texts) {
                // Case matters in this search, although the manager finds the mark in any case: a
                // shipped consent key has to contain lower-case "gdpr".
                EXPECT_NE(key.find("gdpr"), std::string::npos) << key;
                EXPECT_FALSE(value.empty()) << key;
            }
            continue;
        }
        fullLanguages.push_back(entry.localization_file);
        for (auto& [key, value] : english) {
            auto it = texts.find(key);
            ASSERT_NE(it, texts.end()) << key;
            EXPECT_FALSE(it->second.empty()) << key;
            // A placeholder of the English text is in every translation.
            for (const char* hole : {"{0}", "{1}"}) {
                // Compares presence in both directions, so a placeholder that stands only in the
                // translation fails as well.
                EXPECT_EQ(value.find(hole) != std::string::npos, it->second.find(hole) != std::string::npos)
                    << key << " " << hole;
            }
        }
        // With each English key already found, equal sizes mean that the translation has no keys
        // of its own.
        EXPECT_EQ(texts.size(), english.size());
    }
    // The loop above checks just what the table lists; this catches a language that was removed
    // from it or reduced to consent texts.
    for (const char* required : {"en_en", "de_de", "ru_ru", "es_es", "pt_br", "ar_ar"}) {
        EXPECT_NE(std::find(fullLanguages.begin(), fullLanguages.end(), required), fullLanguages.end())
            << required;
    }
}

TEST_F(ShippedLocalizationTest, ShippedTextsOfTheCorePopups) {
    struct Case {
        const char* lang;
        const char* key;
        const char* text;
    };
    // GetLoca returns the text as stored, with {0} still in it. French is consent-only, so its two
    // rows take one text from its own file and one from English. Init is not called first; the
    // lookup loads what it needs after the reset.
    const Case cases[] = {
        {"en_US.UTF-8", "key_no_internet_panel", "No internet connection"},
        {"de_DE.UTF-8", "key_savesscreen_level", "Abgeschlossene Level: {0}"},
        {"ru_RU.UTF-8", "key_close", "Закрыть"},
        {"pt_BR.UTF-8", "key_settings_music", "Música"},
        {"fr_FR.UTF-8", "key_gdpr_accept", "Accepter"},
        {"fr_FR.UTF-8", "key_no_internet_panel", "No internet connection"}, // GDPR-only: English
        {"es_ES.UTF-8", "key_missing_everywhere", "key_not_found: key_missing_everywhere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + c.key);
        LocaleScope scope(nullptr, nullptr, c.lang);
        EXPECT_EQ(LocalizationManager::GetLoca(c.key, false), c.text);
    }
}

TEST_F(ShippedLocalizationTest, ArabicTextIsShapedRightToLeft) {
    LocaleScope scope(nullptr, nullptr, "ar_SA.UTF-8");
    const std::string text = LocalizationManager::GetLoca("key_settings_music", true);
    ASSERT_EQ(text, "الموسيقى");
    EXPECT_TRUE(LocalizationManager::IsArabicDevice());

    // `font` owns the font and the settings hold a bare pointer to it, so it has to live through
    // both layouts.
    auto font = engine::Font::LoadDefault(std::string(QM_TEST_RESOURCE_DIR) + "/fonts");
    ASSERT_TRUE(font);
    engine::TextSettings settings;
    settings.text = text;
    settings.font = font.get();
    settings.fontSize = 32;
    settings.width = 600;
    const engine::TextLayout layout = engine::Layout(settings);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_TRUE(layout.lines[0].rightToLeft);
    // Auto alignment puts a right-to-left line against the right edge.
    EXPECT_NEAR(layout.lines[0].x + layout.lines[0].width, settings.width, 1.0f);
    // Visual order runs left to right, so the first letters of the word are drawn rightmost.
    ASSERT_GE(layout.quads.size(), 6u);
    // Sorted in a copy by horizontal position. The leftmost quad must come from a later place in
    // the text than the rightmost, which is the reverse of a left-to-right word.
    std::vector<engine::GlyphQuad> quads = layout.quads;
    std::sort(quads.begin(), quads.end(),
              [](const engine::GlyphQuad& a, const engine::GlyphQuad& b) { return a.rect.x < b.rect.x; });
    EXPECT_GT(quads.front().sourceIndex, quads.back().sourceIndex);

    // Joined letters take other glyphs than the same letters standing alone: the text was shaped.
    const std::string mim = "م"; // the third letter of the word, joined on both sides in it
    // Copied so that font and size stay the same and a different glyph can come only from the
    // neighbouring letters.
    engine::TextSettings alone = settings;
    alone.text = mim;
    const engine::TextLayout isolated = engine::Layout(alone);
    ASSERT_EQ(isolated.quads.size(), 1u);
    // A byte offset, as sourceIndex is: two letters of two UTF-8 bytes each stand before this one,
    // so it is 4.
    const size_t mimOffset = text.find(mim);
    auto joined = std::find_if(layout.quads.begin(), layout.quads.end(), [&](const engine::GlyphQuad& q) {
        return q.sourceIndex == static_cast<int>(mimOffset);
    });
    ASSERT_NE(joined, layout.quads.end());
    EXPECT_NE(joined->glyphId, isolated.quads[0].glyphId);
}

TEST(LocaleTableMatching, TheMatchingOrderPicksTheFirstEntryOfTheTightestStep) {
    // Takes language, region, script, while DeviceLocaleData lists language, script, region.
    // {"pt", "", "BR"} is therefore Portuguese with region BR and no script.
    auto entry = [](const char* lang, const char* region, const char* script, const char* file, int def = 0) {
        LangData d;
        d.language_code = lang;
        d.region_code = region;
        d.script_code = script;
        d.localization_file = file;
        d.is_default = def;
        return d;
    };
    struct Case {
        const char* name;
        std::vector<LangData> entries;
        LocaleIDsManager::DeviceLocaleData device; // language, script, region
        std::optional<std::string> file;
    };
    // A tighter match wins over an earlier place in the table: for zh, Hans, CN the entry zh_any
    // comes first, but zh_hans also matches the script and is taken. Place decides only between
    // equally good entries, as with the two for es.
    const Case cases[] = {
        {"language, region and script win over the language alone",
         {entry("pt", "", "", "pt_pt"), entry("pt", "BR", "", "pt_br")},
         {"pt", "", "BR"},
         "pt_br"},
        {"without a region entry the language entry serves",
         {entry("pt", "", "", "pt_pt"), entry("en", "", "", "en_en", 1)},
         {"pt", "", "BR"},
         "pt_pt"},
        {"a script entry without region",
         {entry("zh", "", "", "zh_any"), entry("zh", "", "Hans", "zh_hans"),
          entry("zh", "TW", "Hant", "zh_tw")},
         {"zh", "Hans", "CN"},
         "zh_hans"},
        {"codes compare without regard to case",
         {entry("DE", "at", "", "de_at"), entry("de", "", "", "de_de")},
         {"de", "", "AT"},
         "de_at"},
        {"nothing matches: the default entry",
         {entry("de", "", "", "de_de"), entry("en", "", "", "en_en", 1)},
         {"xx", "", ""},
         "en_en"},
        {"the first of two equal entries",
         {entry("es", "", "", "es_first"), entry("es", "", "", "es_second")},
         {"es", "", "MX"},
         "es_first"},
        {"nothing matches and no default", {entry("de", "", "", "de_de")}, {"xx", "", ""}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto chosen = LocaleIDsManager::Choose(c.entries, c.device);
        // Asserted before the comparison, because c.file may be dereferenced only when it holds a
        // value.
        ASSERT_EQ(chosen.has_value(), c.file.has_value());
        if (chosen) {
            EXPECT_EQ(chosen->localization_file, *c.file);
        }
    }
}

TEST_F(LocalizationTest, GdprOnlyLanguageTakesConsentKeysFromItsFileAndEverythingElseFromEnglish) {
    WriteTable(R"({"language_code": "en", "localization_file": "en_en", "is_default": 1},
                  {"language_code": "fr", "localization_file": "fr_fr", "gdpr_loca_only": 1})");
    WriteTexts("en_en", {{"key_gdpr_text", "english consent"},
                         {"key_no_internet_panel", "No internet"},
                         {"Key_GDPR_Title", "english title"}});
    // The French file has its own text for key_no_internet_panel, which must be ignored because
    // the key carries no gdpr mark. key_gdpr_only_french has no English counterpart and still has
    // to be found.
    WriteTexts("fr_fr", {{"key_gdpr_text", "consentement"},
                         {"key_no_internet_panel", "Pas d'internet"},
                         {"Key_GDPR_Title", "titre"},
                         {"key_gdpr_only_french", "seulement"}});
    LocaleScope scope(nullptr, nullptr, "fr_FR.UTF-8");
    EXPECT_EQ(LocalizationManager::GetLoca("key_gdpr_text"), "consentement");
    EXPECT_EQ(LocalizationManager::GetLoca("Key_GDPR_Title"), "titre"); // the mark is found in any case
    EXPECT_EQ(LocalizationManager::GetLoca("key_gdpr_only_french"), "seulement");
    EXPECT_EQ(LocalizationManager::GetLoca("key_no_internet_panel"), "No internet");
    EXPECT_EQ(LocalizationManager::GetLoca("key_absent"), "key_not_found: key_absent");
}

TEST_F(LocalizationTest, GdprOnlyLanguageWithAnEmptyConsentTextAnswersKeyNotFound) {
    WriteTable(R"({"language_code": "en", "localization_file": "en_en", "is_default": 1},
                  {"language_code": "it", "localization_file": "it_it", "gdpr_loca_only": 1})");
    WriteTexts("en_en", {{"key_gdpr_accept", "Accept"}, {"key_gdpr_decline", "Decline"}});
    // The accept key is present without a text, the decline key is missing altogether. Only the
    // missing one is taken from English; the present one is not replaced.
    WriteTexts("it_it", {{"key_gdpr_accept", ""}});
    LocaleScope scope(nullptr, nullptr, "it_IT.UTF-8");
    EXPECT_EQ(LocalizationManager::GetLoca("key_gdpr_accept"), "key_not_found: key_gdpr_accept");
    EXPECT_EQ(LocalizationManager::GetLoca("key_gdpr_decline"), "Decline"); // not in its file: English
}

TEST_F(LocalizationTest, TextEntryWithoutAKeyIsSkippedWithALogLineAndTheRestOfTheFileLoads) {
    WriteTable(R"({"language_code": "en", "localization_file": "en_en", "is_default": 1},
                  {"language_code": "de", "localization_file": "de_de"})");
    WriteTexts("en_en", {{"key_ok", "OK"}});
    // Written by hand, because WriteTexts can produce only entries with a string key. Entries
    // count from 0, so the three bad ones are 1, 2 and 3, and key_ok after them shows that loading
    // went on.
    WriteResource("loca/main/de_de.json", R"({"Keys": [
        {"key": "key_close", "value": "Schließen"},
        {"value": "ohne Schlüssel"},
        {"key": 7, "value": "Zahl"},
        "kein Objekt",
        {"key": "key_ok", "value": "OK"}]})");
    testsupport::LogCapture log;
    LocaleScope scope(nullptr, nullptr, "de_DE.UTF-8");
    EXPECT_EQ(LocalizationManager::GetLoca("key_close"), "Schließen");
    EXPECT_EQ(LocalizationManager::GetLoca("key_ok"), "OK");
    EXPECT_FALSE(log.Contains("wrong json format"));
    for (const char* line : {"[Localizationmanager] entry 1 has no text key; it is skipped",
                             "[Localizationmanager] entry 2 has no text key; it is skipped",
                             "[Localizationmanager] entry 3 has no text key; it is skipped"}) {
        // Two lookups were made by now, so a count of 1 also shows that the entries were not read
        // again for the second.
        EXPECT_EQ(log.Count(line), 1) << line;
    }
}

TEST_F(LocalizationTest, FullLanguageNeverFallsBackToEnglish) {
    WriteTable(R"({"language_code": "en", "localization_file": "en_en", "is_default": 1},
                  {"language_code": "de", "localization_file": "de_de"})");
    WriteTexts("en_en", {{"key_only_english", "english"}, {"key_empty", "english"}});
    // Three outcomes for a full language: a key missing here is not looked up in English, the
    // first of two repeated entries wins, and an entry without text counts as not found.
    WriteTexts("de_de", {{"key_repeated", "erster"}, {"key_repeated", "zweiter"}, {"key_empty", ""}});
    LocaleScope scope(nullptr, nullptr, "de_DE.UTF-8");
    EXPECT_EQ(LocalizationManager::GetLoca("key_only_english"), "key_not_found: key_only_english");
    EXPECT_EQ(LocalizationManager::GetLoca("key_repeated"), "erster");
    EXPECT_EQ(LocalizationManager::GetLoca("key_empty"), "key_not_found: key_empty");
}

TEST_F(LocalizationTest, TextFileThatDoesNotParseIsLoggedAndAnswersKeyNotFound) {
    WriteTable(R"({"language_code": "en", "localization_file": "en_en", "is_default": 1})");
    // Cut off in the middle of an entry, so the key can be seen in the file but is not available.
    WriteResource("loca/main/en_en.json", "{\"Keys\": [ {\"key\": \"k\", ");
    testsupport::LogCapture log;
    LocaleScope scope(nullptr, nullptr, "en_US.UTF-8");
    EXPECT_EQ(LocalizationManager::GetLoca("k"), "key_not_found: k");
    EXPECT_TRUE(log.Contains("[Localizationmanager] wrong json format"));
    // The line names the file that was chosen, so it appears although parsing failed.
    EXPECT_TRUE(log.Contains("[LocalizationManager inited] DeviceLangCode:en; DeviceRegionCode:US; "
                             "DeviceScriptCode:; LoadedFile:en_en"));
}

TEST_F(LocalizationTest, QueriesBeforeTheLocaleIsResolvedAreLogged) {
    testsupport::LogCapture log;
    // Used directly and never initialised: each of the two queries gives a neutral answer and logs
    // once, which makes the 2 below.
    LocaleIDsManager manager;
    EXPECT_FALSE(manager.GDPRLocaOnly());
    EXPECT_EQ(manager.GetDeviceLanguageCode(), "");
    EXPECT_EQ(log.Count("[LocaleIDsManager] Not Initialized!!!"), 2);
}

TEST_F(LocalizationTest, TextElementsGetTheirTextDirectionAndAlignment) {
    WriteTable(R"({"language_code": "en", "localization_file": "en_en", "is_default": 1},
                  {"language_code": "ar", "localization_file": "ar_ar", "gdpr_rtl": 1})");
    WriteTexts("en_en", {{"key_gdpr_text", "consent"}, {"key_ok", "OK"}});
    WriteTexts("ar_ar", {{"key_gdpr_text", "موافقة"}, {"key_ok", "موافق"}});
    struct Case {
        const char* lang;
        const char* key;
        bool gdpr, ifRtlRight, ifArabicRight;
        const char* text;
        bool rightToLeft, alignedRight;
    };
    // Direction is set only for a consent text in a language marked gdpr_rtl. ifRtlRight aligns
    // only together with that, so it does nothing in the fourth row, while ifArabicRight aligns an
    // ordinary Arabic text without changing its direction. English ignores all three flags.
    const Case cases[] = {
        {"ar_EG.UTF-8", "key_gdpr_text", true, true, false, "موافقة", true, true},
        {"ar_EG.UTF-8", "key_gdpr_text", true, false, false, "موافقة", true, false},
        {"ar_EG.UTF-8", "key_ok", false, false, true, "موافق", false, true},
        {"ar_EG.UTF-8", "key_ok", false, true, false, "موافق", false, false},
        {"en_US.UTF-8", "key_gdpr_text", true, true, true, "consent", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + c.key);
        LocaleScope scope(nullptr, nullptr, c.lang);
        RecordingTextElement element;
        LocaHelper::Apply(element, c.key, c.gdpr, c.ifRtlRight, c.ifArabicRight);
        EXPECT_EQ(element.text, c.text);
        EXPECT_EQ(element.rightToLeft, c.rightToLeft);
        EXPECT_EQ(element.alignedRight, c.alignedRight);
    }
    RecordingTextElement untouched;
    LocaHelper::Apply(untouched, "", true, true, true);
    EXPECT_EQ(untouched.text, "");
}

TEST(CultureFormats, NumbersTakeTheSeparatorsOfTheDevicesLanguageAndRegion) {
    using quillmoor::ui::CultureFormats;
    // Named because it looks like a plain space in the expected texts. It takes two bytes in
    // UTF-8, so a group separator does not fit in a single char.
    const std::string nbsp = "\u00A0";
    struct Case {
        const char* language;
        const char* region;
        double value;
        std::string text;
    };
    // Rounding to two places comes before grouping: 999.999 becomes 1000.00 and then 1,000.00. The
    // region can change the language's separators, as es shows with a decimal comma in ES and a
    // point in MX; without a region the language alone decides. A minus sign stays in front and
    // takes no part in the grouping.
    const Case cases[] = {
        {"en", "US", 12.5, "12.50"},
        {"de", "DE", 12.5, "12,50"},
        {"en", "", 1234.5, "1,234.50"},
        {"de", "AT", 1234567.891, "1.234.567,89"},
        {"ru", "RU", 1234.5, "1" + nbsp + "234,50"},
        {"fr", "FR", -1234.5, "-1" + nbsp + "234,50"},
        {"es", "ES", 0.5, "0,50"},
        {"es", "MX", 1234.5, "1,234.50"},
        {"pt", "BR", 1000, "1.000,00"},
        {"ja", "JP", 999.999, "1,000.00"}, // rounding may add a group
        {"de", "", -0.25, "-0,25"},
        {"en", "US", 100, "100.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + "_" + c.region + " " + std::to_string(c.value));
        EXPECT_EQ(CultureFormats::FormatNumber(c.value, 2,
                                               CultureFormats::NumberSeparatorsOf(c.language, c.region)),
                  c.text);
    }
}
