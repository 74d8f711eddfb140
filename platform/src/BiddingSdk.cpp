/*
 * Plays the part of a bidding SDK: a request's Load picks its answer from a script and delivers it
 * to the request's handlers after a delay. Initialize has to accept a key first, and the request
 * needs a well-formed slot id, or Load answers with failure. Calls and delivered answers go to a
 * record. A delayed answer checks, when it runs, whether a reset, a destroy or an earlier answer
 * has made it void.
 */
#include "platform/BiddingSdk.h"

#include <cctype>

#include "PostAfter.h"
#include "RecordWriter.h"
#include "StandinRecords.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace platform {

namespace {

bool s_initialised = false;
int s_generation = 0; // answers of requests made before a reset are dropped
int s_requests = 0;

void Record(std::string_view call, const nlohmann::ordered_json& extra = nlohmann::ordered_json::object()) {
    detail::RecordWriter::Instance().Append(BiddingSdk::RecordPath(),
                                            detail::RecordLine(call, {}, nullptr, extra));
}

const char* KindName(BidRequest::Kind kind) {
    return kind == BidRequest::Kind::Banner ? "banner" : "video";
}

} // namespace

// Shared between the request and its delayed answers, so an answer can still run after the
// BidRequest object itself is gone. Letting go of the request does not cancel it;
// DestroyFetchManager does.
struct BidRequest::State {
    std::function<void(const BidResponse&)> onSuccess;
    std::function<void(const BidError&)> onFailure;
    bool destroyed = false;
    bool answered = false;
    int generation = 0;
};

std::string BidResponse::ToText() const {
    return nlohmann::ordered_json{{"bid_id", bidId}, {"price", price}}.dump();
}

std::string BidError::ToText() const {
    return nlohmann::ordered_json{{"code", code}, {"message", message}}.dump();
}

BidRequest::BidRequest(Kind kind, int width, int height, bool slotValid)
    : m_kind(kind), m_width(width), m_height(height), m_slotValid(slotValid),
      m_state(std::make_shared<State>()) {}

void BidRequest::SetHandlers(std::function<void(const BidResponse&)> onSuccess,
                             std::function<void(const BidError&)> onFailure) {
    // Handlers live in the shared state and are looked up when the answer runs, so they may be set
    // or replaced after Load as long as the answer is still waiting.
    m_state->onSuccess = std::move(onSuccess);
    m_state->onFailure = std::move(onFailure);
}

void BidRequest::Load() {
    const nlohmann::json script = detail::StandinScript(BiddingSdk::kService);
    std::string answer = script.value("answer", std::string("success"));
    // Overrides the script, even a silent one: without a valid key or slot id the caller does get
    // a failure.
    if (!s_initialised || !m_slotValid) {
        answer = "failure";
    }
    Record("load_request",
           {{"kind", KindName(m_kind)}, {"width", m_width}, {"height", m_height}, {"answer", answer}});
    // The request is already in the record at this point, but neither handler will be called.
    if (answer == "silent") {
        return;
    }
    m_state->generation = s_generation;
    const double delay = script.value("answerAfterSeconds", 0.05);
    auto state = m_state;
    if (answer == "failure") {
        // The code comes from the script whatever the cause, while the message names the local
        // cause first: missing initialisation, then the slot id, then the scripted text.
        BidError error{script.value("errorCode", 204),
                       !s_initialised ? std::string("the SDK is not initialised")
                       : !m_slotValid ? std::string("the slot id is not of the form of an id")
                                      : script.value("errorMessage", std::string("no bid"))};
        detail::PostAfter(delay, [state, error] {
            if (state->generation != s_generation || state->destroyed || state->answered) {
                return;
            }
            // Set before the handler is called and not cleared again, so one request delivers at
            // most one answer, even if Load is called twice.
            state->answered = true;
            Record("answer", {{"result", "failure"}, {"code", error.code}});
            if (state->onFailure) {
                state->onFailure(error);
            }
        });
        return;
    }
    // Counted up just for successful answers and before use, so the first bid after a reset is
    // "bid_1".
    BidResponse response{"bid_" + engine::ToText(++s_requests), script.value("price", 0.35)};
    detail::PostAfter(delay, [state, response] {
        if (state->generation != s_generation || state->destroyed || state->answered) {
            return;
        }
        state->answered = true;
        Record("answer", {{"result", "success"}, {"bid_id", response.bidId}});
        if (state->onSuccess) {
            state->onSuccess(response);
        }
    });
}

void BidRequest::DestroyFetchManager() {
    // Nothing is taken back from the queue. The waiting answer still runs, sees this flag and
    // returns without a record line or a handler call.
    m_state->destroyed = true;
    Record("destroy_fetch_manager", {{"kind", KindName(m_kind)}});
}

bool BiddingSdk::IsValidKey(std::string_view key) {
    if (key.size() != 36) {
        return false;
    }
    for (size_t i = 0; i < key.size(); ++i) {
        // The form is 8-4-4-4-12 hexadecimal digits: 32 digits and four dashes make 36 characters,
        // which puts the dashes at 8, 13, 18 and 23. Either case is accepted.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? key[i] != '-' : !std::isxdigit(static_cast<unsigned char>(key[i]))) {
            return false;
        }
    }
    return true;
}

void BiddingSdk::Initialize(std::string_view appKey) {
    // Overwritten by each call, so a malformed key after a good one switches bidding off again.
    // The record gets the verdict, not the key.
    s_initialised = IsValidKey(appKey);
    if (!s_initialised) {
        engine::Log::Error(
            "[BiddingSdk::Initialize] the application key is not of the form of a key; no bids");
    }
    Record("initialize", {{"key_valid", s_initialised}});
}

bool BiddingSdk::IsInitialized() {
    return s_initialised;
}

void BiddingSdk::EnableTesting(bool enable) {
    // Recorded and nothing else: this setting and the ones after it change no state that Load
    // looks at.
    Record("enable_testing", {{"value", enable}});
}

void BiddingSdk::EnableLogging(bool enable) {
    Record("enable_logging", {{"value", enable}});
}

void BiddingSdk::SetAdNetworkInfo(std::string_view network) {
    Record("set_ad_network_info", {{"network", network}});
}

void BiddingSdk::SetMraidPolicy(std::string_view policy) {
    Record("set_mraid_policy", {{"policy", policy}});
}

void BiddingSdk::SetMraidSupportedVersions(const std::vector<std::string>& versions) {
    Record("set_mraid_supported_versions", {{"versions", versions}});
}

std::shared_ptr<BidRequest> BiddingSdk::CreateBannerRequest(int width, int height, std::string_view slotId) {
    Record("create_banner_request", {{"width", width}, {"height", height}});
    // A malformed slot id is not refused here. The caller still gets a request, which keeps the
    // verdict and reports the failure through its handler after Load.
    return std::make_shared<BidRequest>(BidRequest::Kind::Banner, width, height, IsValidKey(slotId));
}

std::shared_ptr<BidRequest> BiddingSdk::CreateVideoRequest(int width, int height, std::string_view slotId) {
    Record("create_video_request", {{"width", width}, {"height", height}});
    return std::make_shared<BidRequest>(BidRequest::Kind::Video, width, height, IsValidKey(slotId));
}

std::string BiddingSdk::RecordPath() {
    return detail::AnalyticsRecordPath(kService);
}

void BiddingSdk::ResetForTests() {
    // Answers still waiting compare their request's generation with this counter and drop out when
    // they differ.
    ++s_generation;
    s_initialised = false;
    s_requests = 0;
}

} // namespace platform
