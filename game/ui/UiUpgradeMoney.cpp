#include "game/ui/UiUpgradeMoney.h"

#include "game/core/PlayStats.h"
#include "game/core/SaveState.h"
#include "game/ui/UiManagerSystem.h"
#if __has_include("game/ui/UiScoreManager.h")
#include "game/ui/UiScoreManager.h"
#define HORDEHAUL_HAS_SCORE_COUNTER 1
#endif

bool UiUpgradeMoney::CanPay(int money, int price) { return price >= 0 && money >= price; }

void UiUpgradeMoney::Pay(SaveState& state, int price, const std::string& upgradeName) {
    state.MoneyAmount -= price;
#ifdef HORDEHAUL_HAS_SCORE_COUNTER
    if (auto* ui = Zanthe::UiSystem::UiManagerSystem::TryInstance())
        if (auto* counter = ui->UiScoreManager()) counter->SetScoreText(state.MoneyAmount);
#endif
    PlayStats::Current().MoneySpent(price, upgradeName);
}
