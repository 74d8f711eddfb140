#pragma once
// One game event on its way to the analytics services: its catalogue name, its own parameters and the
// common parameters that describe the player, plus the stored form of a late event.
//
// Late events are device-local: they go to the preference store directly (never through Saves, so never to
// the cloud record) under "save_data_events_late_event_{value}", one copy per event name, and the store is
// saved after every write and delete.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/contracts/GameEventsNames.h"

namespace quillmoor::services {

// Insertion-ordered map from text key to a text, 32-bit integer, boolean or double value (after a restore
// from the store, whole numbers may be 64-bit integers).
using EventParams = nlohmann::ordered_json;

class GameEventData {
public:
    static constexpr const char* SAVE_DATA_EVENTS_LATE_EVENT = "save_data_events_late_event_{0}";

    // The stored form of a late event, a JSON record with its members in this order.
    struct EventDataLate {
        int32_t EventName = 0;
        std::string Parameters;       // the JSON text of the parameters; empty when there are none
        std::string AdditionalParams; // the JSON text of the common parameters; empty when there are none
    };

    // Normalises as it copies: keys lower-cased; text values lower-cased (a "currency" value upper-cased)
    // with every space turned into "_"; other values unchanged. A non-object gives no parameters.
    GameEventData(GameEventsNames eventName, const EventParams& parameters);
    GameEventData(GameEventsNames eventName, EventParams&& parameters);

    GameEventsNames EventName;
    EventParams Parameters;
    EventParams AdditionalParams;

    // Replaces the common parameters with `additionalParameters`, keys and text values lower-cased (no
    // upper-cased currency and no underscores here).
    void AddAdditionalParams(const EventParams& additionalParameters);
    // Stores this event as its name's late copy (replacing an older one) and saves the store.
    void SaveLateEvent() const;
    // Deletes the name's late copy, when there is one, and saves the store.
    static void RemoveLateEvent(GameEventsNames eventName);
    // The stored copies of "video_ads_watch" and "level_finish", in that order, each deleted from the store
    // (and the store saved) before it is parsed; a copy that does not parse is dropped.
    static std::vector<GameEventData> GetSavedLateEvents();
    // The one-line log form: {"EventName":"<name>","Params":<map>,"AdditionalParams":<map>}, where a member
    // whose map is empty has nothing after its colon.
    std::string GetJson() const;

    static std::string LateEventKey(GameEventsNames eventName);
    static std::string ToLateJson(const EventDataLate& late);
    // False when the text is not such a record.
    static bool FromLateJson(const std::string& text, EventDataLate& out);
};

} // namespace quillmoor::services

namespace quillmoor::services {

// What a builder handed to a manager, as tests read it.
struct RecordedGameEvent {
    std::string name;
    EventParams parameters;
};

} // namespace quillmoor::services
