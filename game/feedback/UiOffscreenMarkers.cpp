/*
 * Points at HealPlayer and Place objects outside the view with markers near the screen's edge.
 * CollectTargets pairs the objects found with pooled markers, each frame for a short while after
 * enabling or a level opening, and at an interval otherwise. LateUpdate then passes each marker to
 * Show, which projects the target and either hides the marker or places, aims and colours it.
 */
#include "game/feedback/UiOffscreenMarkers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/data/Schema.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/LevelManager.h"
#include "game/feedback/Palette.h"
#include "game/places/Place.h"
#include "game/player/HealPlayer.h"

void UiOffscreenMarkers::OnEnable() {
    // A level opens before its scene is switched in (at the end of this frame, or of the next
    // when it was asked for between frames), and the game panel is shown again while it
    // opens: look again for the next two frames.
    LevelManager::OnLevelOpened.Subscribe(this, [this] { _collectUntilFrame = engine::Time::frameCount() + 2; });
    _collectUntilFrame = engine::Time::frameCount() + 2;
    _sinceRefresh = _refreshSeconds;
}

void UiOffscreenMarkers::OnDisable() { LevelManager::OnLevelOpened.Unsubscribe(this); }

void UiOffscreenMarkers::CollectTargets() {
    // All links are dropped and rebuilt, since AddTarget knows a free marker by its null target; a
    // marker may serve a different target after each search.
    for (Marker& m : _markers) m.target = nullptr;
    for (HealPlayer* heal : engine::FindObjectsOfType<HealPlayer>()) AddTarget(heal->transform(), Kind::Heal);
    for (Place* place : engine::FindObjectsOfType<Place>()) AddTarget(place->transform(), Kind::Place);
    // Markers of targets that are gone (a level switched) wait, hidden, for the next target.
    for (Marker& m : _markers)
        if (!m.target && m.object) {
            m.shown = false;
            m.object->SetActive(false);
        }
}

void UiOffscreenMarkers::AddTarget(engine::Transform& target, Kind kind) {
    auto free = std::find_if(_markers.begin(), _markers.end(), [](const Marker& m) { return !m.target && m.object; });
    if (free == _markers.end()) {
        if (!_markerTemplate) return;
        engine::GameObject* copy = engine::Instantiate(*_markerTemplate, &transform());
        if (!copy) return;
        // Starts hidden; Show turns it on later in the same LateUpdate if its target is off
        // screen.
        copy->SetActive(false);
        _markers.push_back({});
        free = std::prev(_markers.end());
        free->object = copy;
    }
    free->target = &target;
    free->kind = kind;
    if (engine::Text* icon = free->object->GetComponentInChildren<engine::Text>(true)) icon->SetText(kind == Kind::Heal ? "+" : "$");
}

void UiOffscreenMarkers::LateUpdate() {
    // Unscaled time keeps the searches going while game time is stopped.
    _sinceRefresh += engine::Time::unscaledDeltaTime();
    if (engine::Time::frameCount() <= _collectUntilFrame || _sinceRefresh >= _refreshSeconds) {
        _sinceRefresh = 0.0f;
        CollectTargets();
    }
    engine::Canvas* canvas = GetComponentInParent<engine::Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // Show divides by the scale, so zero or less is replaced by 1.
    for (Marker& m : _markers) Show(m, scale > 0.0f ? scale : 1.0f);
}

void UiOffscreenMarkers::Show(Marker& marker, float scaleFactor) {
    engine::GameObject* object = marker.object.Get();
    engine::Transform* target = marker.target.Get();
    engine::Camera* camera = engine::Camera::main();
    if (!object) return;
    const glm::vec2 screen(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
    // A missing or inactive target is given the middle of the screen at depth 1, which passes as
    // on screen, so the marker hides by the same test.
    glm::vec3 p = target && camera && target->gameObject().activeInHierarchy() ? camera->WorldToScreenPoint(target->position())
                                                                                : glm::vec3(screen * 0.5f, 1.0f);
    const bool onScreen = p.z > 0.0f && p.x >= 0.0f && p.y >= 0.0f && p.x <= screen.x && p.y <= screen.y;
    marker.shown = target && camera && !onScreen;
    object->SetActive(marker.shown);
    if (!marker.shown) return;

    // Behind the camera the projection mirrors through the middle: point the other way.
    const glm::vec2 middle = screen * 0.5f;
    glm::vec2 d = glm::vec2(p) - middle;
    if (p.z <= 0.0f) d = -d;
    // A target straight behind the camera gives no usable direction, so one is picked for it.
    if (glm::length(d) < 1e-3f) d = {0.0f, -1.0f};
    // The inset is in canvas units, the projection in pixels.
    const float inset = _edgeInset * scaleFactor;
    // At least 1 pixel each way, so an inset wider than half the screen cannot turn the box inside
    // out.
    const glm::vec2 half = glm::max(middle - glm::vec2(inset), glm::vec2(1.0f));
    // Stretches or shrinks d to the first side of the inset box it meets. With half (900, 480) and
    // d (1800, 240) the ratios are 0.5 and 2, so t is 0.5 and the marker sits (900, 120) from the
    // middle. The tiny minimums prevent a division by zero.
    const float t = std::min(half.x / std::max(std::abs(d.x), 1e-6f), half.y / std::max(std::abs(d.y), 1e-6f));
    marker.pixels = middle + d * t;
    const float turn = std::atan2(d.y, d.x) / (2.0f * 3.14159265f);
    // Rounds to the nearest eighth of a turn. For d = (0, -1) turn is -0.25, which gives -2; %
    // keeps the sign, so adding 8 and wrapping again makes it 6.
    marker.direction = (static_cast<int>(std::lround(turn * 8.0f)) % 8 + 8) % 8;

    if (!marker.partsKnown) {
        // Set even if a part is missing, so an absent one is not looked for every frame.
        marker.partsKnown = true;
        marker.rect = object->GetComponent<engine::RectTransform>();
        marker.arrow = object->GetComponent<engine::Image>();
    }
    engine::RectTransform* rect = marker.rect.Get();
    engine::Image* arrow = marker.arrow.Get();
    if (rect && !rect->IsMarkedForDestroy()) {
        // Each setter lays the marker out again at once: the anchors are set only the
        // first time, the position that follows lays it out with them either way.
        // A marker that stays where it is (the camera still) sets nothing, so its canvas
        // need not lay out again.
        if (rect->anchorMin() != glm::vec2(0.0f) || rect->anchorMax() != glm::vec2(0.0f)) rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        // Back to canvas units: 900 pixels at a scale of 1.5 are 600.
        const glm::vec2 at = marker.pixels / scaleFactor;
        if (rect->anchoredPosition() != at || !rect->hasLayout()) rect->SetAnchoredPosition(at);
    }
    if (arrow && !arrow->IsMarkedForDestroy()) {
        // Built once, on first use, and shared by all markers, so no names are put together per
        // frame.
        static const std::array<std::string, 8> sprites = [] {
            std::array<std::string, 8> names;
            for (int i = 0; i < 8; ++i) names[i] = "sprites/ui/marker_" + std::to_string(i) + ".png";
            return names;
        }();
        const std::string& sprite = sprites[marker.direction];
        if (arrow->sprite() != sprite) arrow->SetSprite(sprite);
        // Set on each pass, so a changed palette shows without a new search.
        arrow->SetColor(marker.kind == Kind::Heal ? Palette::Colour(PaletteRole::HealMarker, _healColour)
                                                  : Palette::Colour(PaletteRole::PlaceMarker, _placeColour));
    }
}

void UiOffscreenMarkers::Describe(engine::SchemaBuilder<UiOffscreenMarkers> schema) {
    using engine::LoadContext;
    schema.Field("_markerTemplate", &UiOffscreenMarkers::_markerTemplate)
        .Field("_edgeInset", &UiOffscreenMarkers::_edgeInset)
        .Field("_healColour", &UiOffscreenMarkers::_healColour)
        .Field("_placeColour", &UiOffscreenMarkers::_placeColour)
        .Field("_refreshSeconds", &UiOffscreenMarkers::_refreshSeconds)
        .Check([](const UiOffscreenMarkers& m, LoadContext& ctx, const std::string& p) {
            if (!m._markerTemplate) ctx.Error(p + "/_markerTemplate", "is required: the marker shown for each target");
            if (m._edgeInset < 0.0f) ctx.Error(p + "/_edgeInset", "must not be negative");
            // At zero LateUpdate would search the scene every frame.
            if (m._refreshSeconds <= 0.0f) ctx.Error(p + "/_refreshSeconds", "must be positive");
        });
}
