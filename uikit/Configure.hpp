#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A sectioned configuration text: "[section]" headers, "key = value" lines, one-line arrays "key = (a b c)"
// and tables "key = (" with one "(a b c)" row per line up to a line starting with ")". "#" starts a
// comment; the comment before a line and the one after it are kept with it and written back by Save.
// Sections and values keep the order in which they were first read; names and keys are case-sensitive.
class Configure {
public:
    enum class ValueType { Single = 0, Array = 1, Array2 = 2 };

    struct Value {
        std::string key;
        ValueType type = ValueType::Single;
        std::string val_single;
        std::vector<std::string> val_array;
        std::vector<std::vector<std::string>> val_array2;
        std::string comment1;
        std::string comment2;
    };

    struct Section {
        std::string section;
        std::string comment1;
        std::string comment2;
        std::vector<Value> values;
    };

    // Adds what the text holds to what is here already: a section seen before is continued, a key seen
    // before in its section is dropped (the first one wins). False when a table row is not "(...)"; what
    // was read before that row stays.
    bool Load(std::string_view data);
    std::string Save() const;

    // Missing, or a value of another type: none, or -1 for the counts.
    std::optional<std::string> GetSingle(std::string_view section, std::string_view key) const;
    int CountArray(std::string_view section, std::string_view key) const;
    std::optional<std::string> GetArray(std::string_view section, std::string_view key, int i) const;
    int CountArray2(std::string_view section, std::string_view key) const;
    int CountArray2(std::string_view section, std::string_view key, int i) const;
    std::optional<std::string> GetArray2(std::string_view section, std::string_view key, int i, int j) const;

    // Replace the content of an existing value of that type; false when there is none. Only Load makes
    // sections and values.
    bool SetSingle(std::string_view section, std::string_view key, std::string val);
    bool SetArray(std::string_view section, std::string_view key, std::vector<std::string> list);
    bool SetArray2(std::string_view section, std::string_view key,
                   std::vector<std::vector<std::string>> rows);

    const std::vector<Section>& Sections() const { return m_configure; }

private:
    Section* GetSection(std::string_view name);
    const Section* GetSection(std::string_view name) const;
    Value* GetValue(std::string_view section, std::string_view key);
    const Value* GetValue(std::string_view section, std::string_view key) const;
    const Value* GetValueOfType(std::string_view section, std::string_view key, ValueType type) const;
    bool AddSection(const std::string& name, const std::string& comment1, const std::string& comment2);
    bool AddValue(const std::string& section, Value value);
    bool AddValueSingle(const std::string& section, const std::string& key, const std::string& content,
                        const std::string& comment1, const std::string& comment2);
    bool AddValueArray(const std::string& section, const std::string& key, std::vector<std::string> content,
                       const std::string& comment1, const std::string& comment2);
    bool AddValueArray2(const std::string& section, const std::string& key,
                        std::vector<std::vector<std::string>> content, const std::string& comment1,
                        const std::string& comment2);

    std::vector<Section> m_configure;
};
