#include <nlohmann/json.hpp>

#include "content/LoadContext.hpp"
#include "engine/Audio.hpp"
#include "engine/Content.hpp"
#include "engine/Material.hpp"
#include "engine/Resources.hpp"
#include "engine/Runtime.hpp"
#include "engine/Texture.hpp"

namespace engine {

namespace {
const nlohmann::json& Json(const void* value) { return *static_cast<const nlohmann::json*>(value); }

bool ReadFloats(const nlohmann::json& value, float* out, std::size_t minCount, std::size_t maxCount,
                std::size_t& count) {
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount) return false;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return false;
        out[i] = value[i].get<float>();
    }
    count = value.size();
    return true;
}

template <class R, class Lookup>
bool ReadResource(const nlohmann::json& value, R*& out, Lookup&& lookup) {
    if (value.is_null() || (value.is_string() && value.get<std::string>().empty())) {
        out = nullptr;
        return true;
    }
    if (!value.is_string()) return false;
    out = lookup(value.get<std::string>());
    return out != nullptr;
}
}  // namespace

bool FieldReader::Read(bool& out) {
    const auto& v = Json(value_);
    if (v.is_boolean()) {
        out = v.get<bool>();
        return true;
    }
    if (v.is_number_integer() && (v.get<int>() == 0 || v.get<int>() == 1)) {
        out = v.get<int>() == 1;
        return true;
    }
    return false;
}

bool FieldReader::Read(int& out) {
    const auto& v = Json(value_);
    if (v.is_number_integer()) {
        out = v.get<int>();
        return true;
    }
    if (v.is_number_float() && v.get<double>() == static_cast<double>(static_cast<int>(v.get<double>()))) {
        out = static_cast<int>(v.get<double>());
        return true;
    }
    return false;
}

bool FieldReader::Read(float& out) {
    const auto& v = Json(value_);
    if (!v.is_number()) return false;
    out = v.get<float>();
    return true;
}

bool FieldReader::Read(double& out) {
    const auto& v = Json(value_);
    if (!v.is_number()) return false;
    out = v.get<double>();
    return true;
}

bool FieldReader::Read(std::string& out) {
    const auto& v = Json(value_);
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}

bool FieldReader::Read(Vec2& out) {
    float f[2];
    std::size_t n;
    if (!ReadFloats(Json(value_), f, 2, 2, n)) return false;
    out = {f[0], f[1]};
    return true;
}

bool FieldReader::Read(Vec3& out) {
    float f[3];
    std::size_t n;
    if (!ReadFloats(Json(value_), f, 3, 3, n)) return false;
    out = {f[0], f[1], f[2]};
    return true;
}

bool FieldReader::Read(Quat& out) {
    Vec3 euler;
    if (!Read(euler)) return false;
    out = Quaternion::Euler(euler);
    return true;
}

bool FieldReader::Read(Color& out) {
    float f[4] = {0, 0, 0, 1};
    std::size_t n;
    if (!ReadFloats(Json(value_), f, 3, 4, n)) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

bool FieldReader::Read(Rect& out) {
    float f[4];
    std::size_t n;
    if (!ReadFloats(Json(value_), f, 4, 4, n)) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

bool FieldReader::Read(const Template*& out) {
    auto& resources = context_->runtime().resources();
    return ReadResource(Json(value_), out, [&](const std::string& n) { return resources.GetTemplate(n); });
}

bool FieldReader::Read(const TextAsset*& out) {
    auto& resources = context_->runtime().resources();
    return ReadResource(Json(value_), out, [&](const std::string& n) { return resources.GetText(n); });
}

bool FieldReader::Read(Texture*& out) {
    auto& resources = context_->runtime().resources();
    return ReadResource(Json(value_), out, [&](const std::string& n) { return resources.GetTexture(n); });
}

bool FieldReader::Read(Material*& out) {
    auto& resources = context_->runtime().resources();
    return ReadResource(Json(value_), out, [&](const std::string& n) { return resources.GetMaterial(n); });
}

bool FieldReader::Read(AudioClip*& out) {
    auto& resources = context_->runtime().resources();
    return ReadResource(Json(value_), out, [&](const std::string& n) { return resources.GetClip(n); });
}

bool FieldReader::Read(Handle<Object>& out) {
    return ReadObjectReference([&out](Object* o) { out = o; });
}

bool FieldReader::ReadObjectReference(std::function<void(Object*)> assign) {
    const auto& v = Json(value_);
    if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) {
        assign(nullptr);
        return true;
    }
    if (!v.is_string()) return false;
    context_->AddReference(v.get<std::string>(), std::move(assign));
    return true;
}

bool FieldReader::IsArray() const { return Json(value_).is_array(); }
bool FieldReader::IsNull() const { return Json(value_).is_null(); }
std::size_t FieldReader::ElementCount() const { return Json(value_).is_array() ? Json(value_).size() : 0; }
FieldReader FieldReader::Element(std::size_t index) const { return FieldReader(&Json(value_)[index], *context_); }

bool FieldReader::IsObject() const { return Json(value_).is_object(); }

std::vector<std::string> FieldReader::MemberNames() const {
    std::vector<std::string> names;
    if (Json(value_).is_object())
        for (const auto& [key, value] : Json(value_).items()) names.push_back(key);
    return names;
}

FieldReader FieldReader::Member(std::string_view key) const {
    static const nlohmann::json kNull;
    const auto& v = Json(value_);
    if (!v.is_object()) return FieldReader(&kNull, *context_);
    auto it = v.find(std::string(key));
    return FieldReader(it == v.end() ? &kNull : &*it, *context_);
}

const ComponentKind* ComponentKinds::Find(std::string_view name) const {
    auto it = kinds_.find(name);
    return it == kinds_.end() ? nullptr : &it->second;
}

}  // namespace engine
