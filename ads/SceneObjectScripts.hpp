#pragma once
// Small behaviours that scene objects carry with editor-set references. A reference left empty makes
// its step do nothing.
#include <vector>

#include "ads/ClickTrigger.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Handle.hpp"

namespace engine {
class ComponentKinds;
class Material;
class Object;
}  // namespace engine

// When the scene starts, marks `obj1` to survive scene changes.
class changjingbushanchu : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static void Register(engine::ComponentKinds& kinds);
    engine::Handle<engine::Object> obj1;
    void Start() override;
};

// When created, gives the object's renderer one of the first five `mats`, drawn at random.
class caizhisuiji : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static void Register(engine::ComponentKinds& kinds);
    std::vector<engine::Material*> mats;
    void Awake() override;
};

// Each time the object is enabled, deactivates `obj1` with its children 0.4 s later.
class shengyintexiao : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static void Register(engine::ComponentKinds& kinds);
    engine::Handle<engine::Object> obj1;
    void OnEnable() override;
};

// The language switch: when created, keeps the text objects of the language in "yuyan" (1 English, the
// default; 2 Chinese) and destroys the others; any other value keeps both sets.
class zhongyingwen : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static void Register(engine::ComponentKinds& kinds);
    static inline int yuyan = 1;
    engine::Handle<engine::Object> e1, e2, e3, e4, e5;  // English texts
    engine::Handle<engine::Object> c1, c2, c3, c4, c5;  // Chinese texts
    void Awake() override;
};

// Its UI button loads the scene "1".
class huanguan : public AdButtonScript {
public:
    using AdButtonScript::AdButtonScript;
    static void Register(engine::ComponentKinds& kinds);
    static inline int guanggao = 0;  // not used

protected:
    void OnClicked() override;
};

// Touching the object activates `shengyin` (a sound object) with its children.
class Wardrobeshengyin : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static void Register(engine::ComponentKinds& kinds);
    engine::Handle<engine::Object> shengyin;
    void OnMouseDown() override;
};
