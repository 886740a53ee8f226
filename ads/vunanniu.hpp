#pragma once
#include "ads/ClickTrigger.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Handle.hpp"

namespace engine {
class ComponentKinds;
class Object;
}  // namespace engine

// The video button: touching its object picks the reward kind by the name of `anniu` and asks for a
// rewarded video; while a video plays ("vunyinyue" 1) the menu music object `yinyue` is hidden.
class vunanniu : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static void Register(engine::ComponentKinds& kinds);

    Trigger trigger = Trigger::OnClick;  // not used
    engine::Handle<engine::Object> anniu;
    engine::Handle<engine::Object> yinyue;
    // Copies of the keys.
    static inline int guanggao = 0;
    static inline int vunguanggaoleixing = 0;
    static inline int Music = 0;
    static inline int vunyinyue = 0;

    void Awake() override;
    void OnMouseDown() override;
    void Update() override;
};
