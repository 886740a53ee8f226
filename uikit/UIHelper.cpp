/*
 * Builds a screen's controls and animations from an XML description, then plays the animations.
 * Start fills two tables keyed by id through a short-lived UIHelperBuilder, which reads controls
 * first so that each animation can be checked against the controls it names. The table owns the
 * controls, while the UI manager gets plain pointers that OnDestroy takes back. StartAnimation
 * records where the controls stand; from then on Update advances each running animation and writes
 * the recorded position plus the translation, and the angle, into its controls.
 */
#include "uikit/UIHelper.hpp"

#include <fmt/format.h>

#include <optional>
#include <pugixml.hpp>
#include <string_view>
#include <vector>

#include "engine/Log.hpp"
#include "engine/Resources.hpp"
#include "engine/Time.hpp"
#include "uikit/TextParse.hpp"
#include "uikit/UIClickButton.hpp"
#include "uikit/UIImage.hpp"
#include "uikit/UIManager.hpp"
#include "uikit/UIPushButton.hpp"
#include "uikit/UISelectButton.hpp"
#include "uikit/UIText.hpp"

namespace {

// π / 180: the description gives angles in degrees, the controls take radians.
constexpr float kDeg2Rad = 0.017453292f;

std::string Attribute(const pugi::xml_node& node, const char* name) {
    // pugixml answers a missing attribute with empty text, so missing and empty look the same to
    // the callers.
    return std::string(TextParse::Trim(node.attribute(name).value()));
}

// The pieces are views into the given text, which must outlive them. Empty pieces are kept: "1,,3"
// gives three and empty text gives one, so that IntList can reject them.
std::vector<std::string_view> SplitList(std::string_view text) {
    std::vector<std::string_view> pieces;
    while (true) {
        std::size_t comma = text.find(',');
        pieces.push_back(TextParse::Trim(text.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return pieces;
}

// A count of 0 accepts a list of any length. One bad piece makes the whole list fail, and so does
// empty text, whose single empty piece is not a number.
std::optional<std::vector<int>> IntList(std::string_view text, std::size_t count) {
    std::vector<std::string_view> pieces = SplitList(text);
    if (count && pieces.size() != count) return std::nullopt;
    std::vector<int> values;
    for (std::string_view piece : pieces) {
        std::optional<int> value = TextParse::Int(piece);
        if (!value) return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

std::optional<engine::Rect> ParseRect(std::string_view text) {
    auto v = IntList(text, 4);
    if (!v) return std::nullopt;
    return engine::Rect(static_cast<float>((*v)[0]), static_cast<float>((*v)[1]), static_cast<float>((*v)[2]),
                        static_cast<float>((*v)[3]));
}

}  // namespace

// Reads the description into the helper; each step answers false, with a log line, at the first fault.
class UIHelperBuilder {
public:
    explicit UIHelperBuilder(UIHelper& helper) : helper_(helper) {}

    void Build() {
        const engine::TextAsset* asset = engine::Resources::GetText(helper_.m_ui_cfgxml);
        // Without the text nothing is built and both tables stay empty.
        if (!asset) return;
        pugi::xml_document document;
        // load_buffer parses a copy, so the shared text resource is not altered.
        pugi::xml_parse_result parsed = document.load_buffer(asset->text.data(), asset->text.size());
        if (!parsed) {
            Fail(fmt::format("not well-formed XML ({} at offset {})", parsed.description(), parsed.offset));
            return;
        }
        pugi::xml_node root = document.document_element();
        // All controls come before any animation, wherever they stand in the file, because
        // BuildAnimation looks up the ids it is given. The first fault ends the build; what was
        // kept up to then stays in the tables and in the manager.
        for (pugi::xml_node elem : root.children("UIElem"))
            for (pugi::xml_node node : elem.children())
                if (!BuildControl(node)) return;
        for (pugi::xml_node group : root.children("UIAnimation"))
            for (pugi::xml_node node : group.children("Animation"))
                if (!BuildAnimation(node)) return;
    }

private:
    // The result is false in every case, so that a caller can log and give up in one return
    // statement.
    bool Fail(const std::string& what) {
        engine::Log(fmt::format("UIHelper {}: {}", helper_.m_ui_cfgxml, what));
        return false;
    }

    bool ReadInt(const pugi::xml_node& node, const char* name, int& out) {
        std::string text = Attribute(node, name);
        std::optional<int> value = TextParse::Int(text);
        // A missing attribute fails here too, which makes each attribute read this way a required
        // one. out is written only on success.
        if (!value) return Fail(fmt::format("{} {} \"{}\" is not a whole number", node.name(), name, text));
        out = *value;
        return true;
    }

    bool ReadFloat(const pugi::xml_node& node, const char* name, float& out) {
        std::string text = Attribute(node, name);
        std::optional<float> value = TextParse::Float(text);
        if (!value) return Fail(fmt::format("{} {} \"{}\" is not a number", node.name(), name, text));
        out = *value;
        return true;
    }

    bool ReadRect(const pugi::xml_node& node, engine::Rect& out) {
        std::string text = Attribute(node, "rect");
        std::optional<engine::Rect> rect = ParseRect(text);
        if (!rect) return Fail(fmt::format("{} rect \"{}\" is not four whole numbers", node.name(), text));
        out = *rect;
        return true;
    }

    // The sprite of a child element, when there is one: its texture rectangle and material.
    bool ReadSprite(const pugi::xml_node& node, const char* child, engine::Material*& material,
                    engine::Rect& textureRect, bool& present) {
        pugi::xml_node sprite = node.child(child);
        present = static_cast<bool>(sprite);
        // A missing child is no fault: the caller sees present as false and leaves that sprite as
        // it is.
        if (!present) return true;
        if (!ReadRect(sprite, textureRect)) return false;
        // A material that cannot be loaded is logged there but does not stop the build; the sprite
        // then gets a null material.
        material = helper_.LoadUIMaterial(Attribute(sprite, "material"));
        return true;
    }

    // Id, rectangle and the enable and visible flags, which apply only when at least 2 characters long.
    bool ReadCommon(const pugi::xml_node& node, int& id, engine::Rect& rect, UIControl& control) {
        if (!ReadInt(node, "id", id) || !ReadRect(node, rect)) return false;
        // Keep would replace the earlier control under this id and destroy it while the manager
        // still has its pointer, so a second use of an id must be refused here.
        if (helper_.m_control_table.count(id)) return Fail(fmt::format("{} id {} is taken", node.name(), id));
        control.SetId(id);
        std::string enable = Attribute(node, "enable");
        // Any text of two or more characters other than "true" switches the flag off; "1" is too
        // short and leaves the control's default.
        if (enable.size() >= 2) control.SetEnable(enable == "true");
        std::string visible = Attribute(node, "visible");
        if (visible.size() >= 2) control.SetVisible(visible == "true");
        return true;
    }

    void Keep(int id, std::unique_ptr<UIControl> control) {
        // The pointer has to be handed over before the move below, which empties the unique_ptr.
        // The object itself does not move, so the manager's pointer stays good while the table
        // holds the control.
        if (UIManager* manager = helper_.m_UIManagerRef.get()) manager->Add(control.get());
        helper_.m_control_table[id] = std::move(control);
    }

    bool BuildControl(const pugi::xml_node& node) {
        std::string_view name = node.name();
        if (name == "UIButton") return BuildButton(node);
        if (name == "UIImage") return BuildImage(node);
        if (name == "UIText") return BuildText(node);
        // Elements with other names are skipped without a log line.
        return true;
    }

    bool BuildButton(const pugi::xml_node& node) {
        std::string type = Attribute(node, "type");
        std::unique_ptr<UIButtonBase> button;
        if (type == "click")
            button = std::make_unique<UIClickButton>();
        else if (type == "push")
            button = std::make_unique<UIPushButton>();
        else if (type == "select")
            button = std::make_unique<UISelectButton>();
        else
            return true;
        int id = 0;
        engine::Rect rect;
        // The control is still owned by the local pointer; if any step fails before Keep, it is
        // destroyed without having reached the manager or the table.
        if (!ReadCommon(node, id, rect, *button)) return false;
        button->SetRect(rect);
        constexpr std::pair<const char*, UIButtonBase::State> kStates[] = {
            {"Normal", UIButtonBase::Normal},
            {"Press", UIButtonBase::Pressed},
            {"Disable", UIButtonBase::Disabled}};
        for (const auto& [child, state] : kStates) {
            engine::Material* material = nullptr;
            engine::Rect textureRect;
            bool present = false;
            if (!ReadSprite(node, child, material, textureRect, present)) return false;
            // The sprite takes its size from its texture rectangle, so the button's own rect does
            // not scale it.
            if (present) button->SetTexture(state, material, textureRect);
        }
        engine::Material* material = nullptr;
        engine::Rect textureRect;
        bool present = false;
        if (!ReadSprite(node, "Hover", material, textureRect, present)) return false;
        // Uses the overload without an offset, so the hover sprite sits at the button's centre.
        if (present) button->SetHoverSprite(material, textureRect);
        Keep(id, std::move(button));
        return true;
    }

    bool BuildImage(const pugi::xml_node& node) {
        auto image = std::make_unique<UIImage>();
        int id = 0;
        engine::Rect rect;
        if (!ReadCommon(node, id, rect, *image)) return false;
        image->SetRect(rect);
        engine::Material* material = nullptr;
        engine::Rect textureRect;
        bool present = false;
        if (!ReadSprite(node, "Texture", material, textureRect, present)) return false;
        if (present) image->SetTexture(material, textureRect);
        Keep(id, std::move(image));
        return true;
    }

    bool BuildText(const pugi::xml_node& node) {
        auto text = std::make_unique<UIText>();
        int id = 0;
        engine::Rect rect;
        if (!ReadCommon(node, id, rect, *text)) return false;
        text->SetRect(rect);
        // Each of these applies only when at least 2 characters long, so a one-digit gap is not read.
        if (Attribute(node, "chargap").size() >= 2) {
            int gap = 0;
            if (!ReadInt(node, "chargap", gap)) return false;
            text->SetCharacterSpacing(static_cast<float>(gap));
        }
        // "10" and "-5" are read, while "5" leaves the spacing the text already has.
        if (Attribute(node, "linegap").size() >= 2) {
            int gap = 0;
            if (!ReadInt(node, "linegap", gap)) return false;
            text->SetLineSpacing(static_cast<float>(gap));
        }
        std::string autoline = Attribute(node, "autoline");
        if (autoline.size() >= 2) text->SetAutoLine(autoline == "true");
        std::string align = Attribute(node, "align");
        if (align.size() >= 2) {
            // Unlike an unknown element or button type, an unknown alignment is a fault and ends
            // the build.
            if (align == "left")
                text->SetAlignStyle(UIText::left);
            else if (align == "center")
                text->SetAlignStyle(UIText::center);
            else if (align == "right")
                text->SetAlignStyle(UIText::right);
            else
                return Fail(fmt::format("UIText align \"{}\" is not left, center or right", align));
        }
        // The text's own colour stands when the attribute is missing or shorter than two
        // characters.
        engine::Color color = text->GetColor();
        std::string colorText = Attribute(node, "color");
        if (colorText.size() >= 2) {
            auto rgba = IntList(colorText, 4);
            if (!rgba) return Fail(fmt::format("UIText color \"{}\" is not four whole numbers", colorText));
            // Channels are written as 0 to 255 and scaled to 0 to 1, so 51 becomes 0.2. The range
            // is not checked.
            color = {(*rgba)[0] / 255.0f, (*rgba)[1] / 255.0f, (*rgba)[2] / 255.0f, (*rgba)[3] / 255.0f};
        }
        std::string_view content = node.text().get();
        std::size_t begin = content.find_first_not_of(" \t\r\n");
        // Only the white space around the content goes, such as the indentation of the XML; line
        // breaks inside it stay.
        content = begin == std::string_view::npos
                      ? std::string_view{}
                      : content.substr(begin, content.find_last_not_of(" \t\r\n") - begin + 1);
        // content is a view into the XML document, which ends with Build, so the text is given a
        // string of its own.
        text->Set(helper_.m_font_path + Attribute(node, "font"), std::string(content), color);
        Keep(id, std::move(text));
        return true;
    }

    bool BuildAnimation(const pugi::xml_node& node) {
        // Filled as a local and stored only at the end, so an animation that fails halfway never
        // gets into the table.
        UIAnimations animation;
        std::string idText = Attribute(node, "id");
        std::string controlsText = Attribute(node, "control_id");
        // Logged before they are parsed, so the log shows the raw texts even of an animation that
        // then fails.
        engine::Log(idText);
        engine::Log(controlsText);
        if (!ReadInt(node, "id", animation.animation_id)) return false;
        if (helper_.m_animations.count(animation.animation_id))
            return Fail(fmt::format("Animation id {} is taken", animation.animation_id));
        // At least one id is needed, because an empty list does not parse.
        auto ids = IntList(controlsText, 0);
        if (!ids) return Fail(fmt::format("Animation control_id \"{}\" is not a list of ids", controlsText));
        for (int id : *ids) {
            // An animation of a control that does not exist could never run.
            if (!helper_.m_control_table.count(id))
                return Fail(fmt::format("Animation {} moves control {}, which is not built",
                                        animation.animation_id, id));
            UIAnimations::ControlData data;
            data.control_id = id;
            animation.control_data.push_back(data);
        }
        if (pugi::xml_node translate = node.child("Translate")) {
            animation.translate_have = true;
            if (!ReadFloat(translate, "time", animation.translate_time)) return false;
            std::string offset = Attribute(translate, "offset");
            // The time is required but the offset is not; without one the translation runs its
            // time with an offset of zero.
            if (!offset.empty()) {
                auto d = IntList(offset, 2);
                if (!d) return Fail(fmt::format("Translate offset \"{}\" is not two whole numbers", offset));
                animation.translate_offset = {static_cast<float>((*d)[0]), static_cast<float>((*d)[1])};
            }
            ReadFlags(translate, animation.translate_restore, animation.translate_loop,
                      animation.translate_reverse);
        }
        if (pugi::xml_node rotate = node.child("Rotate")) {
            animation.rotate_have = true;
            float degrees = 0;
            if (!ReadFloat(rotate, "time", animation.rotate_time) || !ReadFloat(rotate, "angle", degrees))
                return false;
            // An angle of 90 is stored as about 1.5708.
            animation.rotate_angle = degrees * kDeg2Rad;
            ReadFlags(rotate, animation.rotate_restore, animation.rotate_loop, animation.rotate_reverse);
        }
        // std::move is only a cast here; the contents move in the assignment itself, after the id
        // has been read as the key.
        helper_.m_animations[animation.animation_id] = std::move(animation);
        return true;
    }

    static void ReadFlags(const pugi::xml_node& node, bool& restore, bool& loop, bool& reverse) {
        auto flag = [&](const char* name, bool& out) {
            std::string value = Attribute(node, name);
            // Here any text that is not empty counts, unlike the flags of the controls: "1" sets
            // the flag to false. An absent attribute keeps the default, false.
            if (!value.empty()) out = value == "true";
        };
        flag("restore", restore);
        flag("loop", loop);
        flag("reverse", reverse);
    }

    UIHelper& helper_;
};

void UIHelper::Start() {
    // Ids are checked against these tables during the build, so entries of an earlier run would
    // count as taken.
    m_control_table.clear();
    m_animations.clear();
    UIHelperBuilder(*this).Build();
}

void UIHelper::OnDestroy() {
    // The manager holds plain pointers to controls that this table owns, so they are withdrawn
    // before the table goes. When the reference yields no manager there is nothing to withdraw.
    if (UIManager* manager = m_UIManagerRef.get())
        for (auto& [id, control] : m_control_table)
            manager->Remove(control.get());
}

engine::Material* UIHelper::LoadUIMaterial(const std::string& name) {
    // The name "Panel" asks for Panel_M under the material path.
    std::string resource = m_ui_material_path + name + "_M";
    engine::Material* material = engine::Resources::GetMaterial(resource);
    if (!material) engine::Log("load material error: " + resource);
    return material;
}

// The helper keeps ownership; the pointer is good only as long as the control stays in the table.
UIControl* UIHelper::GetControl(int id) const {
    auto it = m_control_table.find(id);
    return it == m_control_table.end() ? nullptr : it->second.get();
}

UIAnimations* UIHelper::GetAnimation(int id) {
    auto it = m_animations.find(id);
    return it == m_animations.end() ? nullptr : &it->second;
}

void UIHelper::StartAnimation(int index) {
    // index is the animation's id from the description, not its place in a list.
    UIAnimations* animation = GetAnimation(index);
    if (!animation) {
        engine::Log(fmt::format("UIHelper {}: no animation {}", m_ui_cfgxml, index));
        return;
    }
    for (UIAnimations::ControlData& data : animation->control_data) {
        UIControl* control = GetControl(data.control_id);
        if (!control) continue;
        // ApplyAnimation adds the translation to this fixed position; adding it to the current
        // rectangle would pile up frame after frame. Restarting an animation halfway takes the
        // position reached so far as the new base.
        data.pos = {control->GetRect().x, control->GetRect().y};
        data.angle = control->GetRotate();
    }
    // Reset has to come first: it sets the states to none, so after Start it would stop the
    // animation again.
    animation->Reset();
    animation->Start();
}

void UIHelper::Update() {
    // Each animation sets absolute values, so when two of them move the same control, the one
    // applied last in the frame decides.
    for (auto& [id, animation] : m_animations)
        if (animation.IsRuning()) ApplyAnimation(animation);
}

void UIHelper::ApplyAnimation(UIAnimations& animation) {
    // Advance before reading: the getters return what this step computed and then move the state
    // on.
    animation.Update(engine::Time::Delta());
    std::optional<engine::Vec2> t;
    std::optional<float> r;
    // Read once per frame and shared by all controls, because each call may change the state; a
    // read per control would run through wait_end and end within one frame. The state is tested
    // beforehand since the final read returns a value that must still be applied while setting the
    // state to none.
    if (animation.translate_state != UIAnimations::none) t = animation.GetTranslate();
    if (animation.rotate_state != UIAnimations::none) r = animation.GetRotate();
    for (const UIAnimations::ControlData& data : animation.control_data) {
        UIControl* control = GetControl(data.control_id);
        if (!control) continue;
        if (t) {
            const engine::Rect& rect = control->GetRect();
            // The size is carried over and only the position changes. With a recorded x of 100 and
            // an offset of 50, half the time puts the control at 125.
            control->SetRect({data.pos.x + t->x, data.pos.y + t->y, rect.width, rect.height});
        }
        // The angle is set, not added to the recorded one; texts never turn.
        if (r) control->SetRotate(*r);
    }
}
