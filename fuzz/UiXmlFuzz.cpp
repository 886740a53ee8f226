// Feeds arbitrary text to the XML UI builder as its screen description and lets the built screen and its
// animations run for a few frames.
#include <cstdint>
#include <string>

#include "FuzzRuntime.hpp"
#include "engine/Handle.hpp"
#include "engine/Object.hpp"
#include "engine/Resources.hpp"
#include "engine/Runtime.hpp"
#include "uikit/UIHelper.hpp"
#include "uikit/UIManager.hpp"

namespace {
engine::Handle<UIManager> gManager;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz_support::QuietSetup setup{
        500, true, {}, [](engine::Runtime&) {
            gManager = engine::Object::Create("Screen")->AddComponent<UIManager>();
            gManager->SetParameter(8, 1, false);
        }};
    engine::Runtime& runtime = fuzz_support::QuietRuntime(setup);
    runtime.resources().AddText("fuzz_xml", std::string(reinterpret_cast<const char*>(data), size));
    engine::Object* holder = engine::Object::Create("Helper");
    UIHelper* helper = holder->AddComponent<UIHelper>();
    helper->m_ui_cfgxml = "fuzz_xml";
    helper->m_ui_material_path = "";
    helper->m_font_path = "";
    helper->m_UIManagerRef = gManager;
    runtime.Step(0.125f);  // Start builds the screen
    for (int id = 0; id < 4; ++id)
        helper->StartAnimation(id);
    for (int frame = 0; frame < 4; ++frame)
        runtime.Step(0.125f);
    engine::Object::Destroy(holder);
    runtime.Step(0.125f);
    return 0;
}
