/*
 * Declares one call per milestone and funnels them all into a single virtual, OnMilestone, which
 * receives a kind and a name. CustomEventSenderBase does the funnelling, so a concrete sender
 * supplies just Init and OnMilestone, plus whatever it needs to deal with an answer that arrives
 * late. The ready flag sits in the base but is left to the concrete senders to set and to test.
 */
#pragma once
// One service's view of the new-install milestones. The handler calls every operation on every sender; each
// sender decides which milestones its service receives and under which name, and sends only once its
// service reported ready.
#include <cstdint>
#include <functional>
#include <memory>

namespace quillmoor::services {

class ICustomEventSender {
public:
    // Virtual so that a sender can be deleted through this interface; both concrete senders
    // declare destructors that have to run then.
    virtual ~ICustomEventSender() = default;
    // The completion is there because a service may answer after this call has returned, so the
    // return of Init is no sign that the sender is ready.
    virtual void Init(std::function<void()> complete) = 0;
    // A new milestone needs a pure virtual here and an override in CustomEventSenderBase; without
    // the override both concrete senders stay abstract and cannot be created.
    virtual void SendEvent__ads_watched_d0_5() = 0;
    virtual void SendEvent__ads_watched_d0_10() = 0;
    virtual void SendEvent__ads_watched_d0_20() = 0;
    virtual void SendEvent__ads_watched_d7_10() = 0;
    virtual void SendEvent__ads_watched_d7_25() = 0;
    virtual void SendEvent__ads_watched_d7_100() = 0;
    virtual void SendEvent__playtime_secs_3600() = 0;
    virtual void SendEvent__playtime_secs_10000() = 0;
    virtual void SendEvent__playtime_secs_14400() = 0;
    virtual void SendEvent__level_d0_4() = 0;
    virtual void SendEvent__level_d0_6() = 0;
    virtual void SendEvent__level_d0_10() = 0;
    virtual void SendEvent__level_d7_10() = 0;
    virtual void SendEvent__level_d7_20() = 0;
    virtual void SendEvent__level_d7_30() = 0;
    virtual void SendEvent__complete_level_2() = 0;
    virtual void SendEvent__complete_level_3() = 0;
    virtual void SendEvent__complete_level_4() = 0;
    virtual void SendEvent__complete_level_5() = 0;
    virtual void SendEvent__complete_level_7() = 0;
    virtual void SendEvent__complete_level_9() = 0;
    virtual void SendEvent__complete_level_12() = 0;
    virtual void SendEvent__complete_level_16() = 0;
    virtual void SendEvent__complete_level_23() = 0;
    virtual void SendEvent__complete_level_40() = 0;
    virtual void SendEvent__complete_level_60() = 0;
    virtual void SendEvent__complete_level_80() = 0;
    virtual void SendEvent__complete_level_100() = 0;
    virtual void SendEvent__complete_level_150() = 0;
    virtual void SendEvent__complete_level_200() = 0;
    virtual void SendEvent__complete_level_300() = 0;
    virtual void SendEvent__complete_level_500() = 0;
};

// The senders' common part: every operation names its milestone and its kind; a sender only says what its
// service does with each kind.
class CustomEventSenderBase : public ICustomEventSender {
public:
    // Lets a sender filter by group instead of comparing names: "level_d0_10" arrives as
    // LevelOnDay and "complete_level_40" as CompleteLevel, though both names speak of levels.
    enum class Kind { AdsWatched, Playtime, LevelOnDay, CompleteLevel };

    // These overrides hold no state and check nothing: calling one twice forwards the milestone
    // twice, so a once-only rule has to be kept by the caller or in OnMilestone.
    void SendEvent__ads_watched_d0_5() override { OnMilestone(Kind::AdsWatched, "ads_watched_d0_5"); }
    void SendEvent__ads_watched_d0_10() override { OnMilestone(Kind::AdsWatched, "ads_watched_d0_10"); }
    void SendEvent__ads_watched_d0_20() override { OnMilestone(Kind::AdsWatched, "ads_watched_d0_20"); }
    void SendEvent__ads_watched_d7_10() override { OnMilestone(Kind::AdsWatched, "ads_watched_d7_10"); }
    void SendEvent__ads_watched_d7_25() override { OnMilestone(Kind::AdsWatched, "ads_watched_d7_25"); }
    void SendEvent__ads_watched_d7_100() override { OnMilestone(Kind::AdsWatched, "ads_watched_d7_100"); }
    // The play-time names drop the "secs" of the method: SendEvent__playtime_secs_3600 passes
    // "playtime_3600". The other groups pass exactly what follows the double underscore, so code
    // that matches on names must use the shorter form here.
    void SendEvent__playtime_secs_3600() override { OnMilestone(Kind::Playtime, "playtime_3600"); }
    void SendEvent__playtime_secs_10000() override { OnMilestone(Kind::Playtime, "playtime_10000"); }
    void SendEvent__playtime_secs_14400() override { OnMilestone(Kind::Playtime, "playtime_14400"); }
    // The kind does not tell the d0 and d7 milestones apart: "level_d0_10" and "level_d7_10" both
    // arrive as LevelOnDay and differ in the name alone.
    void SendEvent__level_d0_4() override { OnMilestone(Kind::LevelOnDay, "level_d0_4"); }
    void SendEvent__level_d0_6() override { OnMilestone(Kind::LevelOnDay, "level_d0_6"); }
    void SendEvent__level_d0_10() override { OnMilestone(Kind::LevelOnDay, "level_d0_10"); }
    void SendEvent__level_d7_10() override { OnMilestone(Kind::LevelOnDay, "level_d7_10"); }
    void SendEvent__level_d7_20() override { OnMilestone(Kind::LevelOnDay, "level_d7_20"); }
    void SendEvent__level_d7_30() override { OnMilestone(Kind::LevelOnDay, "level_d7_30"); }
    // The numbers have gaps: there is an operation for 5 and one for 7 but none for 6, so a caller
    // must map a level to an existing operation or send nothing.
    void SendEvent__complete_level_2() override { OnMilestone(Kind::CompleteLevel, "complete_level_2"); }
    void SendEvent__complete_level_3() override { OnMilestone(Kind::CompleteLevel, "complete_level_3"); }
    void SendEvent__complete_level_4() override { OnMilestone(Kind::CompleteLevel, "complete_level_4"); }
    void SendEvent__complete_level_5() override { OnMilestone(Kind::CompleteLevel, "complete_level_5"); }
    void SendEvent__complete_level_7() override { OnMilestone(Kind::CompleteLevel, "complete_level_7"); }
    void SendEvent__complete_level_9() override { OnMilestone(Kind::CompleteLevel, "complete_level_9"); }
    void SendEvent__complete_level_12() override { OnMilestone(Kind::CompleteLevel, "complete_level_12"); }
    void SendEvent__complete_level_16() override { OnMilestone(Kind::CompleteLevel, "complete_level_16"); }
    void SendEvent__complete_level_23() override { OnMilestone(Kind::CompleteLevel, "complete_level_23"); }
    void SendEvent__complete_level_40() override { OnMilestone(Kind::CompleteLevel, "complete_level_40"); }
    void SendEvent__complete_level_60() override { OnMilestone(Kind::CompleteLevel, "complete_level_60"); }
    void SendEvent__complete_level_80() override { OnMilestone(Kind::CompleteLevel, "complete_level_80"); }
    void SendEvent__complete_level_100() override { OnMilestone(Kind::CompleteLevel, "complete_level_100"); }
    void SendEvent__complete_level_150() override { OnMilestone(Kind::CompleteLevel, "complete_level_150"); }
    void SendEvent__complete_level_200() override { OnMilestone(Kind::CompleteLevel, "complete_level_200"); }
    void SendEvent__complete_level_300() override { OnMilestone(Kind::CompleteLevel, "complete_level_300"); }
    void SendEvent__complete_level_500() override { OnMilestone(Kind::CompleteLevel, "complete_level_500"); }

    // Declared here and not on ICustomEventSender, so code that holds just the interface cannot
    // ask it.
    bool IsInited() const { return mIsInited; }

protected:
    // Reached whether or not mIsInited is set, so the implementation has to test readiness itself.
    // `name` is a string literal in every override above, so the pointer stays valid for the whole
    // run.
    virtual void OnMilestone(Kind kind, const char* name) = 0;
    // Nothing in this base writes it; it is protected so that a derived sender can set it.
    bool mIsInited = false;
};

// The analytics suite: the level completions only, by name, once the suite can be used.
class CustomEventSender_Firebase final : public CustomEventSenderBase {
public:
    // The flag lives on the heap, apart from the sender: a callback holding its own copy of the
    // shared_ptr can still read it, and finds false, after this object is gone.
    ~CustomEventSender_Firebase() override { *mAlive = false; }
    void Init(std::function<void()> complete) override;

protected:
    void OnMilestone(Kind kind, const char* name) override;

private:
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true); // answers after the sender went are dropped
};

// The attribution service: the level completions and the play-time milestones, as in-app events, once the
// attribution SDK has started.
class CustomEventSender_Appsflyer final : public CustomEventSenderBase {
public:
    ~CustomEventSender_Appsflyer() override;
    void Init(std::function<void()> complete) override;

protected:
    void OnMilestone(Kind kind, const char* name) override;

private:
    void OnInit(bool result);
    // OnInit receives the result alone, so the completion given to Init has to be kept here to be
    // within its reach.
    std::function<void()> mInitCompleteCallback;
    uint64_t mListener = 0;
};

} // namespace quillmoor::services
