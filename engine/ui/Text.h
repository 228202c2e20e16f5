#pragma once
#include <string>

#include "engine/data/Describe.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class UiFont;

/// A text label in DejaVu Sans. Sizes are in canvas units, like every UI size. Unlike
/// images, labels let touches through unless raycastTarget is set, so a caption never
/// blocks the joystick underneath it.
class Text final : public Graphic {
public:
    static void Describe(SchemaBuilder<Text> schema);
    Text();

    const std::string& text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    int fontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size > 0 ? size : 1; }
    TextAnchor alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { _alignment = alignment; }
    bool wordWrap() const { return _wordWrap; }
    void SetWordWrap(bool wrap) { _wordWrap = wrap; }
    /// With best fit the label takes the largest size in [minSize, maxSize] that fits its rect.
    void SetBestFit(bool on, int minSize, int maxSize);
    bool bestFit() const { return _bestFit; }
    void SetLineSpacing(float spacing) { _lineSpacing = spacing; }

    /// The size the label is drawn at: fontSize, or the best fit for its rect.
    int ResolvedFontSize() const;
    /// Width of the widest line at the resolved size, unwrapped, in canvas units.
    float preferredWidth() const;

    void PopulateDrawList(UiDrawContext& draw) override;

private:
    const UiFont* Font() const;
    bool Fits(const UiFont& font, int size, glm::vec2 box) const;

    std::string _text;
    int _fontSize = 40;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _wordWrap = true;
    bool _bestFit = false;
    int _minSize = 10;
    int _maxSize = 40;
    float _lineSpacing = 1.0f;
    mutable bool _reportedFont = false;
};

}  // namespace engine
