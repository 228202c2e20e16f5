#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/data/AssetRef.h"
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

/// Edge-of-screen markers for heal zones and places the camera does not show: each sits
/// on the screen's border on the line from the middle of the screen to its target, its
/// arrow pointing that way. On the object that covers the screen in the game panel, so
/// the markers leave with the panel.
class UiOffscreenMarkers : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<UiOffscreenMarkers> schema);

    enum class Kind { Heal, Place };
    struct Marker {
        engine::Ref<engine::Transform> target;
        Kind kind = Kind::Heal;
        engine::Ref<engine::GameObject> object;
        bool shown = false;
        glm::vec2 pixels{0.0f};  // the marker's centre on the screen
        int direction = 0;       // eighths of a turn counter-clockwise from the right
        // Its rect and arrow, looked up once: the markers are placed every frame.
        engine::Ref<engine::RectTransform> rect;
        engine::Ref<engine::Image> arrow;
        bool partsKnown = false;
    };
    const std::vector<Marker>& Markers() const { return _markers; }

    /// Finds the level's heal zones and places again.
    void CollectTargets();

    void OnEnable() override;
    void OnDisable() override;
    /// Before the canvas lays itself out (its LateUpdate runs last), after the camera moved.
    int ExecutionOrder() const override { return 9000; }
    void LateUpdate() override;

private:
    void AddTarget(engine::Transform& target, Kind kind);
    void Show(Marker& marker, float scaleFactor);

    engine::TemplateRef _markerTemplate;
    float _edgeInset = 70.0f;  // canvas units from the screen's border to a marker's centre
    glm::vec4 _healColour{0.95f, 0.2f, 0.25f, 1.0f};
    glm::vec4 _placeColour{1.0f, 0.85f, 0.2f, 1.0f};
    float _refreshSeconds = 1.0f;
    float _sinceRefresh = 0.0f;
    long long _collectUntilFrame = -1;
    std::vector<Marker> _markers;
};
