/*
 * Parses a configuration text into a pugixml tree and turns whatever breaks the game's limits into
 * one-line messages. Faults of structure (bad XML, a second root, a repeated attribute, a wrong
 * root name) end the check early, because the later steps rely on one Config root and one value
 * per attribute. Faults of values are gathered instead, so a single run can show many. A tree
 * walker sorts the elements into lists, and the checks on those lists read numbers through one
 * function that joins a parser to a range. The player's check must come before the weapons', since
 * the walk speed it stores bounds their drag.
 */
#include "core/ConfigCheck.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <set>

#include "core/ConfigNumbers.hpp"
#include "core/Constants.hpp"
#include "core/GameState.hpp"
#include "core/GameTypes.hpp"
#include "core/Weapon.hpp"

namespace Dreadkin {

namespace {

// A double holds the largest int exactly, and the parser already refuses anything bigger, so a
// range ending here has no upper limit of its own.
constexpr double kMostWhole = std::numeric_limits<int>::max();
constexpr double kMostDecimal = std::numeric_limits<float>::max();
constexpr const char* kNamedMonsters[] = {"Zombie", "Nurse", "Tank", "Hunter", "Boomer", "Swat"};
constexpr const char* kWeaponTypes[] = {"Rifle", "ShotGun", "RPG", "MachineGun", "Laser", "Sniper", "Saw"};
// Counted in bytes of the source text: an escaped byte uses up one of the 40 although it prints as
// four characters.
constexpr std::size_t kMaxValueShown = 40;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsOneOf(std::string_view text, const auto& names) {
    return std::any_of(std::begin(names), std::end(names),
                       [&](std::string_view name) { return name == text; });
}

// A text from the document as a message may show it: cut short, control bytes and bytes that are not
// UTF-8 written as \xNN.
std::string Shown(std::string_view text) {
    // Decided once for the whole text, so a single malformed sequence makes all bytes from 0x80 up
    // appear escaped.
    const bool utf8 = IsUtf8(text);
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Reached only when a 41st byte exists; a text of exactly 40 bytes is shown whole, without
        // the dots.
        if (i == kMaxValueShown) return shown + "...";
        // Plain char may be signed, and a byte such as 0xC3 would then be negative and pass for a
        // control byte below 0x20.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F || (byte >= 0x80 && !utf8))
            shown += fmt::format("\\x{:02X}", byte);
        else
            shown += text[i];
    }
    return shown;
}

// What a value must lie in, and how a message says it.
struct Range {
    double low;
    double high;
    // An open end excludes the limit itself: with low 0 and lowOpen set, 0 is refused and the
    // smallest positive float passes.
    bool lowOpen;
    bool highOpen;
    // Completes the messages "is outside ...", "it needs one ..." and "it must stay ...", so it
    // has to read well after each of them.
    std::string text;

    // NaN fails both comparisons and infinity exceeds each finite high, so a computed value that
    // overflowed is refused here without a separate test.
    bool Holds(double value) const {
        return (lowOpen ? value > low : value >= low) && (highOpen ? value < high : value <= high);
    }
};

Range AtLeast0() {
    return {0, kMostWhole, false, false, "0 or more"};
}
Range AtLeast1() {
    return {1, kMostWhole, false, false, "1 or more"};
}
Range Zero() {
    return {0, kMostDecimal, false, false, "0 or more"};
}
// Because 0 is excluded, an absent attribute checked against this range is reported even when the
// caller does not mark it as needed.
Range Positive() {
    return {0, kMostDecimal, true, false, "above 0"};
}
// For a factor that lowers a value level by level: at 1 the reduction would equal the whole value,
// so 1 itself is shut out.
Range Fraction() {
    return {0, 1, false, true, "from 0 to below 1"};
}
// The wording repeats the constant's value by hand, so a change of the constant needs a change of
// the text; the same holds for the next two ranges.
Range Cash() {
    return {0, Constant::MAX_CASH, false, false, "from 0 to 99999999"};
}
Range Rounds() {
    return {0, Weapon::kMaxBullets, false, false, "from 0 to 9999"};
}
Range Levels() {
    return {0, Constant::MAX_UPGRADE_LEVEL, false, false, "from 0 to 100"};
}
Range Ownership() {
    return {0, 2, false, false, "0 (locked), 1 (to buy) or 2 (owned)"};
}
// The texts below say these values.
static_assert(kMaxHitPoints == 1e6f && kMinWalkSpeed == 0.1f && kMaxSpeed == 1000.0f);
// Changing one of these limits stops the build here until the matching text is brought into line.
static_assert(Weapon::kMinDamage == 1e-3f && Weapon::kMaxDamage == 1e6f &&
              Weapon::kMinFireInterval == 1e-3f && Weapon::kMaxFireInterval == 3600.0f &&
              Weapon::kMaxAccuracy == 1e6f);

Range HitPoints() {
    return {0, kMaxHitPoints, true, false, "above 0 and at most 1000000"};
}
Range Harm() {
    return {0, kMaxHitPoints, false, false, "from 0 to 1000000"};
}
Range Speed() {
    return {0, kMaxSpeed, true, false, "above 0 and at most 1000"};
}
Range SpeedOrNone() {
    return {0, kMaxSpeed, false, false, "from 0 to 1000"};
}
// The low end is the float 0.1f widened to double. A configured "0.1" is parsed to that same
// float, so it compares equal and passes.
Range WalkSpeed() {
    return {kMinWalkSpeed, kMaxSpeed, false, false, "from 0.1 to 1000"};
}
Range Damage() {
    return {Weapon::kMinDamage, Weapon::kMaxDamage, false, false, "from 0.001 to 1000000"};
}
Range FireInterval() {
    return {Weapon::kMinFireInterval, Weapon::kMaxFireInterval, false, false, "from 0.001 to 3600 seconds"};
}
Range Accuracy() {
    return {0, Weapon::kMaxAccuracy, false, false, "from 0 to 1000000"};
}

// Selects the parser and the noun in the error message; a whole number written as "5.0" is
// refused.
enum class Form { Whole, Decimal };

// The attributes that count for one record: an element's own, or, for Global and Player, those of every
// such element, the last of each name winning (as the reader takes them).
struct Attributes {
    pugi::xml_node owner;  // named when a needed attribute is absent
    // Each value keeps the element it came from, so that a message about a merged record points at
    // the line where the winning value stands.
    std::map<std::string, std::pair<pugi::xml_node, std::string>, std::less<>> values;

    // Must be called in document order. With startMoney 100 on a first Global and 200 on a second,
    // 200 remains, while owner stays the first element.
    void Take(const pugi::xml_node& node) {
        if (!owner) owner = node;
        for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
            values[a.name()] = {node, a.value()};
    }
    // The pointer leads into the map, so it is good only while the record lives and takes no
    // further element.
    const std::pair<pugi::xml_node, std::string>* Find(std::string_view name) const {
        auto it = values.find(name);
        return it == values.end() ? nullptr : &it->second;
    }
};

Attributes Of(const pugi::xml_node& node) {
    Attributes attributes;
    attributes.Take(node);
    return attributes;
}

// A weapon with the four elements that describe it, tied together by document order and not by
// nesting.
struct SeenWeapon {
    pugi::xml_node node;
    // The last of each kind after the weapon, as the reader keeps it; none when there is none.
    pugi::xml_node damage, frequency, accuracy, loot;
};

// Every element by name in document order at any depth, as the reader scans; iterative, so that a deep
// document cannot exhaust the stack.
struct Collector : pugi::xml_tree_walker {
    std::vector<pugi::xml_node> globals, players, avatars, monsters, orphans;
    std::vector<SeenWeapon> weapons;

    // Answering true keeps the walk going; false would end it and leave the rest of the document
    // uncollected.
    bool for_each(pugi::xml_node& node) override {
        if (node.type() != pugi::node_element) return true;
        const std::string_view name = node.name();
        if (name == "Global") {
            globals.push_back(node);
        } else if (name == "Player") {
            players.push_back(node);
        } else if (name == "Avatar") {
            avatars.push_back(node);
        } else if (name == "Monster") {
            monsters.push_back(node);
        } else if (name == "Weapon") {
            weapons.push_back({node, {}, {}, {}, {}});
        } else if (name == "Damage" || name == "Frequency" || name == "Accuracy" || name == "Loot") {
            // These elements attach to the latest Weapon met so far, wherever they are nested.
            // With no Weapon yet there is nothing to attach to, and back() on an empty vector
            // would be undefined.
            if (weapons.empty()) {
                orphans.push_back(node);
                return true;
            }
            // The conditional below yields the field itself, not a copy, so the assignment
            // overwrites it: a second Damage after the same weapon replaces the first.
            SeenWeapon& current = weapons.back();
            (name == "Damage"      ? current.damage
             : name == "Frequency" ? current.frequency
             : name == "Accuracy"  ? current.accuracy
                                   : current.loot) = node;
        }
        return true;
    }
};

// Serves a single Run: the problems are moved out at its end, and root_ points into a document
// that dies with that call. The text is only viewed, so it must outlive the checker.
class Checker {
public:
    explicit Checker(std::string_view text) : text_(text) {}

    std::vector<std::string> Run() {
        // all_of is true for an empty range, so a text of no bytes gets the same answer as one of
        // blanks.
        if (std::all_of(text_.begin(), text_.end(), IsBlank)) return {"the configuration text is empty"};
        pugi::xml_document document;
        // As a fragment, so that what stands beside the root element is kept and can be refused: pugixml
        // drops it without a word otherwise, and the readers would take the rest as a document.
        const pugi::xml_parse_result parsed =
            document.load_buffer(text_.data(), text_.size(), pugi::parse_default | pugi::parse_fragment);
        if (!parsed) {
            // The inner max keeps a negative offset from turning into a huge unsigned number, and
            // the outer min keeps substr within the text.
            const auto offset =
                std::min(static_cast<std::size_t>(std::max<std::ptrdiff_t>(parsed.offset, 0)), text_.size());
            const std::string_view before = text_.substr(0, offset);
            const std::size_t lineStart = before.rfind('\n');
            // Columns count bytes from 1. In "ab\ncd" offset 4 has its line break at 2, giving 4 -
            // 3 + 1 = 2; on the first line offset 4 gives column 5.
            const std::size_t column = offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
            return {fmt::format("not well formed at line {}, column {}: {}", LineAt(offset), column,
                                parsed.description())};
        }
        CheckOneRoot(document);
        CheckAttributesOnce(document);
        // Past this point root_ is set, as a document without an element has already left a
        // problem behind.
        if (!problems_.empty()) return std::move(problems_);
        if (std::string_view(root_.name()) != "Config")
            return {fmt::format("the root element is <{}>, not <Config>", Shown(root_.name()))};

        Collector seen;
        document.traverse(seen);
        CheckGlobal(seen.globals);
        CheckPlayer(seen.players);
        CheckAvatars(seen.avatars);
        CheckMonsters(seen.monsters);
        for (const pugi::xml_node& orphan : seen.orphans)
            Add(orphan, "comes before any <Weapon>, so it belongs to none");
        CheckWeapons(seen.weapons);
        CheckSpawnTable();

        // With 23 problems the first 20 stay and the last line says "and 3 more", so the result
        // has at most kMaxReported + 1 lines.
        if (problems_.size() > kMaxReported) {
            const std::size_t more = problems_.size() - kMaxReported;
            problems_.resize(kMaxReported);
            problems_.push_back(fmt::format("and {} more", more));
        }
        // A member is not moved implicitly on return; without the move the whole list would be
        // copied.
        return std::move(problems_);
    }

private:
    // One element at the top, and nothing but comments, instructions and blanks beside it.
    void CheckOneRoot(const pugi::xml_document& document) {
        for (const pugi::xml_node top : document.children()) {
            const pugi::xml_node_type type = top.type();
            // The first element becomes the root whatever its name; Run compares the name later.
            // Any further element falls through and is reported.
            if (type == pugi::node_element && !root_) {
                root_ = top;
                continue;
            }
            if (type != pugi::node_element && type != pugi::node_pcdata && type != pugi::node_cdata) continue;
            const std::string what =
                type == pugi::node_element ? fmt::format("<{}>", Shown(top.name())) : "text";
            // A text's place is where its first letter stands, past the blanks that lead it.
            const std::string_view value = top.value();
            const std::size_t blanks = std::find_if_not(value.begin(), value.end(), IsBlank) - value.begin();
            // pugixml gives a negative offset when it does not know the place, which counts as the
            // start of the text here.
            const auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(top.offset_debug(), 0)) +
                                (type == pugi::node_element ? 0 : blanks);
            // Whether root_ is already set at this moment tells "after" from "before", which works
            // because the children are visited in document order.
            problems_.push_back(fmt::format("line {}: {} {} the root element is not well-formed XML",
                                            LineAt(offset), what, root_ ? "after" : "before"));
        }
        // Stray text without any element has been reported above, so this message is kept for a
        // document that has neither.
        if (!root_ && problems_.empty()) problems_.push_back("the configuration text has no element");
    }

    // pugixml keeps a repeated attribute, and the readers would each take a different one of the two.
    void CheckAttributesOnce(pugi::xml_document& document) {
        struct Walker : pugi::xml_tree_walker {
            Checker* checker = nullptr;
            // Views of the names stored in the document, valid while it is unchanged; the vector
            // is reused from element to element.
            std::vector<std::string_view> names;
            bool for_each(pugi::xml_node& node) override {
                if (node.type() != pugi::node_element) return true;
                names.clear();
                for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
                    names.emplace_back(a.name());
                // Sorting brings equal names side by side, where adjacent_find can see them. An
                // element is reported once, with the first repeated name in sorted order.
                std::sort(names.begin(), names.end());
                if (const auto twice = std::adjacent_find(names.begin(), names.end()); twice != names.end())
                    checker->Add(node, fmt::format("repeats the attribute {}, which is not well-formed XML",
                                                   Shown(*twice)));
                return true;
            }
        } walker;
        walker.checker = this;
        document.traverse(walker);
    }

    // Lines count from 1: offset 0 has no line break before it and gives 1. An offset past the end
    // is cut back and gives the last line.
    std::size_t LineAt(std::size_t offset) const {
        const std::string_view before = text_.substr(0, std::min(offset, text_.size()));
        return static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
    }

    std::string Where(const pugi::xml_node& node) const {
        const pugi::xml_attribute name = node.attribute("name");
        const std::string element = name ? fmt::format("<{} name=\"{}\">", node.name(), Shown(name.value()))
                                         : fmt::format("<{}>", node.name());
        const std::ptrdiff_t offset = node.offset_debug();
        if (offset < 0) return element;
        return fmt::format("line {}: {}", LineAt(static_cast<std::size_t>(offset)), element);
    }

    // The message begins with the element, so the text passed in has to be its predicate, such as
    // "has no type".
    void Add(const pugi::xml_node& node, std::string_view what) {
        problems_.push_back(fmt::format("{} {}", Where(node), what));
    }

    // The attribute's value when it is a number of its form within `range`; otherwise none, with the
    // problem added. An absent attribute reads as 0, as in the game, unless `needed`.
    std::optional<double> Number(const Attributes& record, const char* name, Form form, const Range& range,
                                 bool needed = false) {
        const auto* found = record.Find(name);
        if (!found) {
            // An absent startMoney passes as 0, but an absent enemyLimit is reported because its
            // range starts at 1. The needed flag forces a report even where 0 would be in range.
            if (!needed && range.Holds(0)) return 0.0;
            Add(record.owner, fmt::format("has no {} (it needs one {})", name, range.text));
            return std::nullopt;
        }
        // The element here may be a later one than record.owner, when several elements were
        // merged.
        const auto& [node, text] = *found;
        std::optional<double> value;
        if (form == Form::Whole) {
            if (const std::optional<int> whole = ParseConfigWhole(text)) value = *whole;
        } else if (const std::optional<float> decimal = ParseConfigDecimal(text)) {
            // Widening a float to double changes nothing, so the range judges the very value the
            // parser gives, after its rounding.
            value = *decimal;
        }
        if (!value) {
            Add(node, fmt::format("{}=\"{}\" is not {}", name, Shown(text),
                                  form == Form::Whole ? "a whole number" : "a number"));
            return std::nullopt;
        }
        // Kept apart from the parse failure so that the message can name the permitted range
        // instead of the expected form.
        if (!range.Holds(*value)) {
            Add(node, fmt::format("{}=\"{}\" is outside {}", name, Shown(text), range.text));
            return std::nullopt;
        }
        return value;
    }

    void CheckGlobal(const std::vector<pugi::xml_node>& globals) {
        // Without an element there is no record to read, so a single message stands in for one per
        // attribute.
        if (globals.empty()) return Add(root_, "has no <Global> element");
        Attributes record;
        for (const pugi::xml_node& node : globals)
            record.Take(node);
        Number(record, "startMoney", Form::Whole, Cash());
        Number(record, "enemyLimit", Form::Whole, AtLeast1());
    }

    void CheckPlayer(const std::vector<pugi::xml_node>& players) {
        if (players.empty()) return Add(root_, "has no <Player> element");
        Attributes record;
        for (const pugi::xml_node& node : players)
            record.Take(node);
        Number(record, "hp", Form::Decimal, HitPoints());
        // Stays empty when the speed is missing or refused, and the weapons' check then drops its
        // upper limit on drag instead of blaming each weapon for the player's fault.
        walkSpeed_ = Number(record, "walkSpeed", Form::Decimal, WalkSpeed(), true);
        Number(record, "armorPrice", Form::Whole, AtLeast0());
        Number(record, "upPriceFactor", Form::Decimal, Zero());
        Number(record, "maxArmorLevel", Form::Whole, Levels());
    }

    void CheckAvatars(const std::vector<pugi::xml_node>& avatars) {
        for (const pugi::xml_node& node : avatars)
            Number(Of(node), "price", Form::Whole, AtLeast0());
        // One avatar type needs no element of its own. Surplus elements are accepted, though their
        // prices are checked too.
        const std::size_t needed = kAvatarTypeCount - 1;
        if (avatars.size() < needed)
            Add(root_, fmt::format("has {} <Avatar> elements; the {} characters to buy need one each",
                                   avatars.size(), needed));
    }

    // The set is shared by the calls for one kind of element. Only names that pass the tests
    // before the insertion enter it, so a required name that fails them is also reported as
    // missing later.
    bool CheckName(const pugi::xml_node& node, std::set<std::string, std::less<>>& names, const char* kind,
                   std::size_t maxBytes = std::numeric_limits<std::size_t>::max()) {
        const pugi::xml_attribute name = node.attribute("name");
        if (!name || !*name.value()) {
            Add(node, "has no name");
            return false;
        }
        // The limit is in bytes, so a letter outside ASCII counts for two or more.
        if (const std::size_t bytes = std::string_view(name.value()).size(); bytes > maxBytes) {
            Add(node, fmt::format("has a name of {} bytes; a {} name is at most {}", bytes, kind, maxBytes));
            return false;
        }
        if (!IsUtf8(name.value())) {
            Add(node, "has a name that is not UTF-8");
            return false;
        }
        if (!names.insert(name.value()).second) {
            Add(node, fmt::format("is a second {} of that name", kind));
            return false;
        }
        return true;
    }

    void CheckMonsters(const std::vector<pugi::xml_node>& monsters) {
        std::set<std::string, std::less<>> names;
        for (const pugi::xml_node& node : monsters) {
            CheckName(node, names, "monster");
            const Attributes record = Of(node);
            for (const char* harm : {"damage", "rushDamage", "rushAttack"})
                Number(record, harm, Form::Decimal, Harm());
            Number(record, "rushSpeed", Form::Decimal, SpeedOrNone());
            Number(record, "rushRate", Form::Decimal, Zero());
            Number(record, "attackRate", Form::Decimal, Positive());
            Number(record, "walkSpeed", Form::Decimal, Speed());
            Number(record, "hp", Form::Decimal, HitPoints());
            Number(record, "score", Form::Whole, AtLeast0());
            Number(record, "lootCash", Form::Whole, Cash());
        }
        // Extra monsters of other names are accepted; only these must exist. The comparison is
        // exact, including upper and lower case.
        for (const char* name : kNamedMonsters)
            if (!names.count(name)) Add(root_, fmt::format("has no <Monster name=\"{}\">", name));
    }

    // The value at each level as the armoury raises it, from the base up to the configured maximum: it
    // must stay finite, and above 0 (or at least 0) where `range` says so.
    void CheckUpgrade(const pugi::xml_node& node, double sign, const Range& baseRange, const Range& upRange) {
        const Attributes record = Of(node);
        const std::optional<double> base = Number(record, "base", Form::Decimal, baseRange, true);
        const std::optional<double> up = Number(record, "upFactor", Form::Decimal, upRange);
        Number(record, "basePrice", Form::Decimal, Zero());
        Number(record, "upPriceFactor", Form::Decimal, Zero());
        const std::optional<double> levels = Number(record, "maxLevel", Form::Whole, Levels());
        // Whatever is missing here has already been reported, and the levels cannot be worked out
        // without all three.
        if (!base || !up || !levels) return;
        // Worked in float so that rounding and overflow show up as they do in float arithmetic;
        // the values came from floats, so narrowing loses nothing.
        auto value = static_cast<float>(*base);
        const auto factor = static_cast<float>(*up);
        for (int level = 1; level <= static_cast<int>(*levels); ++level) {
            // The change is a fraction of the value reached so far, not of the base. For base 0.5,
            // factor 0.2 and sign -1 the first level passes -0.1.
            value = Weapon::UpgradedValue(value, static_cast<float>(sign) * value * factor);
            // Stops at the first level that leaves the range, since later levels build on that
            // value and would only repeat the complaint.
            if (!baseRange.Holds(value))
                return Add(node, fmt::format("reaches {} at upgrade level {} of {}; it must stay {}", value,
                                             level, *levels, baseRange.text));
        }
    }

    void CheckWeapons(const std::vector<SeenWeapon>& weapons) {
        // Index kMaxWeapons is the first weapon too many, and it alone carries this message; the
        // loop below still checks the whole list.
        if (weapons.size() > Weapon::kMaxWeapons)
            Add(weapons[Weapon::kMaxWeapons].node,
                fmt::format("is weapon {} of {}; the game keeps at most {}", Weapon::kMaxWeapons + 1,
                            weapons.size(), Weapon::kMaxWeapons));
        // The player walks forward with every weapon in hand; worked out in floats, as he subtracts them.
        const float most = walkSpeed_ ? static_cast<float>(*walkSpeed_) - kMinWalkSpeed : 0.0f;
        // A walk speed of 5 allows a drag from 0 to about 4.9, and a walk speed of 0.1 allows only
        // 0.
        const Range drag = walkSpeed_ ? Range{0, most, false, false,
                                              fmt::format("from 0 to {} (the walk speed {} less 0.1)", most,
                                                          static_cast<float>(*walkSpeed_))}
                                      : Zero();
        std::set<std::string, std::less<>> names;
        for (const SeenWeapon& weapon : weapons) {
            const pugi::xml_node& node = weapon.node;
            CheckName(node, names, "weapon", Weapon::kMaxNameBytes);
            const Attributes record = Of(node);
            // The pointer declared in the condition is still in scope in the else branch, where it
            // is known not to be null.
            if (const auto* type = record.Find("type"); !type)
                Add(node, "has no type");
            else if (!IsOneOf(type->second, kWeaponTypes))
                Add(type->first, fmt::format("type=\"{}\" is none of Rifle, ShotGun, RPG, MachineGun, Laser, "
                                             "Sniper and Saw",
                                             Shown(type->second)));
            Number(record, "moveSpeedDrag", Form::Decimal, drag);
            Number(record, "range", Form::Decimal, Zero());
            Number(record, "flySpeed", Form::Decimal, SpeedOrNone());
            for (const char* price : {"price", "bulletPrice"})
                Number(record, price, Form::Whole, AtLeast0());
            for (const char* rounds : {"initBullet", "bullet"})
                Number(record, rounds, Form::Whole, Rounds());
            Number(record, "startEquip", Form::Whole, Ownership());

            if (weapon.damage)
                CheckUpgrade(weapon.damage, 1, Damage(), Zero());
            else
                Add(node, "has no <Damage>");
            // The sign -1 makes upgrades shorten the interval, so the factor must stay below 1 and
            // each level is held to the smallest allowed interval.
            if (weapon.frequency)
                CheckUpgrade(weapon.frequency, -1, FireInterval(), Fraction());
            else
                Add(node, "has no <Frequency>");
            if (weapon.accuracy)
                CheckUpgrade(weapon.accuracy, 1, Accuracy(), Zero());
            else
                Add(node, "has no <Accuracy>");
            if (weapon.loot) {
                const Attributes loot = Of(weapon.loot);
                for (const char* wave : {"giveAtWave", "fromWave", "toWave"})
                    Number(loot, wave, Form::Whole, AtLeast0());
                for (const char* rate : {"lootRate", "increaseRate"})
                    Number(loot, rate, Form::Decimal, Zero());
            } else {
                Add(node, "has no <Loot>");
            }
        }
        // These weapons are looked up by name, while the slots below go by position in the list,
        // so reordering the weapons affects only the second check.
        for (std::string_view name : kNewGameMarkedWeapons)
            if (!names.count(name)) Add(root_, fmt::format("has no <Weapon name=\"{}\">", name));
        for (std::size_t index : kNewGameSlotWeapons) {
            if (index >= weapons.size()) {
                Add(root_,
                    fmt::format("lists {} weapons; a new game puts the first and the ninth in its battle "
                                "slots, so it needs at least nine",
                                weapons.size()));
                // A list too short for one slot gets one message, even if further slots are out of
                // reach as well.
                break;
            }
            const Attributes record = Of(weapons[index].node);
            const auto* state = record.Find("startEquip");
            // An absent attribute counts as 0, which is locked. One that is no whole number gives
            // an empty result and is passed over, as the loop above has reported it.
            const std::optional<int> exist = state ? ParseConfigWhole(state->second) : 0;
            if (exist && *exist == 0)
                Add(weapons[index].node,
                    fmt::format(
                        "starts locked, but a new game puts it (weapon {} of the list) in a battle slot",
                        index + 1));
        }
    }

    void CheckSpawnTable() {
        if (!root_.child("EnemySpawns"))
            return Add(root_, "has no <EnemySpawns> (the spawn table, with one <Level> per level)");
        // A level without waves, an unknown kind and an unknown source all play (won at once, a zombie, a
        // grave); the spawn table's reader logs them.
        int number = 0;
        // Walks direct children only, so a Level nested elsewhere is not counted. Several
        // EnemySpawns elements are taken together, and one Level in any of them is enough.
        for (const pugi::xml_node spawns : root_.children("EnemySpawns"))
            for (const pugi::xml_node level : spawns.children("Level")) {
                ++number;
                for (const pugi::xml_node wave : level.children("Wave")) {
                    Number(Of(wave), "intermission", Form::Whole, AtLeast0());
                    for (const pugi::xml_node round : wave.children("Round")) {
                        Number(Of(round), "intermission", Form::Whole, AtLeast0());
                        // The count is marked as needed: 0 is allowed when written out, but
                        // leaving it out is a problem, unlike the intermissions, which default to
                        // 0.
                        for (const pugi::xml_node enemy : round.children("Enemy"))
                            Number(Of(enemy), "count", Form::Whole, AtLeast0(), true);
                    }
                }
            }
        if (number == 0)
            Add(root_, "has a spawn table without any <Level>, so every battle would be won at once");
    }

    std::string_view text_;
    // Null until CheckOneRoot finds the root; problems that concern the document as a whole are
    // reported against it.
    pugi::xml_node root_;
    std::optional<double> walkSpeed_;
    std::vector<std::string> problems_;
};

}  // namespace

bool IsUtf8(std::string_view text) {
    // Indexed by the number of following bytes: the least code point that needs that length. The
    // bytes C0 80 decode to 0, below 0x80, and are refused as overlong.
    static constexpr std::uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t follow = 0;
        std::uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The high bits of the lead byte tell how many bytes follow, and its remaining low bits
        // start the code point.
        if ((lead & 0xE0) == 0xC0) {
            follow = 1;
            code = lead & 0x1Fu;
        } else if ((lead & 0xF0) == 0xE0) {
            follow = 2;
            code = lead & 0x0Fu;
        } else if ((lead & 0xF8) == 0xF0) {
            follow = 3;
            code = lead & 0x07u;
        } else {
            // A continuation byte in lead position, or a lead of 0xF8 and above.
            return false;
        }
        // A sequence cut off by the end of the text fails here, before the loop reads past it: E2
        // 82 at the end leaves 2 bytes where 3 are needed.
        if (text.size() - i <= follow) return false;
        for (std::size_t k = 1; k <= follow; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // Each following byte adds six bits: C3 A9 starts with 3 and gives 3 * 64 + 0x29 =
            // 0xE9.
            code = (code << 6) | (next & 0x3Fu);
        }
        if (code < kLeast[follow] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += follow + 1;
    }
    return true;
}

std::vector<std::string> CheckConfigDocument(std::string_view text) {
    return Checker(text).Run();
}

}  // namespace Dreadkin
