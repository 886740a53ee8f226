#pragma once
// The promotion layer's switches, and two placeholders without behaviour.
#include "engine/Behaviour.hpp"
#include "engine/Handle.hpp"

namespace engine {
class ComponentKinds;
class Object;
}  // namespace engine

// When its object is enabled, shows the optional objects `kai` to `kai4` that are set, only when both
// "shenhe2" and "guanbiguanggao" are 1.
class shenhejiashijianguanggao : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static void Register(engine::ComponentKinds& kinds);
    static inline int shenhe2 = 0;  // copies of the keys
    static inline int guanbiguanggao = 0;
    engine::Handle<engine::Object> kai, kai2, kai3, kai4;
    void OnEnable() override;
};

// The death-counter switch: each time its object is enabled it shows one of `guangkao` and `huobi` by
// "siwangcishu" (1 the first, 2 the second) and flips the key to the other value; an unset key (or any
// other value) changes nothing.
class siwangcishukongzhi1 : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static void Register(engine::ComponentKinds& kinds);
    static inline int siwangcishu = 0;  // copy of the key
    engine::Handle<engine::Object> guangkao, huobi;
    void OnEnable() override;
};

// Starts the death counter: enabling its object sets "siwangcishu" to 1.
class siwangcishukongzhi2 : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static void Register(engine::ComponentKinds& kinds);
    static inline int siwangcishu = 0;
    void OnEnable() override;
};

// A placeholder: waits 4 s when the scene starts and does nothing else.
class gc_con : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static void Register(engine::ComponentKinds& kinds);
    static inline int money = 0;  // not used
    static void shangchuancundang() {}
    void Start() override;
};

// A placeholder without behaviour.
class gc_conshiyan : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static void Register(engine::ComponentKinds& kinds);
    engine::Handle<engine::Object> wenzi;  // not used
};
