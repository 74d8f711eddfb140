/*
 * Plays a consent platform: Initialize reports whether consent has to be asked for, and
 * ShowFirstLayer gets the user's answer from a script or from a presenter that draws the dialog.
 * Accepting or denying all is stored in a file, which later calls read back in place of the
 * default services. Configure comes first, because Initialize falls back on its country and
 * region. Callbacks are dropped if a reset came after the call that took them.
 */
#include "platform/ConsentPlatform.h"

#include <chrono>
#include <memory>

#include "RecordWriter.h"
#include "StandinRecords.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/io/FileSystem.h"

namespace platform {

namespace {

using SteadyClock = std::chrono::steady_clock;

CmpOptions s_options;
// Not owned: the presenter must outlive its use here or be replaced with null.
ICmpFirstLayerPresenter* s_presenter = nullptr;
int s_generation = 0; // answers of calls made before a reset are dropped

void Record(std::string_view call, const nlohmann::ordered_json& extra = nlohmann::ordered_json::object()) {
    detail::RecordWriter::Instance().Append(ConsentPlatform::RecordPath(),
                                            detail::RecordLine(call, {}, nullptr, extra));
}

nlohmann::ordered_json ToJson(const std::vector<CmpServiceConsent>& consents) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const CmpServiceConsent& c : consents) {
        list.push_back({{"templateId", c.templateId}, {"name", c.name}, {"status", c.status}});
    }
    return list;
}

// The stored answer's consents; none when nothing (readable) is stored.
std::optional<std::vector<CmpServiceConsent>> StoredConsents() {
    const std::optional<std::string> text = engine::FileSystem::ReadAllText(ConsentPlatform::ConsentsPath());
    if (!text) {
        return std::nullopt;
    }
    // With exceptions switched off, broken text parses to a discarded value, which is no object
    // and so ends as nullopt in the next test.
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object() || !doc.contains("consents") || !doc["consents"].is_array()) {
        return std::nullopt;
    }
    std::vector<CmpServiceConsent> out;
    // Entries that are not objects are skipped, and a missing status reads as refused. An empty
    // array gives an empty list, not nullopt, so it still counts as a stored answer.
    for (const nlohmann::json& c : doc["consents"]) {
        if (c.is_object()) {
            out.push_back({c.value("templateId", std::string()), c.value("name", std::string()),
                           c.value("status", false)});
        }
    }
    return out;
}

// Runs `work` on the main thread once `seconds` of wall-clock time have passed, checking once a drain.
void PostAfter(double seconds, std::function<void()> work) {
    const auto due = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                              std::chrono::duration<double>(seconds));
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [due, work = std::move(work), poll]() mutable {
        if (SteadyClock::now() < due) {
            // Not due yet, so it queues itself again instead of blocking the main thread.
            engine::MainThread::Post([poll] { (*poll)(); });
            return;
        }
        // The work is moved out first because clearing *poll destroys this closure and its
        // captures. After that just the local run may be touched.
        auto run = std::move(work);
        *poll = nullptr; // breaks the cycle
        run();
    };
    engine::MainThread::Post([poll] { (*poll)(); });
}

// Settles the consents for an interaction, stores them if the user gave a blanket answer, and
// reports them. Granular and NoInteraction change nothing: they report what was stored before, or
// the defaults, and leave the file alone.
void Dismiss(CmpUserInteraction interaction, std::function<void(CmpUserResponse)> onDismiss) {
    CmpUserResponse response;
    response.userInteraction = interaction;
    response.consents = StoredConsents().value_or(ConsentPlatform::DefaultServices());
    if (interaction == CmpUserInteraction::AcceptAll || interaction == CmpUserInteraction::DenyAll) {
        for (CmpServiceConsent& c : response.consents) {
            // AcceptAll sets each listed service to true and DenyAll sets each to false, whatever
            // was stored.
            c.status = interaction == CmpUserInteraction::AcceptAll;
        }
        const nlohmann::ordered_json doc{{"interaction", ToString(interaction)},
                                         {"consents", ToJson(response.consents)}};
        // Handed to the writer before onDismiss runs, so the callback is told of an answer already
        // passed on for storing.
        detail::RecordWriter::Instance().Replace(ConsentPlatform::ConsentsPath(), doc.dump(1));
    }
    Record("dismiss_first_layer",
           {{"interaction", ToString(interaction)}, {"consents", ToJson(response.consents)}});
    if (onDismiss) {
        onDismiss(std::move(response));
    }
}

} // namespace

const char* ToString(CmpUserInteraction interaction) {
    switch (interaction) {
    case CmpUserInteraction::AcceptAll:
        return "AcceptAll";
    case CmpUserInteraction::DenyAll:
        return "DenyAll";
    case CmpUserInteraction::Granular:
        return "Granular";
    case CmpUserInteraction::NoInteraction:
        return "NoInteraction";
    }
    return "NoInteraction";
}

void ConsentPlatform::Configure(const CmpOptions& options) {
    s_options = options;
    Record("configure", {{"settings_id", s_options.settingsId},
                         {"debug_mode", s_options.debugMode},
                         {"consent_mediation", s_options.consentMediation},
                         {"disable_system_back_button", s_options.disableSystemBackButton},
                         {"host_object", s_options.hostObjectName}});
}

const CmpOptions& ConsentPlatform::Options() {
    return s_options;
}

void ConsentPlatform::Initialize(std::function<void(CmpReadyStatus)> onReady,
                                 std::function<void(std::string)> onError) {
    const nlohmann::json script = detail::StandinScript(kService);
    const std::string answer = script.value("answer", std::string("ready"));
    Record("initialize", {{"scripted_answer", answer}});
    // The call is recorded, but neither callback will run, which lets a caller's timeout be
    // exercised.
    if (answer == "silent") {
        return;
    }
    const double delay = script.value("answerAfterSeconds", 0.0);
    const int generation = s_generation;
    if (answer == "error") {
        std::string message = script.value("errorMessage", std::string("scripted initialisation error"));
        PostAfter(delay, [generation, message, onError = std::move(onError)] {
            if (generation == s_generation && onError) {
                onError(message);
            }
        });
        return;
    }
    // Read when Initialize is called, not when the answer is delivered; consents stored during the
    // delay do not show in this status.
    const std::optional<std::vector<CmpServiceConsent>> stored = StoredConsents();
    CmpReadyStatus status;
    status.consents = stored.value_or(DefaultServices());
    // Without a script entry, consent is asked for exactly when no answer is stored.
    status.shouldCollectConsent = script.value("shouldCollectConsent", !stored.has_value());
    status.countryCode = script.value("countryCode", s_options.deviceCountry);
    status.regionCode = script.value("regionCode", s_options.deviceRegion);
    // Falls back on the value computed above, so the order matters. With an empty script and no
    // stored answer both flags are true; with a stored answer both are false.
    status.bannerRequiredAtLocation = script.value("bannerRequiredAtLocation", status.shouldCollectConsent);
    // Even a delay of 0 goes through the main thread's queue.
    PostAfter(delay, [generation, status = std::move(status), onReady = std::move(onReady)] {
        if (generation == s_generation && onReady) {
            onReady(status);
        }
    });
}

void ConsentPlatform::ShowFirstLayer(std::function<void(CmpUserResponse)> onDismiss) {
    Record("show_first_layer");
    const std::string scripted = detail::StandinScript(kService).value("firstLayer", std::string());
    const int generation = s_generation;
    // Lets one dismissal through. The callback is swapped for null before Dismiss runs, so a
    // second call, even one made from inside the callback, returns early. An onDismiss that is
    // empty from the start looks the same, and then nothing is stored or recorded.
    auto dismissOnce = [generation,
                        onDismiss = std::move(onDismiss)](CmpUserInteraction interaction) mutable {
        if (generation != s_generation || !onDismiss) {
            return;
        }
        Dismiss(interaction, std::exchange(onDismiss, nullptr));
    };
    // Any other scripted value, or none, leaves the answer to the presenter.
    if (scripted == "accept_all" || scripted == "deny_all") {
        const CmpUserInteraction interaction =
            scripted == "accept_all" ? CmpUserInteraction::AcceptAll : CmpUserInteraction::DenyAll;
        engine::MainThread::Post([dismissOnce, interaction]() mutable { dismissOnce(interaction); });
        return;
    }
    if (!s_presenter) {
        engine::Log::Error(
            "[ConsentPlatform::ShowFirstLayer] nothing can draw the dialog; dismissed unanswered");
        // The caller still gets its callback, so a flow waiting for the dialog goes on without any
        // consent being changed.
        engine::MainThread::Post([dismissOnce]() mutable { dismissOnce(CmpUserInteraction::NoInteraction); });
        return;
    }
    // Copying a std::function copies the closure in it, and each copy would hold its own
    // onDismiss. Through the shared pointer all copies the presenter makes use up the same one.
    auto shared = std::make_shared<decltype(dismissOnce)>(std::move(dismissOnce));
    s_presenter->ShowFirstLayer(StoredConsents().value_or(DefaultServices()),
                                [shared](CmpUserInteraction interaction) { (*shared)(interaction); });
}

void ConsentPlatform::SetFirstLayerPresenter(ICmpFirstLayerPresenter* presenter) {
    s_presenter = presenter;
}

std::vector<CmpServiceConsent> ConsentPlatform::DefaultServices() {
    // All start as refused; nothing counts as granted before the user has answered.
    return {{"events_service", "Game events", false},
            {"analytics_suite", "Analytics and crash reports", false},
            {"social_network", "Social network", false},
            {"attribution_service", "Install attribution", false},
            {"ad_mediation", "Advertising", false}};
}

std::string ConsentPlatform::RecordPath() {
    return detail::AnalyticsRecordPath(kService);
}

std::string ConsentPlatform::ConsentsPath() {
    return engine::FileSystem::Combine(engine::FileSystem::PersistentDataPath(), "cmp_consents.json");
}

void ConsentPlatform::ResetForTests() {
    // Answers still queued keep the old number and are dropped. The consents file is not deleted,
    // so a stored answer outlives the reset.
    ++s_generation;
    s_options = {};
    s_presenter = nullptr;
}

} // namespace platform
