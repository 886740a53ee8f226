/*
 * Lets content files set up an Animation component, with two custom setters for the keys that need
 * parsing and plain fields for the rest. The clip list is walked element by element, and clips
 * that read go straight to the component. One wrap mode parser serves both a clip entry and the
 * component's own setting.
 */
#include <string>

#include "content/EngineKinds.hpp"
#include "engine/Animation.hpp"
#include "engine/Content.hpp"

namespace engine {

namespace {

// Matching is exact and case-sensitive, so "loop" fails. The output is written only on a match.
bool ReadWrapMode(FieldReader& reader, WrapMode& out) {
    std::string name;
    if (!reader.Read(name)) return false;
    static const std::pair<const char*, WrapMode> kNames[] = {{"Default", WrapMode::Default},
                                                              {"Once", WrapMode::Once},
                                                              {"Loop", WrapMode::Loop},
                                                              {"ClampForever", WrapMode::ClampForever}};
    for (const auto& [text, mode] : kNames) {
        if (name != text) continue;
        out = mode;
        return true;
    }
    return false;
}

// [{"name": "Run", "length": 0.8, "wrapMode": "Loop", "speed": 1}, ...]; only the name is required.
// A clip that does not read is left out; the others are added.
bool ReadClips(Animation& animation, FieldReader& reader) {
    if (!reader.IsArray()) return false;
    bool allRead = true;
    for (std::size_t i = 0; i < reader.ElementCount(); ++i) {
        FieldReader entry = reader.Element(i);
        bool ok = entry.IsObject();
        // An unknown key rejects the whole clip, so a misspelt optional key is reported instead of
        // quietly leaving its default.
        for (const std::string& key : entry.MemberNames())
            ok = ok && (key == "name" || key == "length" || key == "wrapMode" || key == "speed");
        std::string name;
        float length = 0.0f, speed = 1.0f;
        WrapMode wrap = WrapMode::Default;
        FieldReader nameField = entry.Member("name"), lengthField = entry.Member("length");
        FieldReader wrapField = entry.Member("wrapMode"), speedField = entry.Member("speed");
        ok = ok && nameField.Read(name) && !name.empty();
        // An absent key and an explicit null both keep the default; a present value of the wrong
        // type fails the clip. {"name": "Run"} alone gives length 0, speed 1 and the Default wrap
        // mode.
        ok = ok && (lengthField.IsNull() || lengthField.Read(length));
        ok = ok && (wrapField.IsNull() || ReadWrapMode(wrapField, wrap));
        ok = ok && (speedField.IsNull() || speedField.Read(speed));
        if (ok)
            animation.AddClip(name, length, wrap, speed);
        else
            allRead = false;
    }
    // False makes the loader report the field, but the clips already added stay.
    return allRead;
}

}  // namespace

void RegisterAnimationKinds(ComponentKinds& kinds) {
    kinds.Register<Animation>("Animation")
        .Setter("clips", ReadClips)
        .Setter("wrapMode", [](Animation& a, FieldReader& r) { return ReadWrapMode(r, a.wrapMode); })
        .Field("playAutomatically", &Animation::playAutomatically)
        .Field("clip", &Animation::clip);
}

}  // namespace engine
