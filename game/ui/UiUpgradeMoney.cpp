/*
 * Tests whether a purchase is affordable and carries it out; Pay checks nothing itself, so CanPay
 * must hold first.
 */
#include "game/ui/UiUpgradeMoney.h"

#include "game/audio/GameSound.h"
#include "game/core/PlayStats.h"
#include "game/core/SaveState.h"
#include "game/ui/UiManagerSystem.h"
#include "game/ui/UiScoreManager.h"

bool UiUpgradeMoney::CanPay(int money, int price) { return price >= 0 && money >= price; }

void UiUpgradeMoney::Pay(SaveState& state, int price, const std::string& upgradeName) {
    state.MoneyAmount -= price;
    // Without a counter only the display is skipped; the money is still taken.
    if (auto* ui = Zanthe::UiSystem::UiManagerSystem::TryInstance())
        if (auto* counter = ui->UiScoreManager()) counter->SetScoreText(state.MoneyAmount);
    PlayStats::Current().MoneySpent(price, upgradeName);
    GameSound::Play(SoundEvent::Purchase);
}
