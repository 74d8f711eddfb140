#pragma once
// A label laid out by engine/text inside the rectangle: TrueType faces shaped with HarfBuzz (right-to-left
// paragraphs and Arabic joining included), wrapping, alignment, line spacing, best fit and the rich-text tags
// <color=#RRGGBB>, <size=N> and <b>. Sizes are canvas units; glyphs are rasterised at the canvas's pixel
// scale so that they map texel to pixel on the screen.
//
// Template fields: "text", "fontSize" (int), "alignment" (a TextAnchor name: "UpperLeft" ... "LowerRight"),
// "horizontalOverflow" ("Wrap" | "Overflow"), "verticalOverflow" ("Truncate" | "Overflow"), "bestFit",
// "minSize", "maxSize" (ints), "lineSpacing", "richText", "fontStyle" ("Normal" | "Bold"), "direction"
// ("Auto" | "LeftToRight" | "RightToLeft"); and those of Graphic.
#include <string>

#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Font;
class GlyphAtlas;

class Text : public Graphic, public ILayoutElement {
public:
    enum class HorizontalOverflow : uint8_t { Wrap, Overflow };
    enum class VerticalOverflow : uint8_t { Truncate, Overflow };

    Text();
    ~Text() override;

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text);
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int size);
    TextAnchor Alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor alignment);
    HorizontalOverflow GetHorizontalOverflow() const { return m_horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalOverflow overflow);
    VerticalOverflow GetVerticalOverflow() const { return m_verticalOverflow; }
    void SetVerticalOverflow(VerticalOverflow overflow);
    bool BestFit() const { return m_bestFit; }
    void SetBestFit(bool bestFit);
    int BestFitMinSize() const { return m_minSize; }
    int BestFitMaxSize() const { return m_maxSize; }
    void SetBestFitSizes(int minSize, int maxSize);
    float LineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float spacing);
    bool RichText() const { return m_richText; }
    void SetRichText(bool rich);
    FontStyle GetFontStyle() const { return m_fontStyle; }
    void SetFontStyle(FontStyle style);
    TextDirection Direction() const { return m_direction; }
    void SetDirection(TextDirection direction);

    // The font (null: the runtime's default font). The caller keeps it alive.
    const Font* GetFont() const;
    void SetFont(const Font* font);

    // The layout for the current rectangle, in layout pixels (canvas units x PixelsPerUnit(), origin at the
    // rectangle's lower-left corner).
    const TextLayout& GetLayout();
    // Layout pixels per canvas unit: the canvas's scale factor (1 outside a canvas).
    float PixelsPerUnit() const;
    // The font size the layout used, in canvas units (best fit's choice).
    float UsedFontSize();

    // [ILayoutElement] The text on one line (width) and wrapped at the current width (height).
    float PreferredWidth() const override;
    float PreferredHeight() const override;

    Color DrawColor() const override;
    std::string_view DefaultMaterialPath() const override;
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnPopulateMesh(UiMesh& mesh, const Rect& rect) override;
    void OnColorChanged(Color before) override;
    bool MeshOutdated() const override;

private:
    TextSettings Settings(Vec2 boxPixels, bool withAtlas) const;
    void Changed(); // layout and mesh
    void EnsureMeasured() const;

    std::string m_text;
    int m_fontSize = 14;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    HorizontalOverflow m_horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow m_verticalOverflow = VerticalOverflow::Truncate;
    bool m_bestFit = false;
    int m_minSize = 10;
    int m_maxSize = 40;
    float m_lineSpacing = 1;
    bool m_richText = true;
    FontStyle m_fontStyle = FontStyle::Regular;
    TextDirection m_direction = TextDirection::Auto;
    const Font* m_font = nullptr;

    TextLayout m_layout;
    bool m_layoutDirty = true;
    Vec2 m_layoutBox{-1, -1};
    float m_layoutScale = 0;
    const GlyphAtlas* m_layoutAtlas = nullptr;

    // Preferred sizes, measured without rasterising.
    mutable bool m_measureDirty = true;
    mutable float m_measuredScale = 0;
    mutable float m_measuredWidthForHeight = -1;
    mutable float m_preferredWidth = 0;
    mutable float m_preferredHeight = 0;
};

} // namespace engine
