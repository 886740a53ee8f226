/*
 * Reads and writes a text of "[section]" headers and "key = value" lines, where a value is a
 * single text, a list "(a b)" or a table of such lists, one row to a line. Load cuts the text into
 * trimmed lines with their comments, then adds sections and values through the same Add methods
 * that callers can use. Save writes them back in stored order in a form that Load reads. Lookups
 * go by section and key, and the typed getters and setters treat a value of another kind as
 * missing.
 */
#include "uikit/Configure.hpp"

#include <cstddef>
#include <utility>

#include "uikit/TextParse.hpp"

namespace {

// comment1 comes from above the content and comment2 from behind it on the same line; sections and
// values keep the same pair.
struct Line {
    std::string content;
    std::string comment1;
    std::string comment2;
};

// Lines with content, each with the comment of the comment line before it and its own comment.
std::vector<Line> RetainedLines(std::string_view data) {
    std::vector<Line> lines;
    std::string pending;
    std::size_t pos = 0;
    while (pos < data.size()) {
        // Skips empty lines and also the '\n' left over from a "\r\n" pair, since the step past
        // the line end below takes only one character.
        while (pos < data.size() && (data[pos] == '\r' || data[pos] == '\n'))
            ++pos;
        if (pos >= data.size()) break;
        std::size_t end = data.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = data.size();
        std::string_view raw = data.substr(pos, end - pos);
        // On a last line without a line break this is one past the size, which the loop condition
        // ends on.
        pos = end + 1;

        std::string_view comment;
        // The first '#' starts the comment wherever it stands, as there is no quoting: "a = b#c"
        // has the content "a = b" and the comment "c".
        std::size_t hash = raw.find('#');
        if (hash != std::string_view::npos) {
            comment = raw.substr(hash + 1);
            raw = raw.substr(0, hash);
        }
        std::string_view content = TextParse::Trim(raw);
        if (content.empty()) {
            // Of several comment lines in a row only the last one is kept.
            if (!comment.empty()) pending = std::string(comment);
            // pending is kept here, so a comment still reaches its content across blank lines.
            continue;
        }
        lines.push_back({std::string(content), std::string(TextParse::Trim(pending)),
                         std::string(TextParse::Trim(comment))});
        // Cleared so that the comment belongs to one content line and not to those after it too.
        pending.clear();
    }
    return lines;
}

// Splits at runs of spaces and tabs, so "1  2" gives two elements and blank text gives none. An
// element can therefore not contain a space.
std::vector<std::string> Elements(std::string_view text) {
    std::vector<std::string> elements;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t begin = text.find_first_not_of(" \t", pos);
        if (begin == std::string_view::npos) break;
        std::size_t end = text.find_first_of(" \t", begin);
        if (end == std::string_view::npos) end = text.size();
        elements.emplace_back(text.substr(begin, end - begin));
        pos = end;
    }
    return elements;
}

// At least one character has to stand between the brackets: "( )" passes and becomes an empty
// list, "()" and "[]" do not.
bool IsBracketed(std::string_view text, char open, char close) {
    return text.size() > 2 && text.front() == open && text.back() == close;
}

void AppendLeadingComment(std::string& out, const std::string& comment) {
    if (comment.empty()) return;
    out += '#';
    out += comment;
    out += '\n';
}

// One-character trailing comments are not written.
void AppendTrailingComment(std::string& out, const std::string& comment) {
    if (comment.size() < 2) return;
    out += "\t#";
    out += comment;
}

// An empty list is written "( )": "()" would read back as a single value, and as a table row it would
// not read back at all.
void AppendList(std::string& out, const std::vector<std::string>& elements) {
    out += '(';
    if (elements.empty()) out += ' ';
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (i) out += ' ';
        out += elements[i];
    }
    out += ')';
}

}  // namespace

// Adds to what is already held without clearing it, and the first entry wins: a key that exists in
// its section keeps its old value. On false, everything read before the bad row stays.
bool Configure::Load(std::string_view data) {
    std::vector<Line> lines = RetainedLines(data);
    std::string current;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const std::string& content = line.content;
        if (IsBracketed(content, '[', ']')) {
            current = content.substr(1, content.size() - 2);
            // The result is ignored on purpose of merging: when a section name comes again, its
            // later values join the existing section, whose comments stay as they were.
            AddSection(current, line.comment1, line.comment2);
            continue;
        }
        std::size_t equals = content.find('=');
        // A line that is neither a header nor an assignment is skipped and is no error.
        if (equals == std::string::npos) continue;
        // The first '=' divides, so "a = b=c" gives the key "a" and the value "b=c". Values before
        // the first header have the section name "", which no header can create, so they are
        // dropped unless such a section was added by other means.
        std::string key(TextParse::Trim(std::string_view(content).substr(0, equals)));
        // A view into the line's content; it holds because lines does not change during the loop.
        std::string_view value = TextParse::Trim(std::string_view(content).substr(equals + 1));

        if (value == "(") {
            std::vector<std::vector<std::string>> rows;
            // Moves the outer index along, so the rows are not read again as assignments. It stops
            // on the ")" line, which the outer loop then steps over.
            for (++i; i < lines.size(); ++i) {
                std::string_view row = lines[i].content;
                // front() needs a character, and RetainedLines returns no line with empty content.
                if (row.front() == ')') break;
                if (row.size() < 3 || row.front() != '(' || row.back() != ')') return false;
                rows.push_back(Elements(row.substr(1, row.size() - 2)));
            }
            AddValueArray2(current, key, std::move(rows), line.comment1, line.comment2);
        } else if (IsBracketed(value, '(', ')')) {
            AddValueArray(current, key, Elements(value.substr(1, value.size() - 2)), line.comment1,
                          line.comment2);
        } else {
            AddValueSingle(current, key, std::string(value), line.comment1, line.comment2);
        }
    }
    return true;
}

// The kind of a value is not written out; Load tells it again from the brackets.
std::string Configure::Save() const {
    std::string out;
    for (const Section& section : m_configure) {
        AppendLeadingComment(out, section.comment1);
        out += '[';
        out += section.section;
        out += ']';
        AppendTrailingComment(out, section.comment2);
        out += '\n';
        for (const Value& value : section.values) {
            AppendLeadingComment(out, value.comment1);
            out += value.key;
            switch (value.type) {
                case ValueType::Single:
                    out += " = ";
                    out += value.val_single;
                    AppendTrailingComment(out, value.comment2);
                    out += '\n';
                    break;
                case ValueType::Array:
                    out += " = ";
                    AppendList(out, value.val_array);
                    AppendTrailingComment(out, value.comment2);
                    out += '\n';
                    break;
                case ValueType::Array2:
                    out += " = (";
                    // The comment goes behind the opening "(", because Load takes a table's
                    // comment2 from that line.
                    AppendTrailingComment(out, value.comment2);
                    out += '\n';
                    for (const auto& row : value.val_array2) {
                        out += '\t';
                        AppendList(out, row);
                        out += '\n';
                    }
                    // Stands on its own line, as Load ends a table at a line that starts with ')'.
                    out += ")\n";
                    break;
            }
        }
        out += "\n\n";
    }
    return out;
}

// The match is exact, including case and any spaces inside the brackets. The pointer leads into
// m_configure, so changes through it change the stored section.
Configure::Section* Configure::GetSection(std::string_view name) {
    for (Section& section : m_configure)
        if (section.section == name) return &section;
    return nullptr;
}

const Configure::Section* Configure::GetSection(std::string_view name) const {
    // The other overload only searches, so dropping const here modifies nothing, and the result is
    // const again.
    return const_cast<Configure*>(this)->GetSection(name);
}

Configure::Value* Configure::GetValue(std::string_view section, std::string_view key) {
    Section* found = GetSection(section);
    if (!found) return nullptr;
    for (Value& value : found->values)
        if (value.key == key) return &value;
    return nullptr;
}

const Configure::Value* Configure::GetValue(std::string_view section, std::string_view key) const {
    return const_cast<Configure*>(this)->GetValue(section, key);
}

// The kind is checked here once for the getters and counts, so that asking for a list under a key
// that holds a single text gives null.
const Configure::Value* Configure::GetValueOfType(std::string_view section, std::string_view key,
                                                  ValueType type) const {
    const Value* value = GetValue(section, key);
    return value && value->type == type ? value : nullptr;
}

std::optional<std::string> Configure::GetSingle(std::string_view section, std::string_view key) const {
    const Value* value = GetValueOfType(section, key, ValueType::Single);
    if (!value) return std::nullopt;
    return value->val_single;
}

// -1 means no list under that key, while 0 is a list that exists and is empty.
int Configure::CountArray(std::string_view section, std::string_view key) const {
    const Value* value = GetValueOfType(section, key, ValueType::Array);
    return value ? static_cast<int>(value->val_array.size()) : -1;
}

std::optional<std::string> Configure::GetArray(std::string_view section, std::string_view key, int i) const {
    const Value* value = GetValueOfType(section, key, ValueType::Array);
    if (!value || i < 0 || i >= static_cast<int>(value->val_array.size())) return std::nullopt;
    return value->val_array[static_cast<std::size_t>(i)];
}

int Configure::CountArray2(std::string_view section, std::string_view key) const {
    const Value* value = GetValueOfType(section, key, ValueType::Array2);
    return value ? static_cast<int>(value->val_array2.size()) : -1;
}

// The length of row i alone, as rows may differ in length; -1 also covers an i out of range.
int Configure::CountArray2(std::string_view section, std::string_view key, int i) const {
    const Value* value = GetValueOfType(section, key, ValueType::Array2);
    if (!value || i < 0 || i >= static_cast<int>(value->val_array2.size())) return -1;
    return static_cast<int>(value->val_array2[static_cast<std::size_t>(i)].size());
}

std::optional<std::string> Configure::GetArray2(std::string_view section, std::string_view key, int i,
                                                int j) const {
    // A count of 0 or more proves that the table exists and i is in range, so the GetValue below
    // cannot give null.
    int count = CountArray2(section, key, i);
    if (count < 0 || j < 0 || j >= count) return std::nullopt;
    return GetValue(section, key)->val_array2[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
}

// Like the other setters, it only replaces the content of an existing value of the same kind: it
// creates no key, changes no kind and leaves the comments alone.
bool Configure::SetSingle(std::string_view section, std::string_view key, std::string val) {
    Value* value = GetValue(section, key);
    if (!value || value->type != ValueType::Single) return false;
    value->val_single = std::move(val);
    return true;
}

bool Configure::SetArray(std::string_view section, std::string_view key, std::vector<std::string> list) {
    Value* value = GetValue(section, key);
    if (!value || value->type != ValueType::Array) return false;
    value->val_array = std::move(list);
    return true;
}

bool Configure::SetArray2(std::string_view section, std::string_view key,
                          std::vector<std::vector<std::string>> rows) {
    Value* value = GetValue(section, key);
    if (!value || value->type != ValueType::Array2) return false;
    value->val_array2 = std::move(rows);
    return true;
}

bool Configure::AddSection(const std::string& name, const std::string& comment1,
                           const std::string& comment2) {
    if (GetSection(name)) return false;
    m_configure.push_back({name, comment1, comment2, {}});
    return true;
}

// A key is unique within its section across all three kinds, but may come again in another
// section. The section has to be added first.
bool Configure::AddValue(const std::string& section, Value value) {
    Section* found = GetSection(section);
    if (!found || GetValue(section, value.key)) return false;
    found->values.push_back(std::move(value));
    return true;
}

bool Configure::AddValueSingle(const std::string& section, const std::string& key, const std::string& content,
                               const std::string& comment1, const std::string& comment2) {
    // The braces follow the field order of Value: key, kind, the three contents, the two comments.
    // Just the content that matches the kind is filled.
    return AddValue(section, {key, ValueType::Single, content, {}, {}, comment1, comment2});
}

bool Configure::AddValueArray(const std::string& section, const std::string& key,
                              std::vector<std::string> content, const std::string& comment1,
                              const std::string& comment2) {
    return AddValue(section, {key, ValueType::Array, {}, std::move(content), {}, comment1, comment2});
}

bool Configure::AddValueArray2(const std::string& section, const std::string& key,
                               std::vector<std::vector<std::string>> content, const std::string& comment1,
                               const std::string& comment2) {
    return AddValue(section, {key, ValueType::Array2, {}, {}, std::move(content), comment1, comment2});
}
