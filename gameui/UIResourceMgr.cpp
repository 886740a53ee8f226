#include "gameui/UIResourceMgr.hpp"

#include "core/AutoRect.hpp"
#include "engine/Log.hpp"
#include "engine/Material.hpp"
#include "engine/Resources.hpp"
#include "engine/Runtime.hpp"
#include "uikit/ResolutionConstant.hpp"

UIResourceMgr UIResourceMgr::instance;

UIResourceMgr& UIResourceMgr::GetInstance() {
    return instance;
}

void UIResourceMgr::FollowRuntime() {
    std::uint64_t runtimeId = engine::Runtime::Current().instanceId();
    if (runtimeId == m_RuntimeId) return;
    materialList.clear();
    m_RuntimeId = runtimeId;
}

engine::Material* UIResourceMgr::GetMaterial(const std::string& name) {
    FollowRuntime();
    // Every screen's atlases come through here: the factor that picks the variant is set first, as only
    // the layout calls would set it otherwise, and a screen may load its atlases before any layout.
    Dreadkin::AutoRect::ResetResolution();
    for (const MaterialInfo& info : materialList)
        if (info.name == name) return info.material;
    engine::Material* material = Load(name);
    materialList.push_back({name, material});
    return material;
}

engine::Material* UIResourceMgr::Load(const std::string& name) {
    std::string path = m_ui_material_path + name;
    if (ResolutionConstant::R == 0.5f) path += "_3gs";
    engine::Material* material = engine::Resources::GetMaterial(path);
    if (!material) {
        engine::Log("load material error: " + path);
        return nullptr;
    }
    // Loading the material loads its textures with it: they are resident from here on.
    (void)material->mainTexture();
    engine::Log("UI       " + name + "   Resource  Loaded.");
    return material;
}

void UIResourceMgr::LoadStartMenuUIMaterials() {
    for (const char* name : {"StartMenu", "Dialog", "Buttons"})
        GetMaterial(name);
}

void UIResourceMgr::LoadMapUIMaterials() {
    for (const char* name : {"ShopUI", "Buttons", "Map", "ArenaMenu"})
        GetMaterial(name);
}

void UIResourceMgr::LoadAllUIMaterials() {
    for (const char* name :
         {"ArenaMenu", "Buttons", "ShopUI", "Weapons", "Weapons2", "Weapons3", "Avatar", "Dialog"})
        GetMaterial(name);
}

void UIResourceMgr::LoadAllGameUIMaterials() {
    for (const char* name : {"GameUI", "Buttons"})
        GetMaterial(name);
}

void UIResourceMgr::UnloadAllUIMaterials() {
    // The engine keeps loaded resources for the life of the runtime, so there is nothing more to release.
    materialList.clear();
}

void UIResourceMgr::UnLoadMaterial(const std::string& name) {
    FollowRuntime();
    for (auto it = materialList.rbegin(); it != materialList.rend(); ++it) {
        if (it->name != name) continue;
        it->material = nullptr;
        materialList.erase(std::next(it).base());
        engine::Log("UnLoad UI Resource:" + name);
        return;
    }
    engine::Log("Unload material error: " + m_ui_material_path + name);
}
