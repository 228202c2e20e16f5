#pragma once
#include <array>
#include <string>

#include "engine/data/Describe.h"
#include "engine/data/EnumNames.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct UiTexture;

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

template <> struct EnumNames<FillMethod> { static constexpr std::array names{"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"}; };

/// A picture (or a plain colour without one), optionally filled part-way like a bar.
class Image final : public Graphic {
public:
    static void Describe(SchemaBuilder<Image> schema);
    Image() = default;

    const std::string& sprite() const { return _sprite; }
    /// A picture file under the data folder ("sprites/coin.png"); empty: a plain colour.
    /// A picture that cannot be loaded is reported and drawn as magenta checks.
    void SetSprite(const std::string& path);
    bool hasMissingSprite() const { return _missingSprite; }

    float fillAmount() const { return _fillAmount; }
    /// Clamped to 0..1. Below 1 the image shows only that part, from its fill origin.
    void SetFillAmount(float amount);
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    /// 0: from the left (horizontal) or bottom (vertical); 1: from the right or top.
    int fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    bool preserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool value) { _preserveAspect = value; }

    void Awake() override;
    void PopulateDrawList(UiDrawContext& draw) override;

private:
    void ResolveSprite();

    std::string _sprite;
    float _fillAmount = 1.0f;
    FillMethod _fillMethod = FillMethod::Horizontal;
    int _fillOrigin = 0;
    bool _preserveAspect = false;

    const UiTexture* _texture = nullptr;
    bool _missingSprite = false;
    bool _resolved = false;
};

}  // namespace engine
