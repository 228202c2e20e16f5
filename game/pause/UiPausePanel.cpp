/*
 * Relays the panel's button calls to the current PauseManager and fades the background in whenever
 * the panel is enabled. OnEnable reads the layout's alpha once, drops it to 0 and tweens back up;
 * OnDisable kills the tween and restores that alpha, so a fade cut short does not carry over.
 */
#include "game/pause/UiPausePanel.h"

#include "engine/data/Schema.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/pause/PauseManager.h"

void UiPausePanel::Awake() {
    auto forward = [this](const char* name, void (PauseManager::*call)()) {
        gameObject().functions().Register(*this, name, [call](const engine::CallArgument&) {
            // Looked up at each call, not in Awake, so a manager enabled later is found; with none
            // the call does nothing.
            if (PauseManager* pause = PauseManager::Current()) (pause->*call)();
        });
    };
    forward("ResumeGame", &PauseManager::Resume);
    forward("OpenSettings", &PauseManager::OpenSettings);
    forward("RestartLevel", &PauseManager::RestartLevel);
}

void UiPausePanel::OnEnable() {
    // Settings leads nowhere in a UI without a settings panel: it greys out instead of
    // taking a press that does nothing.
    if (engine::Transform* settings = transform().Find("SettingsButton"))
        if (auto* button = settings->gameObject().GetComponent<engine::Button>()) {
            PauseManager* pause = PauseManager::Current();
            button->SetInteractable(pause && pause->SettingsPanel());
        }
    engine::Image* background = GetComponent<engine::Image>();
    if (!background || _fadeSeconds <= 0.0f) return;
    // Negative means not read yet. With a layout alpha of 0.6, each opening fades from 0 to 0.6.
    if (_backgroundAlpha < 0.0f) _backgroundAlpha = background->color().a;
    glm::vec4 from = background->color();
    from.a = 0.0f;
    background->SetColor(from);
    glm::vec4 to = from;
    to.a = _backgroundAlpha;
    engine::Ref<engine::Image> image = background;
    // The tween checks its Ref at each step, since the image may go before the fade ends.
    // SetUpdate(true) keeps it moving while the time scale is 0.
    _fade = engine::Tweens::To<glm::vec4>([image] { return image.Get() ? image->color() : glm::vec4(0.0f); },
                                          [image](glm::vec4 c) {
                                              if (engine::Image* i = image.Get()) i->SetColor(c);
                                          },
                                          to, _fadeSeconds, engine::Ref<engine::Object>(this))
                .SetUpdate(true);
}

void UiPausePanel::OnDisable() {
    _fade.Kill();
    if (engine::Image* background = GetComponent<engine::Image>(); background && _backgroundAlpha >= 0.0f) {
        glm::vec4 c = background->color();
        c.a = _backgroundAlpha;
        background->SetColor(c);
    }
}

void UiPausePanel::Describe(engine::SchemaBuilder<UiPausePanel> schema) {
    schema.Field("_fadeSeconds", &UiPausePanel::_fadeSeconds).Check([](const UiPausePanel& p, engine::LoadContext& ctx, const std::string& at) {
        // The negated range also refuses NaN, which fails both comparisons.
        if (!(p._fadeSeconds >= 0.0f && p._fadeSeconds <= 10.0f)) ctx.Error(at + "/_fadeSeconds", "must be seconds from 0 to 10");
    });
}
