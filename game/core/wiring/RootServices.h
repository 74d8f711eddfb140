#pragma once
// The services root: the object of the scene "InitializeServices" that holds every service of the
// application as a child and lives for the whole process. When it wakes it configures the engine and loads
// the device language's texts; while it is enabled every logged exception becomes one "exception" analytics
// event (at most one per process). When it starts it wires the services to each other, registers the
// configuration manager and the level-content downloader, runs the service start-up in a fixed order while
// it moves the splash's bar, and loads the scene "main".
//
// Start-up order: the consent flow; the device-data event (install session only); the ordered services
// (the bar from 0.5 towards 0.95); the configuration and the first initialisation of the global game state;
// the cloud save (started, not awaited); the game services; then "main". A failure ends the start-up where it
// happened (logged as an exception, no "main"); the root's destruction (the application quitting) ends it
// quietly between steps. The consent flow has no time limit: the start-up waits for a player who has not yet
// answered the notice or the consent dialog (the flow bounds its own waits for the consent platform). Each
// game service has its own limit, so that a start that never ends cannot keep "main" from loading.
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

class IGameServices;
class IServicesInitOrderManager;

class RootServices : public engine::Component {
public:
    static constexpr int kTargetFrameRate = 60;
    static constexpr int kTweenCapacity = 200;
    static constexpr int kSequenceCapacity = 125;
    // The splash bar's share of the ordered service start-up.
    static constexpr float kServicesProgressFrom = 0.5f;
    static constexpr float kServicesProgressSpan = 0.45f;
    static constexpr float kServicesProgressStepSeconds = 3.0f;

    // The first component of type T on the root's object or below it, inactive ones included, depth first.
    template <class T> T* FindChild() const { return GetGameObject()->GetComponentInChildren<T>(true); }

    // Maps the ordered initializer's progress (0..1) onto the splash bar's range 0.5..0.95.
    static void ShowServicesProgress(float curProgress, float nextProgress);
    // The engine's logged-message listener: logged exceptions only become the "exception" event, with the
    // recent taps. May run on any thread; touches no object.
    static void LogCallback(std::string_view condition, std::string_view stackTrace, engine::LogType type);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    static engine::Task<void> Init(engine::Handle<RootServices> self, engine::CancellationToken token);
    static engine::Task<void> InitServices(engine::Handle<RootServices> self,
                                           engine::CancellationToken token);
    static void SendTechData();

    engine::Handle<IServicesInitOrderManager> m_servicesInitOrderManager;
    engine::Handle<IGameServices> m_gameServices;
    uint64_t m_logListener = 0;
};
