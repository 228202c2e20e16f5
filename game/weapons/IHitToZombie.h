#pragma once

class Zombie;

/// A weapon's hit object: the zombie it touches hands itself over here. The hit decides
/// everything else (damage, effects, knock-back), so it may skip a zombie that is dying.
class IHitToZombie {
public:
    virtual ~IHitToZombie() = default;

    /// After the physics step, from the zombie's contact handler. May destroy objects.
    virtual void OnHit(Zombie& zombie) = 0;
};
