/*
 * Ties the names used in scene data to C++ types and their members, so that components can be
 * created and filled from that data.
 */
#include "uikit/UikitRegistration.hpp"

#include "engine/Content.hpp"
#include "uikit/AudioManager.hpp"
#include "uikit/DebugInfo.hpp"
#include "uikit/Sprite2DManager.hpp"
#include "uikit/UIHelper.hpp"
#include "uikit/UIManager.hpp"

void RegisterUikitKinds(engine::ComponentKinds& kinds) {
    // The strings are the keys the data is matched by, so a member may be renamed freely, but
    // changing a string breaks scenes that use it.
    kinds.Register<UIManager>("UIManager")
        .Field("LAYER", &UIManager::LAYER)
        .Field("DEPTH", &UIManager::DEPTH)
        .Field("CLEAR", &UIManager::CLEAR);
    kinds.Register<UIHelper>("UIHelper")
        .Field("m_ui_cfgxml", &UIHelper::m_ui_cfgxml)
        .Field("m_ui_material_path", &UIHelper::m_ui_material_path)
        .Field("m_font_path", &UIHelper::m_font_path)
        .Field("m_UIManagerRef", &UIHelper::m_UIManagerRef);
    kinds.Register<Sprite2DManager>("Sprite2DManager")
        .Field("LAYER", &Sprite2DManager::LAYER)
        .Field("MAX_SPRITE_LAYER", &Sprite2DManager::MAX_SPRITE_LAYER);
    // These two kinds have no fields to set from data.
    kinds.Register<AudioManager>("AudioManager");
    kinds.Register<DebugInfo>("DebugInfo");
}
