/*
 * Turns a SaveState into compact JSON text and back. Encode appends the record piece by piece
 * through a Writer, which checks neither nesting nor key order, so the order of the calls is the
 * order in the text. Decode parses the text into a tree and walks it with small readers that throw
 * a DecodeError carrying the field's path; Decode turns that into its error text and replaces the
 * caller's record only when the whole walk succeeded. One macro list of the player's upgrade
 * tables drives both directions, so a table is written and read under the same names.
 */
#include "game/core/SaveStateCodec.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/data/JsonReader.h"

using nlohmann::json;

namespace {

// ---- encoding ----
//
// The record is saved after every coin, so it is written straight to text instead of
// through a JSON tree: the same bytes the tree's compact dump gave (members in key order,
// numbers as it prints them), at a small part of the cost.

/// A number's text as the JSON library prints it; the same few floats come back on every
/// save, so each is formatted once.
const std::string& FloatText(float value) {
    // Keyed by the bit pattern, so 0.0 and -0.0 keep separate texts and a NaN still finds its
    // entry. One map per thread needs no lock, and the returned reference stays valid because
    // unordered_map does not move its elements when it grows. The float is widened first: 0.1f
    // prints as 0.10000000149011612, which narrows back to the same float on reading.
    thread_local std::unordered_map<uint32_t, std::string> texts;
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    auto it = texts.find(bits);
    if (it == texts.end()) it = texts.emplace(bits, json(static_cast<double>(value)).dump()).first;
    return it->second;
}

// Appends JSON pieces to a string it only refers to, so that string must outlive the writer.
// Braces, brackets and the commas between array items are up to the caller; Key adds only the
// commas between members.
class Writer {
public:
    explicit Writer(std::string& out) : _out(out) {}

    void Raw(std::string_view text) { _out.append(text); }
    void Int(int64_t value) {
        // The longest int64_t, -9223372036854775808, takes 20 characters, so to_chars cannot run
        // out of room and its error code needs no check. It writes no terminator; `end` gives the
        // length.
        char buffer[24];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        _out.append(buffer, end);
    }
    void Float(float value) { _out.append(FloatText(value)); }
    void Bool(bool value) { _out.append(value ? "true" : "false"); }
    void String(const std::string& value) {
        // Plain printable ASCII needs no escapes; anything else is escaped (and checked) by the library.
        const bool plain = std::all_of(value.begin(), value.end(), [](char c) {
            return c >= 0x20 && c < 0x7f && c != '"' && c != '\\';
        });
        if (!plain) {
            // The library throws on bytes that are not valid UTF-8, so Encode can throw from here.
            _out.append(json(value).dump());
            return;
        }
        _out.push_back('"');
        _out.append(value);
        _out.push_back('"');
    }
    /// Starts a member; the caller writes them in key order, as the library sorts them.
    void Key(std::string_view key, bool first = false) {
        // `first` leaves out the comma before an object's first member. The key is copied without
        // escaping, so it must hold no quotes, backslashes or control characters.
        if (!first) _out.push_back(',');
        _out.push_back('"');
        _out.append(key);
        _out.append("\":");
    }

private:
    std::string& _out;
};

// A missing weapon becomes null, which DecodeWeapon reads back as a null pointer. "WeaponName"
// comes before "kind" and "type" because upper case sorts before lower case in byte order. IsSolo
// decides both the kind text and the cast, and whatever is not solo is cast to WeaponCraft, so a
// third sort of weapon would need its own branch here and in DecodeWeapon.
void WriteWeaponValue(Writer& w, const Weapon* weapon) {
    if (!weapon) return w.Raw("null");
    const bool solo = weapon->IsSolo();
    w.Raw("{");
    w.Key("WeaponName", true);
    w.String(weapon->WeaponName);
    w.Key("kind");
    w.Raw(solo ? "\"WeaponSolo\"" : "\"WeaponCraft\"");
    w.Key("type");
    w.Int(solo ? static_cast<int>(static_cast<const WeaponSolo*>(weapon)->WeaponTypeF())
               : static_cast<int>(static_cast<const WeaponCraft*>(weapon)->WeaponCraftTypeF()));
    w.Raw("}");
}

/// One level of a table: its value's member sits among "Level" and "Price" by its name.
template <class WriteValue>
void WriteLevel(Writer& w, int level, std::string_view valueName, WriteValue writeValue, int price) {
    w.Raw("{");
    // The value's place follows from comparing names. "AttackDamage" sorts before "Level" and goes
    // first, "MaxHealth" falls between "Level" and "Price", and "StackCapacity" sorts after
    // "Price", giving {"Level":1,"Price":5,"StackCapacity":3}. `first` is cleared by whichever
    // member is written first, so "Level" gets its comma only when the value went before it.
    const bool valueFirst = valueName < std::string_view("Level");
    const bool valueLast = valueName > std::string_view("Price");
    bool first = true;
    auto value = [&] {
        w.Key(valueName, first);
        first = false;
        writeValue();
    };
    if (valueFirst) value();
    w.Key("Level", first);
    first = false;
    w.Int(level);
    if (!valueFirst && !valueLast) value();
    w.Key("Price");
    w.Int(price);
    if (valueLast) value();
    w.Raw("}");
}

// Writes the members both weapon kinds have in common. The weapon and its key come in separately
// because each kind stores its weapon under a differently spelled name, and Decode looks for
// exactly these spellings.
void WriteTrack(Writer& w, const WeaponUpgradeTrack& t, std::string_view weaponKey, const Weapon& weapon) {
    w.Raw("{");
    w.Key("AnimSpeedMultiplierParam", true);
    w.String(t.AnimSpeedMultiplierParam);
    w.Key("AttackDamageLevelsList");
    w.Raw("[");
    for (size_t i = 0; i < t.AttackDamageLevelsList.size(); ++i) {
        if (i) w.Raw(",");
        const auto& l = t.AttackDamageLevelsList[i];
        WriteLevel(w, l.Level, "AttackDamage", [&] { w.Int(l.AttackDamage); }, l.Price);
    }
    w.Raw("]");
    w.Key("AttackSpeedLevelsList");
    w.Raw("[");
    for (size_t i = 0; i < t.AttackSpeedLevelsList.size(); ++i) {
        if (i) w.Raw(",");
        const auto& l = t.AttackSpeedLevelsList[i];
        WriteLevel(w, l.Level, "AttackSpeed", [&] { w.Float(l.AttackSpeed); }, l.Price);
    }
    w.Raw("]");
    w.Key("CurrentAttackDamageLevel");
    w.Int(t.CurrentAttackDamageLevel);
    w.Key("CurrentAttackSpeedLevel");
    w.Int(t.CurrentAttackSpeedLevel);
    // "WeaponSolo" sorts after the members above; "weaponCraft" (lower case) after them too.
    w.Key(weaponKey);
    WriteWeaponValue(w, &weapon);
    w.Raw("}");
}

// `value` points to the member that holds the table's value, so one function serves every player
// table. The member's type picks the number format at compile time: a float goes through
// FloatText, anything else is written as an integer.
template <class Level, class Value>
void WriteLevels(Writer& w, const std::vector<Level>& levels, std::string_view valueName, Value Level::*value) {
    w.Raw("[");
    for (size_t i = 0; i < levels.size(); ++i) {
        if (i) w.Raw(",");
        const Level& l = levels[i];
        WriteLevel(
            w, l.Level, valueName,
            [&] {
                if constexpr (std::is_same_v<Value, float>) w.Float(l.*value);
                else w.Int(l.*value);
            },
            l.Price);
    }
    w.Raw("]");
}

// ---- decoding: every reader throws a message naming the field; Decode catches it ----

struct DecodeError {
    std::string message;
};

// `where` is the path of `object`, empty for the whole document, so a lost balance reads
// "/MoneyAmount: missing". The contains check has to come first, since the library's const
// operator[] must not be used with an absent key. The result refers into the parsed document and
// is valid only as long as that lives.
const json& Field(const json& object, const char* name, const std::string& where) {
    if (!object.is_object() || !object.contains(name)) throw DecodeError{where + "/" + name + ": missing"};
    return object[name];
}

// Bounds that no honest record comes near; a value past them is damage or tampering, and
// taking it would wrap (money turning negative) or starve the game (a million slots).
constexpr int64_t kMaxCount = std::numeric_limits<int>::max();
// Limits the stack capacities and the number of stored inventory slots as well as the capacity
// table.
constexpr int64_t kMaxCapacity = 1000;
// Limits the radius table too.
constexpr double kMaxSpeed = 1000.0;
constexpr double kMaxAmount = 1e6;
constexpr size_t kMaxNameBytes = 256;

int Int(const json& object, const char* name, const std::string& where, int64_t min = std::numeric_limits<int>::min(),
        int64_t max = kMaxCount) {
    const json& v = Field(object, name, where);
    // A number written with a fraction or an exponent counts as a float for the library, so 3.0 is
    // refused where 3 is taken.
    if (!v.is_number_integer()) throw DecodeError{where + "/" + name + ": expected an integer"};
    // A number the library holds as unsigned is compared as uint64_t. Read as int64_t,
    // 18446744073709551615 would turn into -1 and slip under the upper bound.
    const bool inRange = v.is_number_unsigned() ? v.get<uint64_t>() <= static_cast<uint64_t>(max)
                                                : v.get<int64_t>() >= min && v.get<int64_t>() <= max;
    if (!inRange)
        throw DecodeError{where + "/" + name + ": " + v.dump() + " is outside " + std::to_string(min) + " to " +
                          std::to_string(max)};
    return static_cast<int>(v.get<int64_t>());
}

// For levels, prices and other amounts that may be zero but not negative: 0 passes, -1 is refused.
int Count(const json& object, const char* name, const std::string& where, int64_t max = kMaxCount) {
    return Int(object, name, where, 0, max);
}

/// `min` itself is refused when `minExclusive` (a speed of 0 would stop the game for good).
float Float(const json& object, const char* name, const std::string& where, double min, double max,
            bool minExclusive = false) {
    const json& v = Field(object, name, where);
    // Integers are accepted as well, so a speed stored as 5 reads as 5.0.
    if (!v.is_number()) throw DecodeError{where + "/" + name + ": expected a number"};
    const double d = v.get<double>();
    // Written as a negated "inside" test so that a NaN, for which every comparison is false, is
    // refused too. In the message a round bracket marks an excluded minimum, as in "(0.0,
    // 1000.0]".
    if (!(d >= min && d <= max) || (minExclusive && d == min))
        throw DecodeError{where + "/" + name + ": " + v.dump() + " is outside " + (minExclusive ? "(" : "[") +
                          json(min).dump() + ", " + json(max).dump() + "]"};
    return static_cast<float>(d);
}

std::string String(const json& object, const char* name, const std::string& where) {
    const json& v = Field(object, name, where);
    if (!v.is_string()) throw DecodeError{where + "/" + name + ": expected a string"};
    // The limit counts UTF-8 bytes, not characters. get_ref looks at the stored string in place,
    // so an overlong one is refused before it is copied.
    if (v.get_ref<const std::string&>().size() > kMaxNameBytes)
        throw DecodeError{where + "/" + name + ": longer than " + std::to_string(kMaxNameBytes) + " bytes"};
    return v.get<std::string>();
}

const json& Array(const json& object, const char* name, const std::string& where) {
    const json& v = Field(object, name, where);
    if (!v.is_array()) throw DecodeError{where + "/" + name + ": expected an array"};
    return v;
}

// Null is a valid answer here and means no weapon; a caller that needs one has to check for it, as
// Decode does for the upgrade tracks. "WeaponName" may be absent, but if present it must be a
// string within the length limit.
std::shared_ptr<Weapon> DecodeWeapon(const json& j, const std::string& where) {
    if (j.is_null()) return nullptr;
    const std::string kind = String(j, "kind", where);
    const int type = Int(j, "type", where);
    // The name follows from the type; a stored one is only checked, never trusted.
    if (j.contains("WeaponName")) (void)String(j, "WeaponName", where);
    if (kind == "WeaponSolo") {
        // The range check must stay ahead of the cast: solo and craft types are numbered
        // separately, so the same number can be valid for one kind and out of range for the other.
        if (type < 0 || type >= kWeaponTypeCount) throw DecodeError{where + "/type: not a base weapon type"};
        return std::make_shared<WeaponSolo>(static_cast<WeaponType>(type));
    }
    if (kind == "WeaponCraft") {
        if (type < 0 || type >= kWeaponCraftTypeCount) throw DecodeError{where + "/type: not a crafted weapon type"};
        return std::make_shared<WeaponCraft>(static_cast<WeaponCraftType>(type));
    }
    throw DecodeError{where + "/kind: expected WeaponSolo or WeaponCraft"};
}

// Appends to the track's lists, so each call needs a new track. The element index goes into the
// path, which lets a message point at one entry, such as ".../AttackSpeedLevelsList/2/Price:
// missing".
void DecodeTrack(const json& j, WeaponUpgradeTrack& t, const std::string& where) {
    const json& speed = Array(j, "AttackSpeedLevelsList", where);
    for (size_t i = 0; i < speed.size(); ++i) {
        std::string w = where + "/AttackSpeedLevelsList/" + std::to_string(i);
        t.AttackSpeedLevelsList.push_back({Count(speed[i], "Level", w), Float(speed[i], "AttackSpeed", w, 0.0, kMaxSpeed, true),
                                           Count(speed[i], "Price", w)});
    }
    const json& damage = Array(j, "AttackDamageLevelsList", where);
    for (size_t i = 0; i < damage.size(); ++i) {
        std::string w = where + "/AttackDamageLevelsList/" + std::to_string(i);
        t.AttackDamageLevelsList.push_back({Count(damage[i], "Level", w), Count(damage[i], "AttackDamage", w, kMaxAmount),
                                            Count(damage[i], "Price", w)});
    }
    // An index outside its list is repaired after decoding (SaveStateRepair), not refused.
    t.CurrentAttackSpeedLevel = Int(j, "CurrentAttackSpeedLevel", where);
    t.CurrentAttackDamageLevel = Int(j, "CurrentAttackDamageLevel", where);
    t.AnimSpeedMultiplierParam = String(j, "AnimSpeedMultiplierParam", where);
    // Refused here because the repair has no shipped list to refill a weapon track from; it only
    // moves the two current levels, and an empty list has no entry for them to point at.
    if (t.AttackSpeedLevelsList.empty()) throw DecodeError{where + "/AttackSpeedLevelsList: empty"};
    if (t.AttackDamageLevelsList.empty()) throw DecodeError{where + "/AttackDamageLevelsList: empty"};
}

/// The range a table's value must lie in; health is left to the repair (a non-positive one
/// is replaced, not refused).
struct ValueRange {
    // Doubles serve int and float tables alike, and they hold every int exactly. For MaxHealth the
    // lower bound is -2147483647 - 1.0 = -2147483648, the smallest int, so negative health gets
    // through to the repair.
    double min;
    double max;
    bool minExclusive = false;
};

// Reads one table into `out`, the counterpart of WriteLevels. An empty list is accepted and leaves
// `out` empty. A bad entry throws with the earlier ones already appended, which does no harm
// because Decode then drops the whole half-built record.
template <class Level, class Value>
void DecodeLevels(const json& parent, const char* listName, const char* valueName, std::vector<Level>& out,
                  Value Level::*value, ValueRange range, const std::string& where) {
    const json& list = Array(parent, listName, where);
    for (size_t i = 0; i < list.size(); ++i) {
        std::string w = where + "/" + listName + "/" + std::to_string(i);
        Level l;
        l.Level = Count(list[i], "Level", w);
        // Float tables go through Float, which also honours minExclusive; for the others the
        // bounds are cast back to integers and minExclusive is not looked at.
        if constexpr (std::is_same_v<Value, float>) l.*value = Float(list[i], valueName, w, range.min, range.max, range.minExclusive);
        else l.*value = Int(list[i], valueName, w, static_cast<int64_t>(range.min), static_cast<int64_t>(range.max));
        l.Price = Count(list[i], "Price", w);
        out.push_back(l);
    }
}

// The eight tables of the player's upgrades, with their value field names and ranges.
#define PLAYER_UPGRADE_TABLES(X)                                                                                   \
    X(MaxHealth, MaxHealthLevel, "MaxHealth", MaxHealth, CurrentMaxHealthLevel, (ValueRange{-kMaxCount - 1.0, kMaxCount})) \
    X(MaxInventoryCapacity, MaxInventoryCapacityLevel, "MaxInventoryCapacity", MaxInventoryCapacity,                  \
      CurrentMaxInventoryLevel, (ValueRange{1, kMaxCapacity}))                                                        \
    X(MaxSpeed, MaxSpeedLevel, "MaxSpeed", MaxSpeed, CurrentMaxSpeedLevel, (ValueRange{0, kMaxSpeed, true}))         \
    X(MaxRadius, MaxRadiusLevel, "MaxRadius", MaxRadius, CurrentMaxRadiusLevel, (ValueRange{0, kMaxSpeed}))          \
    X(MaxStackCapacities, MaxStackCapacityLevel, "StackCapacity", StackCapacity, CurrentMaxStackCapacity,            \
      (ValueRange{0, kMaxCapacity}))                                                                                  \
    X(MaxProfit, MaxProfitLevel, "MaxProfit", MaxProfit, CurrentMaxProfitLevel, (ValueRange{0, kMaxAmount}))         \
    X(MaxWeaponDamage, MaxWeaponDamageLevel, "MaxDamage", MaxDamage, CurrentMaxWeaponDamageLevel,                    \
      (ValueRange{0, kMaxAmount}))                                                                                    \
    X(MaxWeaponSpeed, MaxWeaponSpeedLevel, "MaxSpeed", MaxSpeed, CurrentMaxWeaponSpeedLevel, (ValueRange{0, kMaxSpeed}))

}  // namespace

// The members must be written in key order, both here and in each nested object; a new field
// belongs at its sorted place, not at the end.
std::string SaveStateCodec::Encode(const SaveState& s) {
    std::string text;
    text.reserve(16384);
    Writer w(text);
    w.Raw("{");
    w.Key("Inventory", true);
    w.Raw("{\"InventorySlots\":[");
    // A null inventory is written as an empty slot list, so the member is present for Decode
    // either way.
    if (s.Inventory)
        for (size_t i = 0; i < s.Inventory->InventorySlots.size(); ++i) {
            if (i) w.Raw(",");
            const auto& slot = s.Inventory->InventorySlots[i];
            w.Raw("{");
            w.Key("IsSlotFull", true);
            // A null slot is written as not full and without a weapon, and comes back as an empty
            // slot object. The list keeps its length and the later slots their positions.
            w.Bool(slot && slot->IsSlotFull);
            w.Key("Weapon");
            WriteWeaponValue(w, slot ? slot->Weapon.get() : nullptr);
            w.Raw("}");
        }
    w.Raw("]}");
    w.Key("LastLevelIndex");
    w.Int(s.LastLevelIndex);
    w.Key("LastSelectedWeapon");
    WriteWeaponValue(w, s.LastSelectedWeapon.get());
    w.Key("LevelCounter");
    w.Int(s.LevelCounter);
    w.Key("MoneyAmount");
    w.Int(s.MoneyAmount);

    w.Key("PlayerUpgradeSettings");
    if (const auto* p = s.PlayerUpgradeSettings.get()) {
        // Sixteen members whose names interleave: written to one side each, then in key order.
        struct Member {
            // A view is enough because the keys are string literals made by the macro, which live
            // as long as the program.
            std::string_view key;
            std::string text;
        };
        std::vector<Member> members;
        members.reserve(16);
        // Each member gets a writer on its own string, so its text can be moved around by the sort
        // without touching the main output. The writer is finished with before the member is moved
        // into the list.
        auto add = [&](std::string_view key, auto write) {
            Member m{key, {}};
            Writer mw(m.text);
            write(mw);
            members.push_back(std::move(m));
        };
// Each row adds two members, the list and its current level: the MaxStackCapacities row yields
// "MaxStackCapacities" and "CurrentMaxStackCapacity". The names come from the field names
// themselves, so renaming a field changes the stored key and older records no longer decode.
#define WRITE_TABLE(list, Level, valueName, value, current, range)                                  \
    add(#list, [&](Writer& mw) { WriteLevels(mw, p->list, valueName, &Level::value); }); \
    add(#current, [&](Writer& mw) { mw.Int(p->current); });
        PLAYER_UPGRADE_TABLES(WRITE_TABLE)
#undef WRITE_TABLE
        std::sort(members.begin(), members.end(), [](const Member& a, const Member& b) { return a.key < b.key; });
        w.Raw("{");
        for (size_t i = 0; i < members.size(); ++i) {
            // The comma depends on the position after sorting: the "Current..." keys come before
            // the "Max..." ones, whichever row was added first.
            w.Key(members[i].key, i == 0);
            w.Raw(members[i].text);
        }
        w.Raw("}");
    } else {
        // Decode does not accept null settings: it finds no tables in them and reports the first
        // as missing. A record has to have both settings objects to be loadable.
        w.Raw("null");
    }

    w.Key("WeaponUpgradeSettings");
    if (const auto* weapons = s.WeaponUpgradeSettings.get()) {
        w.Raw("{");
        // The craft list goes before the solo list because "WeaponC" sorts before "WeaponS";
        // Decode looks members up by name and reads them the other way round.
        w.Key("WeaponCraftUpgradeDatas", true);
        w.Raw("[");
        for (size_t i = 0; i < weapons->WeaponCraftUpgradeDatas.size(); ++i) {
            if (i) w.Raw(",");
            const auto& d = weapons->WeaponCraftUpgradeDatas[i];
            WriteTrack(w, d, "weaponCraft", d.weaponCraft);
        }
        w.Raw("]");
        w.Key("WeaponSoloUpgradeData");
        w.Raw("[");
        for (size_t i = 0; i < weapons->WeaponSoloUpgradeData.size(); ++i) {
            if (i) w.Raw(",");
            const auto& d = weapons->WeaponSoloUpgradeData[i];
            WriteTrack(w, d, "WeaponSolo", d.WeaponSolo);
        }
        w.Raw("]}");
    } else {
        w.Raw("null");
    }
    w.Raw("}");
    return text;
}

// Returns true with `out` replaced, or false with `error` set and `out` as it was. Only
// DecodeError is caught, so something like std::bad_alloc passes on to the caller.
bool SaveStateCodec::Decode(const std::string& text, SaveState& out, std::string& error) {
    json doc;
    std::string parseError;
    if (text.empty() || !engine::JsonReader::Parse(text, doc, parseError)) {
        error = text.empty() ? "the record is empty" : "the record is not valid JSON (" + parseError + ")";
        return false;
    }
    try {
        if (!doc.is_object()) throw DecodeError{"the record is not an object"};
        // Everything is built in this local record. Its Inventory exists from the start through
        // the member's initializer, so slots can be appended at once.
        SaveState s;
        const json& slots = Array(Field(doc, "Inventory", ""), "InventorySlots", "/Inventory");
        // Checked before the loop, so an oversized list is refused before any slot is built. The
        // count is not compared with the capacity table.
        if (slots.size() > static_cast<size_t>(kMaxCapacity))
            throw DecodeError{"/Inventory/InventorySlots: more than " + std::to_string(kMaxCapacity) + " slots"};
        for (size_t i = 0; i < slots.size(); ++i) {
            std::string w = "/Inventory/InventorySlots/" + std::to_string(i);
            auto slot = std::make_shared<InventorySlot>();
            slot->Weapon = DecodeWeapon(Field(slots[i], "Weapon", w), w + "/Weapon");
            const json& full = Field(slots[i], "IsSlotFull", w);
            if (!full.is_boolean()) throw DecodeError{w + "/IsSlotFull: expected a boolean"};
            slot->IsSlotFull = full.get<bool>();
            s.Inventory->InventorySlots.push_back(slot);
        }

        const json& weapons = Field(doc, "WeaponUpgradeSettings", "");
        s.WeaponUpgradeSettings = std::make_shared<WeaponUpgradeSettings>();
        const json& solo = Array(weapons, "WeaponSoloUpgradeData", "/WeaponUpgradeSettings");
        for (size_t i = 0; i < solo.size(); ++i) {
            std::string w = "/WeaponUpgradeSettings/WeaponSoloUpgradeData/" + std::to_string(i);
            WeaponSoloUpgradeData d;
            DecodeTrack(solo[i], d, w);
            auto weapon = DecodeWeapon(Field(solo[i], "WeaponSolo", w), w + "/WeaponSolo");
            // Null has to be ruled out before the kind is asked for, and the kind before the cast
            // below, which is unchecked. The track then holds its own copy of the weapon, not the
            // decoded object.
            if (!weapon || !weapon->IsSolo()) throw DecodeError{w + "/WeaponSolo: expected a base weapon"};
            d.WeaponSolo = static_cast<const WeaponSolo&>(*weapon);
            s.WeaponUpgradeSettings->WeaponSoloUpgradeData.push_back(std::move(d));
        }
        const json& craft = Array(weapons, "WeaponCraftUpgradeDatas", "/WeaponUpgradeSettings");
        for (size_t i = 0; i < craft.size(); ++i) {
            std::string w = "/WeaponUpgradeSettings/WeaponCraftUpgradeDatas/" + std::to_string(i);
            WeaponCraftUpgradeData d;
            DecodeTrack(craft[i], d, w);
            auto weapon = DecodeWeapon(Field(craft[i], "weaponCraft", w), w + "/weaponCraft");
            if (!weapon || !weapon->IsCraft()) throw DecodeError{w + "/weaponCraft: expected a crafted weapon"};
            d.weaponCraft = static_cast<const WeaponCraft&>(*weapon);
            s.WeaponUpgradeSettings->WeaponCraftUpgradeDatas.push_back(std::move(d));
        }

        const json& player = Field(doc, "PlayerUpgradeSettings", "");
        auto p = std::make_shared<PlayerUpgradeSettings>();
        const std::string pw = "/PlayerUpgradeSettings";
// Expands to a list and its current level per row, read from `player` by the same names that
// Encode writes. The level may be any int at this point, even one outside its list; the repair
// moves it.
#define DECODE_TABLE(list, Level, valueName, value, current, range)      \
    DecodeLevels(player, #list, valueName, p->list, &Level::value, range, pw); \
    p->current = Int(player, #current, pw);
        // An empty table passes for every row except MaxInventoryCapacity, which is refused right
        // after.
        PLAYER_UPGRADE_TABLES(DECODE_TABLE)
#undef DECODE_TABLE
        if (p->MaxInventoryCapacity.empty()) throw DecodeError{pw + "/MaxInventoryCapacity: empty"};
        s.PlayerUpgradeSettings = p;

        // May be null. Otherwise it is an object of its own, even when a slot holds the same
        // weapon, so the sharing set up by SetInitialValues does not survive a save and load;
        // compare by type, not by pointer.
        s.LastSelectedWeapon = DecodeWeapon(Field(doc, "LastSelectedWeapon", ""), "/LastSelectedWeapon");
        s.LevelCounter = Count(doc, "LevelCounter", "");
        // Checked against the build list after decoding: the codec does not know it.
        s.LastLevelIndex = Int(doc, "LastLevelIndex", "");
        s.MoneyAmount = Count(doc, "MoneyAmount", "");
        // The last step on purpose: any throw above leaves the caller's record untouched.
        out = std::move(s);
        return true;
    } catch (const DecodeError& e) {
        error = e.message;
        return false;
    }
}
