/*
 * Builds a font from its material and then its description text, and stores it only once both have
 * succeeded; later calls return the stored one. A change of runtime is noticed by comparing
 * instance ids at the next request, and the whole store is then replaced.
 */
#include "uikit/mgrFont.hpp"

#include "engine/Log.hpp"
#include "engine/Resources.hpp"
#include "engine/Runtime.hpp"

std::unique_ptr<mgrFont> mgrFont::_mgrFontInstance;

mgrFont& mgrFont::Instance() {
    if (!_mgrFontInstance) _mgrFontInstance.reset(new mgrFont());
    return *_mgrFontInstance;
}

Font* mgrFont::getFont(const std::string& fontName) {
    std::uint64_t runtimeId = engine::Runtime::Current().instanceId();
    if (!_fonts || _runtimeId != runtimeId) {
        // The fonts of an earlier runtime point at materials that died with it.
        _fonts = std::make_unique<std::unordered_map<std::string, std::unique_ptr<Font>>>();
        _runtimeId = runtimeId;
    }
    if (auto it = _fonts->find(fontName); it != _fonts->end()) return it->second.get();

    auto font = std::make_unique<Font>();
    engine::Material* material = engine::Resources::GetMaterial(fontName + "_M");
    if (!material) {
        engine::Log("Cannot find text_matertial : " + fontName);
        return nullptr;
    }
    font->SetMaterial(material);
    const engine::TextAsset* description = engine::Resources::GetText(fontName + "_cfg");
    if (!description || description->text.empty() || !font->Parse(description->text)) {
        engine::Log("Cannot find font text file : " + fontName);
        return nullptr;
    }
    // Taken before the move, which empties font; the map owns the Font from here, so callers must
    // not delete it.
    Font* raw = font.get();
    (*_fonts)[fontName] = std::move(font);
    return raw;
}
