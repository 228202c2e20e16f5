#pragma once
#include <string>

class SaveState;

/// The money side of every purchase on the upgrade screens, so both screens refuse and
/// charge alike.
class UiUpgradeMoney {
public:
    /// The money covers the price. A negative price never pays: it would add money and,
    /// near the top of the range, wrap the amount round.
    static bool CanPay(int money, int price);
    /// Takes an affordable price from the record's money, shows the new amount on the
    /// money counter and counts the purchase as `upgradeName`. The caller saves.
    static void Pay(SaveState& state, int price, const std::string& upgradeName);
};
