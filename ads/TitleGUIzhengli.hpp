#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/Behaviour.hpp"
#include "engine/Handle.hpp"
#include "engine/Services.hpp"

namespace engine {
class ComponentKinds;
class Object;
struct VideoAdFinish;
}  // namespace engine

// The video controller: starts the outside video-ad service, loads (command 4) and plays (command 5)
// its rewarded placement when "guanggao" asks, and pays the reward when a video ends.
class TitleGUIzhengli : public engine::Behaviour {
public:
    explicit TitleGUIzhengli(engine::Object& owner);
    static void Register(engine::ComponentKinds& kinds);

    // The service's application id for each platform (settings of the build); only the Android one is
    // handed to the service.
    std::string iOSAppID, androidAppID, windowsAppID;
    // Placement id -> whether the service reports it playable, in this order: the default placement,
    // then the rewarded one.
    std::vector<std::pair<std::string, bool>> placements;
    // The placement ids in table order, built when the scene starts.
    std::vector<std::string> placementIdList;
    // The service reported that it is initialised; only recorded.
    bool adInited = false;
    engine::Handle<engine::Object> shanchu1, shanchu2, shanchu3;  // not used

    static inline int guanggao = 0;            // the last command read
    static inline float shenyin = 0.0f;        // not used
    static inline int znzbaoshi = 0;           // copy of the bonus counter
    static inline int vunyinyue = 0;           // copy of "vunyinyue"
    static inline int vunguanggaoleixing = 0;  // copy of the reward kind

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Pays the reward of the video that ended and brings the menu music back.
    void AdFinished(const engine::VideoAdFinish& finish);

private:
    std::vector<engine::SubscriptionId> handlers_;
};

// The controller's log lines: the sample label, today's date and ": " before the message.
void DebugLog(const std::string& message);
