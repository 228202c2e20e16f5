#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/data/AssetRef.h"
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

/// Floating numbers over hit zombies: a small pool of world-space labels that rise and
/// fade. A horde can land dozens of hits at once, so at most `_maxLive` labels exist and
/// the oldest one is reused when they are all showing. Off while the player's settings
/// turn damage numbers off.
class DamageNumbers : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<DamageNumbers> schema);

    /// Shows `amount` rising from `worldPosition` on the live instance; nothing without one,
    /// for amounts below 1, or while the setting is off.
    static void Show(const glm::vec3& worldPosition, int amount);
    /// The live instance, if one is enabled.
    static DamageNumbers* Active() { return _active; }

    /// Labels showing now.
    int LiveCount() const;
    /// Labels made so far; never more than `_maxLive`.
    int PooledCount() const { return static_cast<int>(_labels.size()); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Label {
        engine::Ref<engine::GameObject> object;
        std::vector<engine::Ref<engine::Text>> texts;  // the number and its shadow
        std::vector<float> alphas;                     // each text's authored alpha
        glm::vec3 from{0.0f};
        float age = 0.0f;
        long long order = 0;  // when it was last shown: hits of one frame share their age
        bool live = false;
    };

    void Spawn(const glm::vec3& worldPosition, int amount);
    Label* Take();
    void Place(Label& label);
    void HideAll();

    static inline DamageNumbers* _active = nullptr;

    engine::TemplateRef _labelTemplate;
    int _maxLive = 24;
    float _lifeSeconds = 0.7f;
    float _riseWorld = 1.2f;
    float _startHeightWorld = 2.2f;
    std::vector<Label> _labels;
    long long _shownCount = 0;
};
