/*
 * Encode writes the settings as one JSON object, and Decode starts from a default GameSettings and
 * overwrites a member only when the stored value passes its check. The Reader does that checking:
 * each typed method finds a member, tests it, and either stores it or adds a fault line and leaves
 * the default alone. Both directions share the name tables, so what Encode writes for a choice is
 * what Decode looks up.
 */
#include "game/settings/GameSettingsCodec.h"

#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// The position in each table is the enum's numeric value, so the order must follow the enum;
// moving a name would change the meaning of stored settings.
constexpr std::array kShake{"Full", "Reduced", "Off"};
constexpr std::array kFlash{"Full", "Reduced"};
constexpr std::array kPalette{"Normal", "Deuteranopia", "Protanopia", "Tritanopia"};
constexpr size_t kMaxKeyNameBytes = 32;  // SDL's longest key names are about 20 letters

/// Reads members of one object, replacing what cannot be used by the default already in place.
class Reader {
public:
    // The object and the fault list are held by reference and must outlive the reader; the pointer
    // is the path put before each member name in a fault.
    Reader(const json& object, std::string pointer, std::vector<std::string>& faults)
        : _object(object), _pointer(std::move(pointer)), _faults(faults) {}

    void Unit(const char* name, float& value) {
        const json* j = Find(name);
        if (!j) return;
        // NaN has to be caught here, since both range comparisons below are false for it.
        if (!j->is_number() || !std::isfinite(j->get<double>())) return Fault(name, *j, "is not a number");
        const double v = j->get<double>();
        // A value outside the range is refused, not clamped: 1.5 leaves the default in place,
        // while exactly 0 and 1 are kept.
        if (v < 0.0 || v > 1.0) return Fault(name, *j, "is outside 0 to 1");
        value = static_cast<float>(v);
    }
    void Flag(const char* name, bool& value) {
        const json* j = Find(name);
        if (!j) return;
        // Numbers are not converted, so a stored 1 is a fault and not true.
        if (!j->is_boolean()) return Fault(name, *j, "is not true or false");
        value = j->get<bool>();
    }
    // The match is exact, including case: "Reduced" is found at index 1 and becomes enum value 1,
    // while "reduced" is a fault that lists the known names.
    template <class E, size_t N>
    void Choice(const char* name, E& value, const std::array<const char*, N>& names) {
        const json* j = Find(name);
        if (!j) return;
        if (j->is_string())
            for (size_t i = 0; i < N; ++i)
                if (j->get<std::string>() == names[i]) {
                    value = static_cast<E>(i);
                    return;
                }
        std::string known;
        for (const char* n : names) known += (known.empty() ? "" : ", ") + std::string(n);
        Fault(name, *j, "is not one of " + known);
    }
    void Key(const char* name, std::string& value) {
        const json* j = Find(name);
        if (!j) return;
        if (!j->is_string() || j->get<std::string>().empty() || j->get<std::string>().size() > kMaxKeyNameBytes)
            return Fault(name, *j, "is not a key name");
        // Read as unsigned so the bytes of non-ASCII letters stay above 0x7f; as signed values
        // they could be negative and be refused as control characters.
        for (unsigned char c : j->get<std::string>())
            if (c < 0x20 || c == 0x7f) return Fault(name, *j, "is not a key name");
        value = j->get<std::string>();
    }
    /// The member as an object to read on, or null (with a fault when it is something else).
    const json* Object(const char* name) {
        const json* j = Find(name);
        if (j && !j->is_object()) {
            Fault(name, *j, "is not an object");
            return nullptr;
        }
        return j;
    }
    const std::string& pointer() const { return _pointer; }

private:
    // Null means the member is absent, which callers treat as no fault.
    const json* Find(const char* name) const {
        auto it = _object.find(name);
        return it == _object.end() ? nullptr : &*it;
    }
    // Only reports; the default survives because the caller returns without assigning. A stored
    // volume of 1.5 gives "/MusicVolume: 1.5 is outside 0 to 1; its default is used".
    void Fault(const char* name, const json& j, const std::string& why) {
        std::string shown = j.dump();
        if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
        _faults.push_back(_pointer + "/" + name + ": " + shown + " " + why + "; its default is used");
    }

    const json& _object;
    std::string _pointer;
    std::vector<std::string>& _faults;
};

}  // namespace

std::string GameSettingsCodec::Encode(const GameSettings& s) {
    const json keys = {{"Up", s.Keys.Up}, {"Down", s.Keys.Down}, {"Left", s.Keys.Left}, {"Right", s.Keys.Right}, {"Pause", s.Keys.Pause}};
    // The enum values index the tables directly, so each must be one of the named choices.
    const json doc = {
        {"MusicVolume", s.MusicVolume},
        {"EffectsVolume", s.EffectsVolume},
        {"Muted", s.Muted},
        {"Haptics", s.Haptics},
        {"HapticsStrength", s.HapticsStrength},
        {"ScreenShake", kShake[static_cast<size_t>(s.ScreenShake)]},
        {"DamageFlash", kFlash[static_cast<size_t>(s.DamageFlash)]},
        {"DamageNumbers", s.DamageNumbers},
        {"Palette", kPalette[static_cast<size_t>(s.Palette)]},
        {"Keys", keys},
        {"Fullscreen", s.Fullscreen},
    };
    return doc.dump();
}

GameSettings GameSettingsCodec::Decode(const std::string& text, std::vector<std::string>& faults) {
    GameSettings s;
    // With exceptions off, bad text yields a discarded value, which also fails the object test
    // below.
    const json doc = json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        faults.push_back(std::string("the stored settings are ") + (doc.is_discarded() ? "not JSON" : "not an object") +
                         "; every default is used");
        return s;
    }
    Reader r(doc, "", faults);
    r.Unit("MusicVolume", s.MusicVolume);
    r.Unit("EffectsVolume", s.EffectsVolume);
    r.Flag("Muted", s.Muted);
    r.Flag("Haptics", s.Haptics);
    r.Unit("HapticsStrength", s.HapticsStrength);
    r.Choice("ScreenShake", s.ScreenShake, kShake);
    r.Choice("DamageFlash", s.DamageFlash, kFlash);
    r.Flag("DamageNumbers", s.DamageNumbers);
    r.Choice("Palette", s.Palette, kPalette);
    // If Keys is absent or not an object, all five keys keep their defaults. Otherwise each is
    // judged alone, with faults such as "/Keys/Up".
    if (const json* keys = r.Object("Keys")) {
        Reader k(*keys, "/Keys", faults);
        k.Key("Up", s.Keys.Up);
        k.Key("Down", s.Keys.Down);
        k.Key("Left", s.Keys.Left);
        k.Key("Right", s.Keys.Right);
        k.Key("Pause", s.Keys.Pause);
    }
    r.Flag("Fullscreen", s.Fullscreen);
    return s;
}
