/*
 * Converts JSON values from content into typed fields. A read returns false for a value of the
 * wrong shape or range, and the caller turns that into a message. Numbers are checked before they
 * are narrowed, resources are looked up by name at once, and object references are handed to the
 * load context because their target may not exist yet. Readers for elements and members point into
 * the same parsed document and share the context, so the document must outlive them.
 */
#include <cmath>
#include <cstdint>
#include <limits>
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
// The reader holds its value as an untyped pointer; this is the one place that casts it back, so
// it must always have come from a json value.
const nlohmann::json& Json(const void* value) { return *static_cast<const nlohmann::json*>(value); }

// A number a float holds; converting one beyond its range is undefined, so such a value is a bad value.
bool ToFloat(const nlohmann::json& value, float& out) {
    if (!value.is_number()) return false;
    const double d = value.get<double>();
    // Written as a negated comparison so that a NaN, which compares false with everything, is
    // refused as well.
    if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
}

// A whole number an int holds, written as an integer or as a float without a fraction.
bool ToInt(const nlohmann::json& value, int& out) {
    double d = 0;
    // The unsigned test has to come first: is_number_integer is also true for unsigned values, and
    // one above the signed 64-bit range would come out wrong through int64_t.
    if (value.is_number_unsigned())
        d = static_cast<double>(value.get<std::uint64_t>());
    else if (value.is_number_integer())
        d = static_cast<double>(value.get<std::int64_t>());
    else if (value.is_number_float())
        d = value.get<double>();
    else
        return false;
    // The range is tested before the cast, which is undefined outside it. 3 and 3.0 pass, 3.5
    // fails for its fraction and 3000000000 for its size.
    if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()) || d != std::trunc(d))
        return false;
    out = static_cast<int>(d);
    return true;
}

// The output array needs room for maxCount floats. It may be partly filled when a later element
// fails, so callers read into a local array and copy only on success.
bool ReadFloats(const nlohmann::json& value, float* out, std::size_t minCount, std::size_t maxCount,
                std::size_t& count) {
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount) return false;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!ToFloat(value[i], out[i])) return false;
    }
    count = value.size();
    return true;
}

// Null and an empty string are valid ways to say "no resource" and succeed with a null pointer. A
// name that finds nothing also leaves null but returns false, so the loader reports it.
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
    int i = 0;
    // The integers 0 and 1 also count as booleans; 2 and 1.0 do not.
    if (v.is_number_integer() && ToInt(v, i) && (i == 0 || i == 1)) {
        out = i == 1;
        return true;
    }
    return false;
}

bool FieldReader::Read(int& out) { return ToInt(Json(value_), out); }

bool FieldReader::Read(float& out) { return ToFloat(Json(value_), out); }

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

// Rotations are written as three Euler angles, not as four quaternion components.
bool FieldReader::Read(Quat& out) {
    Vec3 euler;
    if (!Read(euler)) return false;
    out = Quaternion::Euler(euler);
    return true;
}

bool FieldReader::Read(Color& out) {
    // Alpha starts at 1, so [1, 0, 0] reads as an opaque red and a fourth number overrides it.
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
    // The lambda keeps a reference to the handle and may run only when references are resolved, so
    // the handle must stay at the same address until then.
    return ReadObjectReference([&out](Object* o) { out = o; });
}

// True means the value was well formed, not that the object exists: a name is queued, and a
// missing target is reported at resolution. Null or an empty string assigns null at once.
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
// Anything but an array counts as empty, since a json object or string would report a size of its
// own.
std::size_t FieldReader::ElementCount() const { return Json(value_).is_array() ? Json(value_).size() : 0; }
// The value must be an array and the index below ElementCount(); the const operator[] does not
// check.
FieldReader FieldReader::Element(std::size_t index) const { return FieldReader(&Json(value_)[index], *context_); }

bool FieldReader::IsObject() const { return Json(value_).is_object(); }

std::vector<std::string> FieldReader::MemberNames() const {
    std::vector<std::string> names;
    if (Json(value_).is_object())
        for (const auto& [key, value] : Json(value_).items()) names.push_back(key);
    return names;
}

// A missing key, or a value that is not an object, gives a reader over null, so callers can test
// IsNull() for optional keys.
FieldReader FieldReader::Member(std::string_view key) const {
    // Static because the returned reader keeps a pointer to it after this call ends.
    static const nlohmann::json kNull;
    const auto& v = Json(value_);
    if (!v.is_object()) return FieldReader(&kNull, *context_);
    auto it = v.find(std::string(key));
    return FieldReader(it == v.end() ? &kNull : &*it, *context_);
}

// Null for an unregistered name; otherwise a pointer into the registry's own map, which keeps
// ownership.
const ComponentKind* ComponentKinds::Find(std::string_view name) const {
    auto it = kinds_.find(name);
    return it == kinds_.end() ? nullptr : &it->second;
}

}  // namespace engine
