#include "engine/data/Schema.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/HealPlayer.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimation.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerParticle.h"
#include "game/player/PlayerSystemSettings.h"
#include "game/player/PlayerWorldCanvas.h"
#include "game/player/PlayerRange.h"

using namespace engine;

void RegisterPlayerComponents() {
    RegisterComponent<Player>("Player").Field("ZombieTargetPos", &Player::ZombieTargetPos);

    using C = PlayerController;
    RegisterComponent<C>("PlayerController")
        .Field("_transformSpeed", &C::_transformSpeed)
        .Field("_isSlow", &C::_isSlow)
        .Field("_durationBetweenCalls", &C::_durationBetweenCalls)
        .Field("_initRotationSensitivity", &C::_initRotationSensitivity)
        .Field("_initRotationSensitivityEditor", &C::_initRotationSensitivityEditor)
        .Check([](const C& c, LoadContext& ctx, const std::string& p) {
            if (!(c._transformSpeed >= 0.0f)) ctx.Error(p + "/_transformSpeed", "must not be negative");
            if (!(c._durationBetweenCalls >= 0.0f)) ctx.Error(p + "/_durationBetweenCalls", "must not be negative");
        });

    RegisterComponent<PlayerAnimation>("PlayerAnimation");
    RegisterComponent<PlayerHealth>("PlayerHealth");
    Zanthe::AbstractSystem::WorldCanvasSystem::RegisterLabelFields(RegisterComponent<PlayerWorldCanvas>("PlayerWorldCanvas"))
        .Field("_fillImage", &PlayerWorldCanvas::_fillImage);
    RegisterComponent<PlayerParticle>("PlayerParticle").Field("PlayerUpgradeParticle", &PlayerParticle::PlayerUpgradeParticle);
    RegisterComponent<HealPlayer>("HealPlayer");
    RegisterComponent<PlayerRange>("PlayerRange");
    RegisterAsset<PlayerSystemSettings>("PlayerSystemSettings");
}
