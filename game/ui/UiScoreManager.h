#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {
class Text;
}
namespace Zanthe::ScoreSystem {
class ScoreSettings;
}

namespace Zanthe::UiSystem {

/// The money counter on the score panel and the coins that fly into it. Money earned is
/// paid when its coin lands, never at the sale, so the counter rises coin by coin.
class UiScoreManager : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<UiScoreManager> schema);

    static constexpr int kBurstCoins = 10;
    static constexpr int kScatterPixels = 500;  // exclusive bound of each scatter offset

    /// The counter shows `targetScore` in plain decimal digits.
    void SetScoreText(int targetScore);
    /// One sold brain: a coin from `worldPos` to the money icon, paying the profit of the
    /// current profit level when it lands (read then, so an upgrade bought meanwhile counts).
    void SendOneCoinImageToMoneyScoreImage(const glm::vec3& worldPos);
    /// One sold weapon: ten coins burst up and right of `screenPos`, then fly to the icon;
    /// `price` is paid when coin number 9 lands.
    void SendMultipleCoinImagesToMoneyScoreImage(const glm::vec3& screenPos, int price);
    /// The main camera's projection: pixels, and depth in front of the camera as z.
    glm::vec3 GetScreenPos(const glm::vec3& worldPos) const;
    /// `worldPos` moved right and up by two random whole pixels in [0, 500), x drawn first.
    glm::vec3 GetRandomizedScreenPos(const glm::vec3& worldPos) const;

    void Start() override;

private:
    /// A coin from the pool under this UI root, at `screenPos`; null without a coin pool.
    engine::GameObject* TakeCoin(const glm::vec3& screenPos);
    void ReturnCoin(engine::GameObject* coin);
    glm::vec3 IconPosition() const;
    /// Adds to the saved money (stopping at the largest amount rather than wrapping),
    /// shows it and saves.
    void CreditMoney(int amount);
    int CurrentProfit() const;

    engine::Ref<engine::Text> _scoreText;
    engine::Ref<engine::Transform> _scoreIconPos;
    std::shared_ptr<Zanthe::ScoreSystem::ScoreSettings> _scoreSettings;
};

}  // namespace Zanthe::UiSystem
