#pragma once
#include <array>
#include <string>

#include "engine/data/EnumNames.h"
#include "engine/scene/Component.h"

/// Names the pooled kinds of object.
class Pools : public engine::Component {
public:
    enum class Types : int {
        CoinImage = 0,
        Brain = 1,
        ArrowBow = 2,
        MinigunBullet = 3,
        ArrowSawBow = 4,
        ArrowMingunBow = 5,
        ArrowShovelBow = 6,
        ArrowWheelChairBow = 7,
        ArrowOilBow = 8,
        ArrowBatteryBow = 9,
        MinigunShovelBullet = 10,
        MinigunWheelChairBullet = 11,
        MinigunOilBullet = 12,
        MinigunBatteryBullet = 13,
        MinigunSawBullet = 14,
    };
    static constexpr int kTypeCount = 15;

    /// The value's name, e.g. "Brain".
    static std::string GetTypeStr(Types poolType);
};

template <>
struct engine::EnumNames<Pools::Types> {
    static constexpr std::array names{"CoinImage",          "Brain",          "ArrowBow",          "MinigunBullet",
                                      "ArrowSawBow",        "ArrowMingunBow", "ArrowShovelBow",    "ArrowWheelChairBow",
                                      "ArrowOilBow",        "ArrowBatteryBow", "MinigunShovelBullet",
                                      "MinigunWheelChairBullet", "MinigunOilBullet", "MinigunBatteryBullet",
                                      "MinigunSawBullet"};
};

/// An object that can be put back as freshly taken from its pool. The pool never calls
/// it; whoever gives the object back does, first.
class IResetForObjectPool {
public:
    virtual ~IResetForObjectPool() = default;
    virtual void ResetObject() = 0;
};
