/*
 * Shows the money counter and pays sales into the saved record, with the payment tied to coins
 * flying to the score icon. A sold brain sends one coin and pays the current profit when it lands;
 * a priced sale sends a burst that scatters first and then flies on, with one coin carrying the
 * price. Coins are taken from PoolManager and go back on landing. Payments pass through
 * CreditMoney, which updates the record, the text, the save and the statistics together.
 */
#include "game/ui/UiScoreManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/data/Schema.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/audio/GameSound.h"
#include "game/core/DataFault.h"
#include "game/core/PlayStats.h"
#include "game/core/SaveManager.h"
#include "game/core/ScoreSettings.h"
#include "game/ui/UiManagerSystem.h"
#include "game/weapons/PoolManager.h"

namespace Zanthe::UiSystem {

namespace {

// With the random extra below, a flight lasts between 0.8 and 1.1 seconds, so coins sent together
// land apart.
constexpr float kFlightSeconds = 0.5f;
constexpr float kFlightExtraMin = 0.3f, kFlightExtraMax = 0.6f;
// The scatter leg takes between 0.35 and 0.5 seconds, extra included.
constexpr float kBurstSeconds = 0.35f;
constexpr float kBurstExtraMax = 0.15f;
// Index of the last coin in the burst, the one that brings the price when it lands; the others are
// for show.
constexpr int kPayingCoin = UiScoreManager::kBurstCoins - 1;

}  // namespace

// Writes through the counter the UI manager holds, which need not be this component; when it holds
// none, no text is set.
void UiScoreManager::Start() {
    if (UiScoreManager* counter = UiManagerSystem::Instance()->UiScoreManager())
        counter->SetScoreText(SaveManager::Instance()->SaveState.MoneyAmount);
}

void UiScoreManager::SetScoreText(int targetScore) {
    if (engine::Text* text = _scoreText.Get()) text->SetText(std::to_string(targetScore));
}

glm::vec3 UiScoreManager::GetScreenPos(const glm::vec3& worldPos) const {
    const engine::Camera* camera = engine::Camera::main();
    // Without a camera there is no projection; the coin then starts at the icon itself.
    return camera ? camera->WorldToScreenPoint(worldPos) : IconPosition();
}

// Only adds whole-number offsets to x and y and projects nothing; the burst passes a screen
// position despite the parameter's name.
glm::vec3 UiScoreManager::GetRandomizedScreenPos(const glm::vec3& worldPos) const {
    const int a = engine::Random::Range(0, kScatterPixels);
    const int b = engine::Random::Range(0, kScatterPixels);
    return {worldPos.x + static_cast<float>(a), worldPos.y + static_cast<float>(b), worldPos.z};
}

void UiScoreManager::SendOneCoinImageToMoneyScoreImage(const glm::vec3& worldPos) {
    engine::GameObject* coin = TakeCoin(GetScreenPos(worldPos));
    if (!coin) {
        // No coin to show: the brain is paid all the same, at once.
        CreditMoney(CurrentProfit());
        PlayStats::Current().BrainSold();
        return;
    }
    const float seconds = kFlightSeconds + engine::Random::Range(kFlightExtraMin, kFlightExtraMax);
    const engine::Ref<engine::GameObject> flying(coin);
    // The tween finishes later, so its callback holds Refs and checks the counter instead of
    // trusting a raw pointer.
    const engine::Ref<UiScoreManager> self(this);
    engine::Tweens::DOMove(coin->transform(), IconPosition(), seconds).OnComplete([self, flying] {
        UiScoreManager* counter = self.Get();
        if (!counter) return;
        counter->ReturnCoin(flying.Get());
        // The profit is read on landing, not at launch, so an upgrade bought during the flight
        // already counts.
        counter->CreditMoney(counter->CurrentProfit());
        PlayStats::Current().BrainSold();
    });
}

void UiScoreManager::SendMultipleCoinImagesToMoneyScoreImage(const glm::vec3& screenPos, int price) {
    const engine::Ref<UiScoreManager> self(this);
    bool paid = false;
    for (int i = 0; i < kBurstCoins; ++i) {
        engine::GameObject* coin = TakeCoin(screenPos);
        if (!coin) {
            if (!paid) CreditMoney(price);
            paid = true;
            continue;
        }
        const glm::vec3 scatter = GetRandomizedScreenPos(screenPos);
        const float burstSeconds = kBurstSeconds + engine::Random::Range(0.0f, kBurstExtraMax);
        const engine::Ref<engine::GameObject> flying(coin);
        const bool pays = i == kPayingCoin;
        engine::Tweens::DOMove(coin->transform(), scatter, burstSeconds).OnComplete([self, flying, pays, price] {
            UiScoreManager* counter = self.Get();
            engine::GameObject* c = flying.Get();
            if (!counter || !c) return;
            // The icon may have moved since the burst: this leg aims at where it is now.
            const float seconds = kFlightSeconds + engine::Random::Range(kFlightExtraMin, kFlightExtraMax);
            engine::Tweens::DOMove(c->transform(), counter->IconPosition(), seconds).OnComplete([self, flying, pays, price] {
                UiScoreManager* landed = self.Get();
                if (!landed) return;
                landed->ReturnCoin(flying.Get());
                if (pays) landed->CreditMoney(price);
            });
        });
    }
}

engine::GameObject* UiScoreManager::TakeCoin(const glm::vec3& screenPos) {
    PoolManager* pools = PoolManager::Instance();
    engine::GameObject* coin = pools ? pools->Spawn(Pools::Types::CoinImage, nullptr) : nullptr;
    if (!coin) {
        DataFault::LogOnce(gameObject(), "no CoinImage pool to take coin pictures from: sales pay without a coin flight");
        return nullptr;
    }
    coin->transform().SetParent(&transform(), true);  // the last child: drawn over every panel
    // The pool's container has no canvas scale; keeping the world scale would draw the coin
    // at its size in pixels rather than in canvas units like the icon it flies into.
    coin->transform().SetLocalScale(glm::vec3(1.0f));
    // Set after the parent and the scale, so it places the coin in its final parent.
    coin->transform().SetPosition(screenPos);
    return coin;
}

void UiScoreManager::ReturnCoin(engine::GameObject* coin) {
    if (PoolManager* pools = PoolManager::Instance(); pools && coin) pools->Despawn(Pools::Types::CoinImage, coin);
}

glm::vec3 UiScoreManager::IconPosition() const {
    // The counter's own position stands in when no icon is set, so a flight still has a target.
    const engine::Transform* icon = _scoreIconPos.Get();
    return icon ? icon->position() : transform().position();
}

int UiScoreManager::CurrentProfit() const {
    const SaveState& state = SaveManager::Instance()->SaveState;
    const PlayerUpgradeSettings* upgrades = state.PlayerUpgradeSettings.get();
    // Without upgrades the level becomes -1 and takes the same way out as a bad index. With three
    // entries in MaxProfit, level 2 pays and level 3 is logged and pays 0.
    const int level = upgrades ? upgrades->CurrentMaxProfitLevel : -1;
    if (!upgrades || level < 0 || level >= static_cast<int>(upgrades->MaxProfit.size())) {
        DataFault::LogOnce(gameObject(), "the record's profit level has no entry in MaxProfit: a sold brain pays nothing");
        return 0;
    }
    return upgrades->MaxProfit[static_cast<size_t>(level)].MaxProfit;
}

void UiScoreManager::CreditMoney(int amount) {
    SaveManager* save = SaveManager::Instance();
    int& money = save->SaveState.MoneyAmount;
    // Computed in long long, since subtracting a negative balance from the int maximum would
    // overflow an int.
    const long long room = static_cast<long long>(std::numeric_limits<int>::max()) - money;
    // A payment stops at the int maximum and a negative amount counts as 0: with 2147483600 in the
    // record, a payment of 100 finds room for 47 and credits 47.
    const int credited = static_cast<int>(std::clamp<long long>(amount, 0, room));
    money += credited;
    SetScoreText(money);
    save->Save();
    // The statistics get what was really credited, so they agree with the balance even when the
    // payment was cut.
    PlayStats::Current().MoneyEarned(credited);
    GameSound::Play(SoundEvent::CoinLanded);
}

void UiScoreManager::Describe(engine::SchemaBuilder<UiScoreManager> schema) {
    schema.Field("_scoreText", &UiScoreManager::_scoreText)
        .Field("_scoreIconPos", &UiScoreManager::_scoreIconPos)
        .Field("_scoreSettings", &UiScoreManager::_scoreSettings);
}

}  // namespace Zanthe::UiSystem
