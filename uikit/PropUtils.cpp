/*
 * Stores variant values by key and converts them on reading. The typed getters look the key up
 * with Find and, except for scene objects, hand the result to Read, which tries the exact kind
 * first, then parses text, then falls back to the default with a log line. GetString goes the
 * other way and formats whatever is stored. Reads never change the table, so a text is parsed
 * again at each call.
 */
#include "uikit/PropUtils.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "uikit/TextParse.hpp"

namespace {

void ReportUnreadable(const std::string& key, const char* kind) {
    engine::Log(fmt::format("PropUtils: {} does not hold {}", key, kind));
}

// The value of the getter's own kind, or the parse of a text, or the default with a log line.
template <class T, class Parse>
T Read(const PropUtils::Value* value, const std::string& key, T ret, const char* kind, Parse parse) {
    // A missing key and an empty value are ordinary cases, so they give the default without a log
    // line.
    if (!value || std::holds_alternative<std::monostate>(*value)) return ret;
    // Only the exact kind matches: an int 3 read by GetFloat is not converted but logged, and the
    // default is returned.
    if (const T* own = std::get_if<T>(value)) return *own;
    if (const std::string* text = std::get_if<std::string>(value)) {
        std::optional<T> parsed = parse(*text);
        if (parsed) return *parsed;
    }
    ReportUnreadable(key, kind);
    return ret;
}

std::optional<bool> ParseBool(const std::string& text) {
    std::string lower = text;
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF, which a plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The trimmed view points into `lower`, so that string must outlive the comparisons.
    std::string_view trimmed = TextParse::Trim(lower);
    if (trimmed == "true") return true;
    if (trimmed == "false") return false;
    return std::nullopt;
}

// Stands in as the parser for vectors, so a stored text such as "(1, 2)" ends in the log line and
// the default, although GetString writes vectors that way.
template <class T>
std::optional<T> NoParse(const std::string&) {
    return std::nullopt;
}

}  // namespace

void PropUtils::RemoveProps(const std::vector<std::string>& keys) {
    for (const std::string& key : keys)
        m_Props.erase(key);
}

void PropUtils::SetProp(const std::string& key, Value value) {
    m_Props[key] = std::move(value);
}

// The pointer refers into the map and stays valid until that entry is erased or the table is
// cleared; replacing the value changes what it points to.
const PropUtils::Value* PropUtils::Find(const std::string& key) const {
    auto it = m_Props.find(key);
    return it == m_Props.end() ? nullptr : &it->second;
}

// Returns a copy, so later changes to the table do not reach the caller.
PropUtils::Value PropUtils::GetObject(const std::string& key) const {
    const Value* value = Find(key);
    return value ? *value : Value{};
}

// False also stands for a missing key or unreadable text; a caller that must tell them apart needs
// GetObject.
bool PropUtils::GetBool(const std::string& key) const {
    return Read<bool>(Find(key), key, false, "a bool", ParseBool);
}

float PropUtils::GetFloat(const std::string& key, float ret) const {
    return Read<float>(Find(key), key, ret, "a float",
                       [](const std::string& t) { return TextParse::Float(t); });
}

int PropUtils::GetInt(const std::string& key, int ret) const {
    return Read<int>(Find(key), key, ret, "an int", [](const std::string& t) { return TextParse::Int(t); });
}

std::int64_t PropUtils::GetLong(const std::string& key, std::int64_t ret) const {
    return Read<std::int64_t>(Find(key), key, ret, "a long",
                              [](const std::string& t) { return TextParse::Long(t); });
}

engine::Vec2 PropUtils::GetV2(const std::string& key) const {
    return Read<engine::Vec2>(Find(key), key, {0, 0}, "a 2D vector", NoParse<engine::Vec2>);
}

engine::Vec3 PropUtils::GetV3(const std::string& key) const {
    return Read<engine::Vec3>(Find(key), key, {0, 0, 0}, "a 3D vector", NoParse<engine::Vec3>);
}

// Does not use Read, because the stored kind is a handle while the result is a plain pointer. Text
// is not looked up as a name; it is logged like any other wrong kind.
engine::Object* PropUtils::GetSceneObject(const std::string& key) const {
    const Value* value = Find(key);
    if (!value || std::holds_alternative<std::monostate>(*value)) return nullptr;
    if (const auto* handle = std::get_if<engine::Handle<engine::Object>>(value)) return handle->get();
    ReportUnreadable(key, "a scene object");
    return nullptr;
}

std::string PropUtils::GetString(const std::string& key) const {
    const Value* value = Find(key);
    if (!value) return {};
    // std::visit needs a call that fits every alternative, so a kind added to Value needs its own
    // overload here.
    struct TextForm {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(float v) const { return fmt::format("{}", v); }
        std::string operator()(int v) const { return fmt::format("{}", v); }
        std::string operator()(std::int64_t v) const { return fmt::format("{}", v); }
        std::string operator()(const engine::Vec2& v) const { return fmt::format("({}, {})", v.x, v.y); }
        std::string operator()(const engine::Vec3& v) const {
            return fmt::format("({}, {}, {})", v.x, v.y, v.z);
        }
        std::string operator()(const engine::Handle<engine::Object>& v) const {
            // The handle can outlive its object, hence the null test before the name is read.
            engine::Object* object = v.get();
            return object ? object->name() : std::string();
        }
        std::string operator()(const PropUtils::Other&) const { return {}; }
    };
    return std::visit(TextForm{}, *value);
}
