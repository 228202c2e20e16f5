#pragma once
#include <memory>
#include <vector>

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

class Player;
class Weapon;

/// One weapon the character can hold: its attack animation layer and its models per damage
/// level. The character carries one of these per weapon type under a common parent.
class PlayerAttackWeapon : public engine::Component {
public:
    ::Player* Player() const { return _player.Get(); }

    /// The record this child attacks with, taken from the subclass's designer record at Awake.
    std::shared_ptr<::Weapon> Weapon;
    /// Entry i is the model at damage level i; crafted weapons show none of them.
    std::vector<engine::Ref<engine::GameObject>> damageLevelObjects;

    int LayerNo() const { return _layerNo; }

    void Awake() override;
    /// Shows this weapon's attack layer and plays the state named like it; a state already
    /// playing there keeps its time, so asking every frame does not hold it at its start.
    virtual void OpenCorrectAnim();

    static void Describe(engine::SchemaBuilder<PlayerAttackWeapon> schema);

private:
    engine::Ref<::Player> _player;
    int _layerNo = 1;
};
