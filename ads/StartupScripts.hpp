#pragma once
#include "engine/Behaviour.hpp"

namespace engine {
class ComponentKinds;
}

// The start-up scene's script: when created, caps a wide screen near 1080 pixels (the width divided by
// the whole-number factor width / 1080) and loads "StartMenuUI" at once.
class fenbianlv : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static void Register(engine::ComponentKinds& kinds);

    // The screen size found at start, in pixels.
    static inline int width = 0;
    static inline int height = 0;
    static inline int suowidth = 1080;
    static inline int suoheight = 0;  // not used
    static inline int suo = 0;        // not used

    void Awake() override;
};

// The alternative start-up script: when the scene starts, sets 960 x 640 and loads "StartMenuUI" 0.1 s
// later.
class pingmu3 : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static void Register(engine::ComponentKinds& kinds);

    // The screen size found at start, in pixels.
    static inline int width = 0;
    static inline int height = 0;
    static inline int suowidth = 0;   // not used
    static inline int suoheight = 0;  // not used
    static inline int suo = 0;        // not used

    void Start() override;
};
