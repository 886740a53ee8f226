#pragma once
#include "engine/Behaviour.hpp"
#include "engine/Handle.hpp"

namespace engine {
class ComponentKinds;
class Object;
}  // namespace engine

// The reward and promotion panel. Its buttons share this class and tell their role by the name of
// `mingzi`: "renzheng" the reward button, "jiantingqi" the panel's opener, "guanbi" the close button,
// "lianjie" the promotion link. The statics are shared by all of them.
class jiangli : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static void Register(engine::ComponentKinds& kinds);

    // Frames since the reward button was touched; kStopped while no reward sequence runs, which is also
    // where the count ends by itself.
    static constexpr int kStopped = 1000;
    static inline int jishi5xing = kStopped;
    // Copy of "youxibenben": at most 1 not yet rewarded, 2 rewarded. Only an opener loads it from the key.
    static inline int youxibenben = 0;
    static inline int znzbaoshi = 0;  // copy of the bonus counter

    engine::Handle<engine::Object> mingzi;
    engine::Handle<engine::Object> anniu1, anniu2;  // the link button before and after use
    engine::Handle<engine::Object> jiemian;         // the panel
    engine::Handle<engine::Object> zimu1, zimu2, zimu3;

    void OnEnable() override;
    void OnMouseDown() override;
    void Update() override;

private:
    bool Is(const char* role) const;
};
