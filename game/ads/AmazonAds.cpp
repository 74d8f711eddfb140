/*
 * Asks the bidding partner for a bid ahead of an ad unit's load and passes the answer on to that
 * unit. Each Request method that needs a bid creates a request and gives it to Send, which stores
 * the bid or the error as an extra parameter of the unit and then calls `complete`. Banners ask
 * for a bid each time, interstitials and rewarded videos on their first call only. Init supplies
 * the application key and belongs before the requests.
 */
#include "ads/AmazonAds.h"

#include <memory>

#include "ads/AdsSettings.h"
#include "core/util/Coroutiner.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "platform/AdMediationSdk.h"
#include "platform/BiddingSdk.h"

namespace quillmoor::ads {

namespace {

using platform::AdMediationSdk;
using platform::MediationAdFormat;

std::shared_ptr<platform::BidRequest> bannerAdRequest;
std::shared_ptr<platform::BidRequest> interstitialAdRequest;
std::shared_ptr<platform::BidRequest> rewardedVideoAdRequest;
bool interIsFirstLoad = true;
bool isFirstRewardedVideoRequest = true;

// `complete` at most once, from the answer or from the time limit, whichever comes first.
struct Once {
    std::function<void()> complete;
    void Call() {
        // Emptied before it is called, so a call that comes back here from inside `complete` finds
        // nothing to run.
        if (auto c = std::exchange(complete, nullptr)) {
            c();
        }
    }
};

// Shares ownership of the Once, which therefore outlives Send. With a limit of 5 s and an answer
// after 2 s, `complete` is already empty when the wait ends and nothing happens.
engine::Routine TimeLimit(std::shared_ptr<Once> once, double seconds, std::string caller) {
    co_await engine::Wait::Seconds(seconds);
    if (once->complete) {
        engine::Log::Warning("[" + caller + "] no bid answer in " + engine::ToText(seconds) +
                             " s; the load goes on without it");
        once->Call();
    }
}

// Sends the request; its answer, or its error, goes to the unit as a local extra parameter; `logName` (may be
// empty) names the log lines.
void Send(const std::shared_ptr<platform::BidRequest>& request, MediationAdFormat format,
          const std::string& unitId, const std::string& logName, std::function<void()> complete) {
    auto once = std::make_shared<Once>();
    once->complete = std::move(complete);
    request->SetHandlers(
        [once, format, unitId, logName](const platform::BidResponse& response) {
            if (!logName.empty()) {
                engine::Log::Info("[" + logName + "] onSuccess");
            }
            // Stored before `complete` runs, so a load started there already finds the bid. An
            // answer after the time limit is still stored, but no longer calls back.
            AdMediationSdk::SetLocalExtraParameter(format, unitId, AdMediationSdk::kBidResponseKey,
                                                   response.ToText());
            once->Call();
        },
        [once, format, unitId, logName](const platform::BidError& error) {
            if (!logName.empty()) {
                engine::Log::Info("[" + logName + "] onFailedWithError: code:" + engine::ToText(error.code) +
                                  "; msg: " + error.message);
            }
            AdMediationSdk::SetLocalExtraParameter(format, unitId, AdMediationSdk::kBidErrorKey,
                                                   error.ToText());
            once->Call();
        });
    request->Load();
    // Empty when the answer came during Load() or the caller gave no callback; neither case needs
    // a time limit.
    if (once->complete) {
        Coroutiner::StartCoroutine(
            TimeLimit(once, AdsSettings::Get().bidTimeoutSeconds, logName.empty() ? "AmazonAds" : logName));
    }
}

} // namespace

void AmazonAds::Init() {
    const AdsSettings& s = AdsSettings::Get();
    platform::BiddingSdk::Initialize(s.biddingAppKey);
    platform::BiddingSdk::EnableTesting(false);
    platform::BiddingSdk::EnableLogging(false);
    platform::BiddingSdk::SetAdNetworkInfo("mediation");
    platform::BiddingSdk::SetMraidPolicy("custom");
    platform::BiddingSdk::SetMraidSupportedVersions({"1.0", "2.0", "3.0"});
}

void AmazonAds::RequestBanner(const std::string& maxBannerAdId, std::function<void()> complete) {
    // The earlier request's fetch manager is destroyed while the pointer to it is still held,
    // before the new request takes its place.
    if (bannerAdRequest) {
        bannerAdRequest->DestroyFetchManager();
    }
    bannerAdRequest = platform::BiddingSdk::CreateBannerRequest(kBannerWidth, kBannerHeight,
                                                                AdsSettings::Get().biddingBannerSlot);
    Send(bannerAdRequest, MediationAdFormat::Banner, maxBannerAdId, "AmazonAds::RequestBanner",
         std::move(complete));
}

void AmazonAds::RequestInterstitial(const std::string& maxInterstitialAdId, std::function<void()> complete) {
    // Later calls get no new bid, but `complete` still runs, at once, so a caller that loads from
    // it goes on. The flag drops before sending, so a failed bid is not tried again either.
    if (!interIsFirstLoad) {
        if (complete) {
            complete();
        }
        return;
    }
    interIsFirstLoad = false;
    interstitialAdRequest = platform::BiddingSdk::CreateVideoRequest(
        kVideoWidth, kVideoHeight, AdsSettings::Get().biddingInterstitialSlot);
    Send(interstitialAdRequest, MediationAdFormat::Interstitial, maxInterstitialAdId,
         "AmazonAds::RequestInter", std::move(complete));
}

void AmazonAds::RequestRewardedVideo(const std::string& maxRewardedAdId, std::function<void()> complete) {
    if (!isFirstRewardedVideoRequest) {
        if (complete) {
            complete();
        }
        return;
    }
    isFirstRewardedVideoRequest = false;
    rewardedVideoAdRequest = platform::BiddingSdk::CreateVideoRequest(kVideoWidth, kVideoHeight,
                                                                      AdsSettings::Get().biddingRewardedSlot);
    // The empty name drops the success and error lines; a time-limit warning still appears, under
    // the class's own name.
    Send(rewardedVideoAdRequest, MediationAdFormat::Rewarded, maxRewardedAdId, "", std::move(complete));
}

// Time limits already running are not stopped here: they hold their own Once and may still call
// back after the reset.
void AmazonAds::ResetForTests() {
    bannerAdRequest.reset();
    interstitialAdRequest.reset();
    rewardedVideoAdRequest.reset();
    interIsFirstLoad = true;
    isFirstRewardedVideoRequest = true;
}

} // namespace quillmoor::ads
