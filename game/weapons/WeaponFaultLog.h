#pragma once
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

/// Faults in the weapons' designer data found during play (a hit component or start point
/// left unset, a weapon with no attack-weapon child). Play goes on; each fault is said once
/// per object, so an animation firing ten times a second does not flood the log.
class WeaponFaultLog {
public:
    /// "Player/Model: <what>", once per object and message.
    static void ReportOnce(const engine::GameObject& object, std::string_view what);
    /// "Root/Child/Object".
    static std::string PathOf(const engine::GameObject& object);
};
