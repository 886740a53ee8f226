#pragma once
// The small scripts that write a command into "guanggao" (AdCommandChannel): on a click of their UI
// button, when their object is enabled, each frame of a counted window, or when their object is touched.
// Each keeps the class-wide copy `guanggao` of the last value it wrote.
#include <cstdint>

#include "ads/ClickTrigger.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Handle.hpp"

namespace engine {
class ComponentKinds;
class Object;
}  // namespace engine

// Its UI button asks for an interstitial (1).
class chapingguanggao : public AdButtonScript {
public:
    using AdButtonScript::AdButtonScript;
    static void Register(engine::ComponentKinds& kinds);
    static inline int guanggao = 0;

protected:
    void OnClicked() override;
};

// Its UI button asks for the banner (2).
class guanggaotiao : public AdButtonScript {
public:
    using AdButtonScript::AdButtonScript;
    static void Register(engine::ComponentKinds& kinds);
    static inline int guanggao = 0;

protected:
    void OnClicked() override;
};

// Enabling its object asks for an interstitial (1).
class guanggaochapingkai : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static void Register(engine::ComponentKinds& kinds);
    static inline int guanggao = 0;
    void OnEnable() override;
};

// Enabling its object removes the banners (3).
class guanggaoguan : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static void Register(engine::ComponentKinds& kinds);
    static inline int guanggao = 0;
    void OnEnable() override;
};

// Enabling its object asks for a rewarded video (4).
class guanggaovunduqu : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static void Register(engine::ComponentKinds& kinds);
    static inline int guanggao = 0;
    void OnEnable() override;
};

// Asks for a rewarded video (4) when created and again when the scene starts.
class vunduqu4 : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static void Register(engine::ComponentKinds& kinds);
    static inline int guanggao = 0;
    void Awake() override;
    void Start() override;
};

// Enabling its object asks for an interstitial (1); then, by a frame counter shared by every object of
// the class and never reset while the app runs, asks for the banner (2) on each frame whose count is 70
// to 98 and deactivates `ziji` (its own object) with its children from the count 100 on.
class guanggaokai : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static void Register(engine::ComponentKinds& kinds);
    static inline int guanggao = 0;
    // Frames counted by all objects of the class together: each adds 1 per frame.
    static inline std::int64_t jishi2 = 0;
    engine::Handle<engine::Object> ziji;
    void OnEnable() override;
    void Update() override;
};

// Enabling its object asks for the banner (2); then, by a class-wide frame counter as above, asks for a
// rewarded video (4) on each frame whose count is 100 to 109.
class guanggaotiaokai : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static void Register(engine::ComponentKinds& kinds);
    static inline int guanggao = 0;
    static inline std::int64_t jishi2 = 0;
    void OnEnable() override;
    void Update() override;
};

// Touching its object writes the command that the name of `anniu` spells, "1" to "5".
class vunkongzhi : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static void Register(engine::ComponentKinds& kinds);
    static inline int guanggao = 0;
    engine::Handle<engine::Object> anniu;
    void OnMouseDown() override;
};

// Touching its object writes the command that the name of `anniu` spells, "1" to "3".
class yuyankongzhi2 : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static void Register(engine::ComponentKinds& kinds);
    static inline int guanggao = 0;
    engine::Handle<engine::Object> anniu;
    void OnMouseDown() override;
};

// A music button of the ad layer that switches nothing: its click only tells "guanyinyue" from
// "kaiyinyue" by the name of `anniu`.
class guanggaoguanyinyue : public ClickTriggerScript {
public:
    using ClickTriggerScript::ClickTriggerScript;
    static void Register(engine::ComponentKinds& kinds);
    static inline float shenyin = 0.0f;  // not used
    engine::Handle<engine::Object> anniu;

protected:
    void OnClicked() override {}
};
