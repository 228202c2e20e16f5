#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/data/Describe.h"
#include "engine/data/EnumNames.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiLayout.h"

namespace engine {

struct UiElement;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

template <> struct EnumNames<RenderMode> { static constexpr std::array names{"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"}; };
template <> struct EnumNames<ScaleMode> { static constexpr std::array names{"ConstantPixelSize", "ScaleWithScreenSize"}; };

/// The root of a UI tree. A screen-space canvas covers the screen, scaled from its
/// reference resolution, and places its root Transform so that element positions are
/// screen pixels. A world-space canvas is drawn over the scene at the main camera's
/// projection of its position (or of a WorldCanvasFollower's target), at a constant
/// on-screen size; it never takes touches. A canvas inside another canvas is part of
/// that one; switching it off hides its subtree.
class Canvas final : public UiBehaviour {
public:
    static void Describe(SchemaBuilder<Canvas> schema);
    /// The engine reads one per object; data may not add a second.
    static constexpr bool kOnePerObject = true;
    Canvas() = default;

    RenderMode renderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode) { _renderMode = mode; UiLayout::TreeChanged(); }
    bool isWorldSpace() const { return _renderMode == RenderMode::WorldSpace; }
    /// Screen-space canvases draw in this order, lower first; ties in hierarchy order.
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; UiLayout::TreeChanged(); }
    void SetReferenceResolution(glm::vec2 resolution) { _referenceResolution = resolution; UiLayout::TreeChanged(); }
    glm::vec2 referenceResolution() const { return _referenceResolution; }
    /// 0: scale by width, 1: by height, between: a blend in log space.
    void SetMatchWidthOrHeight(float match) { _matchWidthOrHeight = match; UiLayout::TreeChanged(); }

    /// No canvas above it.
    bool isRootCanvas() const;
    /// Screen pixels per canvas unit for the current screen size.
    float scaleFactor() const;
    /// A world-space canvas in front of the main camera; screen-space canvases always are.
    bool isOnScreen() const { return _onScreen; }

    /// Lays the whole tree out now; `collect` (optional) receives its elements in drawing order.
    void Layout(std::vector<UiElement>* collect = nullptr) { Layout(collect, nullptr); }
    /// Lays the tree out now and keeps what the pass found, for hit tests and drawing.
    void LayoutKept();
    /// The elements of the last kept pass; laid out again first when anything that pass
    /// read (rects, its own transforms, the scene's structure, the screen, for a world-space
    /// canvas the camera and what it follows) may have changed since. A root canvas only.
    const std::vector<UiElement>& CurrentElements();
    /// Lays every canvas of the world out now.
    static void ForceUpdateCanvases();
    /// A rect under this root canvas was set anew.
    void RectChanged() { ++_rectVersion; }
    /// Lays out `rect`, set anew, on its own now, and keeps the kept pass current where that
    /// pass placed it; false, doing nothing, where the canvas must lay out again instead.
    bool RefreshKept(RectTransform& rect);

    /// After every other LateUpdate: cameras and tweens have moved what they move. Lays the
    /// tree out when its kept pass is no longer current.
    int ExecutionOrder() const override { return 10000; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    int _sortingOrder = 0;
    ScaleMode _scaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 _referenceResolution{1080.0f, 1920.0f};
    float _matchWidthOrHeight = 0.5f;
    float _constantScaleFactor = 1.0f;

    void Layout(std::vector<UiElement>* collect, std::vector<const Transform*>* read);

    /// What a pass of this canvas reads, as counters that move whenever any of it may change.
    struct Stamp {
        uint64_t tree = 0;
        uint64_t rects = 0;
        uint64_t structure = 0;
        int screenWidth = 0;
        int screenHeight = 0;
        // World-space only: the camera it is seen through (its pose is among the poses).
        const void* camera = nullptr;
        float fieldOfView = 0.0f;
        bool operator==(const Stamp&) const = default;
    };
    Stamp StampNow() const;
    /// Nothing the kept pass read has changed since.
    bool KeptIsCurrent() const;
    /// The kept pass brought up to date, by a new pass where due.
    void BringUpToDate();
    /// A world-space canvas whose own tree is as its kept pass left it, moved on screen (its
    /// camera or what it follows moved): placed again from the kept nodes. False where a
    /// pass is due.
    bool MoveKept();
    /// Where a world-space canvas's root is drawn now; false when it is not drawn.
    bool WorldOrigin(glm::vec2& origin, bool& onScreen, bool& missingCamera) const;

    std::vector<UiElement> _kept;
    Stamp _keptStamp;
    bool _keptValid = false;
    // The poses the kept pass read, each at the version it read: a zombie or a coin moving
    // elsewhere in the world leaves the HUD as it was. Safe to follow while the structure
    // stamp holds, since nothing under the canvas was destroyed or moved out since.
    std::vector<const Transform*> _keptReads;
    std::vector<uint64_t> _keptVersions;
    uint64_t _keptPoseWrites = 0;
    // World-space only: the kept pass's nodes, and what each read of its own transform.
    std::vector<UiLayout::Node> _keptNodes;
    std::vector<glm::vec3> _keptLocalPositions;
    std::vector<glm::vec3> _keptLocalScales;
    bool _laying = false;  // a kept pass is under way
    bool _keptOnScreen = true;
    bool _keptMissingCamera = false;
    uint64_t _rectVersion = 0;

    bool _onScreen = true;
    bool _missingCamera = false;
    bool _warnedNoCamera = false;
};

}  // namespace engine
