#pragma once
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/Behaviour.hpp"
#include "engine/Handle.hpp"
#include "uikit/UIAnimations.hpp"
#include "uikit/UIControl.hpp"

class UIManager;
namespace engine {
class Material;
}

// Builds a screen of buttons, images and texts from an XML description (the text resource m_ui_cfgxml)
// when the scene starts, into m_UIManagerRef, and runs the description's translate and rotate animations
// on them. The description's root may have any name; its "UIElem" children hold controls and its
// "UIAnimation" children hold "Animation" elements. A description that is not well-formed, or an element
// with a bad id, number or rectangle, stops the building with a log line; what was built stays.
// The helper owns the controls and takes them out of the manager when it goes.
class UIHelper : public engine::Behaviour {
public:
    using Behaviour::Behaviour;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Records where the animation's controls stand now and sets it going; an unknown id logs a line.
    void StartAnimation(int index);
    // The material m_ui_material_path + name + "_M"; null with a log line when there is none.
    engine::Material* LoadUIMaterial(const std::string& name);

    // Null when no control or animation has that id.
    UIControl* GetControl(int id) const;
    UIAnimations* GetAnimation(int id);

    std::string m_ui_cfgxml;
    std::string m_ui_material_path;
    std::string m_font_path;
    engine::Handle<UIManager> m_UIManagerRef;

private:
    friend class UIHelperBuilder;
    void ApplyAnimation(UIAnimations& animation);

    std::unordered_map<int, std::unique_ptr<UIControl>> m_control_table;
    // By id, which is the order they are advanced in within a frame.
    std::map<int, UIAnimations> m_animations;
};
