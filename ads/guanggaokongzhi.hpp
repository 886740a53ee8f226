#pragma once
#include <vector>

#include "engine/Behaviour.hpp"
#include "engine/Handle.hpp"
#include "engine/Services.hpp"

namespace engine {
class ComponentKinds;
class Object;
}  // namespace engine

// The ad controller: polls the command key "guanggao" every frame and turns each command into calls of
// the outside banner, interstitial and rewarded-video ad service (the runtime's, reached anew each time
// because a port or a test may install another). Of the service's answers it acts on the
// interstitial-ready query and the interstitial's loaded event only; its other events are logged.
class guanggaokongzhi : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static void Register(engine::ComponentKinds& kinds);

    engine::Handle<engine::Object> wenzi;  // not used
    // The last command read.
    static inline int guanggao = 0;

    // Clears the command and starts the service.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void initAdService();
    // Command 1: show the interstitial when one is ready, else ask for one (shown when it has loaded).
    void chaping();
    // Command 2: the smart banner "defaultBanner" at the bottom centre.
    void guanggaotiao();
    // Command 3: remove "defaultBanner" and the native banner "defaultNativeBanner".
    void guanbiguanggaotiao();
    // Command 4: ask for a rewarded video; the command stays, so this repeats every frame.
    void duqu();
    // Command 5: show the rewarded video, then command 4.
    void bofang();

private:
    void SetCommand(int command);
    std::vector<engine::SubscriptionId> handlers_;
};
