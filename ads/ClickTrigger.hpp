#pragma once
#include "engine/Audio.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Content.hpp"
#include "engine/Handle.hpp"
#include "engine/Object.hpp"

// When a button script of the ad layer reacts; only OnClick is ever acted on.
enum class Trigger : int { OnClick = 0, OnMouseOver = 1, OnMouseOut = 2, OnPress = 3, OnRelease = 4 };

// A script on an object with a UI button: it reacts to the button's click (the message "OnClick" sent to
// its object) only while it is enabled and its `trigger` is OnClick.
class ClickTriggerScript : public engine::Behaviour {
public:
    explicit ClickTriggerScript(engine::Object& owner);
    Trigger trigger = Trigger::OnClick;

protected:
    virtual void OnClicked() = 0;
};

// The button scripts that also carry the editor's sound fields; of them only `trigger` is used.
class AdButtonScript : public ClickTriggerScript {
public:
    using ClickTriggerScript::ClickTriggerScript;
    engine::Handle<engine::Object> obj1, obj2;
    engine::AudioClip* audioClip = nullptr;
    float volume = 1.0f;
    float pitch = 1.0f;

    // Registers `name` as kind T with the fields above.
    template <class T>
    static void RegisterButton(engine::ComponentKinds& kinds, const char* name) {
        kinds.Register<T>(name)
            .Field("obj1", &AdButtonScript::obj1)
            .Field("obj2", &AdButtonScript::obj2)
            .Field("audioClip", &AdButtonScript::audioClip)
            .Field("trigger", &ClickTriggerScript::trigger)
            .Field("volume", &AdButtonScript::volume)
            .Field("pitch", &AdButtonScript::pitch);
    }
};
