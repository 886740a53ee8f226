#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Material;
}

// One entry of the atlas cache: the name as requested (without the "_3gs" of the half-size variant) and
// the material, null when loading failed.
struct MaterialInfo {
    std::string name;
    engine::Material* material = nullptr;
};

// The cache of the UI atlases by name. On half-size screens (ResolutionConstant::R exactly 0.5) it loads
// the "_3gs" variant. Every answer, a failed one too, is kept until UnloadAllUIMaterials, which the screens
// call before they load another scene. Each request sets the factor from the screen first.
class UIResourceMgr {
public:
    static UIResourceMgr& GetInstance();

    // Null, logged once, for a missing atlas until the cache is emptied.
    engine::Material* GetMaterial(const std::string& name);
    void LoadStartMenuUIMaterials();
    void LoadMapUIMaterials();
    void LoadAllUIMaterials();
    void LoadAllGameUIMaterials();
    void UnloadAllUIMaterials();
    void UnLoadMaterial(const std::string& name);
    void PrintExistingMaterials() {}

    const std::vector<MaterialInfo>& GetMaterialList() const { return materialList; }

private:
    UIResourceMgr() = default;
    engine::Material* Load(const std::string& name);
    // Empties the cache when the current runtime is not the one whose materials it holds.
    void FollowRuntime();

    std::vector<MaterialInfo> materialList;
    static UIResourceMgr instance;
    std::string m_ui_material_path;
    std::uint64_t m_RuntimeId = 0;
};
