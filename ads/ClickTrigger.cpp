#include "ads/ClickTrigger.hpp"

#include "engine/Object.hpp"

ClickTriggerScript::ClickTriggerScript(engine::Object& owner) : Behaviour(owner) {
    Listen("OnClick", [this] {
        // The engine delivers messages to disabled behaviours too.
        if (enabled() && trigger == Trigger::OnClick) OnClicked();
    });
}
