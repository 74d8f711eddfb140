#pragma once
// The bidding partner's SDK as the game meets it: initialisation with the application key, testing, logging,
// the ad-network info and the MRAID policy and versions, and bid requests (a banner size or a video size for
// a slot) that answer once with a response or an error.
//
// Stand-in: every call is one JSON line in <data>/analytics/bidding.jsonl (the application key and the slot
// ids are checked for their form, a UUID, and never written or logged). A request answers on the main thread.
// Tests script the answers under "bidding" in <data>/standins.json:
//   "answer": "success" | "failure" | "silent"   (default "success"; "silent" never answers)
//   "answerAfterSeconds": 0.1                     (wall-clock delay of the answer, default 0.05)
//   "price": 0.35                                 (the response's price)
//   "errorCode": 204, "errorMessage": "..."      (with "failure")
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct BidResponse {
    std::string bidId;
    double price = 0;
    std::string ToText() const; // the form the mediation SDK takes as a local extra parameter
};

struct BidError {
    int code = 0;
    std::string message;
    std::string ToText() const;
};

class BidRequest {
public:
    enum class Kind { Banner, Video };
    BidRequest(Kind kind, int width, int height, bool slotValid);
    void SetHandlers(std::function<void(const BidResponse&)> onSuccess,
                     std::function<void(const BidError&)> onFailure);
    // Asks for the bid; one of the handlers runs once, later, on the main thread (unless scripted silent).
    void Load();
    // Drops the request's fetching: a late answer no longer arrives.
    void DestroyFetchManager();
    Kind GetKind() const { return m_kind; }

private:
    struct State;
    Kind m_kind;
    int m_width;
    int m_height;
    bool m_slotValid;
    std::shared_ptr<State> m_state;
};

class BiddingSdk {
public:
    static constexpr const char* kService = "bidding";

    static bool IsValidKey(std::string_view key); // a UUID text
    static void Initialize(std::string_view appKey);
    static bool IsInitialized();
    static void EnableTesting(bool enable);
    static void EnableLogging(bool enable);
    static void SetAdNetworkInfo(std::string_view network);
    static void SetMraidPolicy(std::string_view policy);
    static void SetMraidSupportedVersions(const std::vector<std::string>& versions);
    static std::shared_ptr<BidRequest> CreateBannerRequest(int width, int height, std::string_view slotId);
    static std::shared_ptr<BidRequest> CreateVideoRequest(int width, int height, std::string_view slotId);

    static std::string RecordPath();
    static void ResetForTests();
};

} // namespace platform
