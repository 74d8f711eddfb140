/*
 * Turns a string and its style into glyph quads for the mesh and into preferred sizes for the
 * layout system. Two caches carry the work: GetLayout keeps the layout that is drawn, made with
 * the shared glyph atlas for the actual box, and EnsureMeasured keeps sizes measured without an
 * atlas. Setters call Changed, which marks both as stale; the work is done when somebody next
 * asks. Layout runs in pixels, so lengths are multiplied by the canvas scale going in and divided
 * by it coming out.
 */
#include "engine/ui/Text.h"

#include "UiFields.h"
#include "engine/render/GlyphAtlasTextures.h"
#include "engine/render/Graphics.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
HorizontalAlign HorizontalOf(TextAnchor anchor) {
    // Relies on the enum running row by row with three anchors to a row: value 5 gives column 5 %
    // 3 = 2, right, and in VerticalOf row 5 / 3 = 1, middle.
    switch (static_cast<int>(anchor) % 3) {
    case 0:
        return HorizontalAlign::Left;
    case 1:
        return HorizontalAlign::Center;
    default:
        return HorizontalAlign::Right;
    }
}
VerticalAlign VerticalOf(TextAnchor anchor) {
    switch (static_cast<int>(anchor) / 3) {
    case 0:
        return VerticalAlign::Top;
    case 1:
        return VerticalAlign::Middle;
    default:
        return VerticalAlign::Bottom;
    }
}
} // namespace

Text::Text() = default;
Text::~Text() = default;

// For changes that can alter the text's size. A mere colour change takes the shorter way in
// OnColorChanged.
void Text::Changed() {
    m_layoutDirty = true;
    m_measureDirty = true;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetText(std::string text) {
    if (text != m_text) {
        m_text = std::move(text);
        Changed();
    }
}

void Text::SetFontSize(int size) {
    if (size != m_fontSize) {
        m_fontSize = size;
        Changed();
    }
}

void Text::SetAlignment(TextAnchor alignment) {
    if (alignment != m_alignment) {
        m_alignment = alignment;
        Changed();
    }
}

void Text::SetHorizontalOverflow(HorizontalOverflow overflow) {
    if (overflow != m_horizontalOverflow) {
        m_horizontalOverflow = overflow;
        Changed();
    }
}

void Text::SetVerticalOverflow(VerticalOverflow overflow) {
    if (overflow != m_verticalOverflow) {
        m_verticalOverflow = overflow;
        Changed();
    }
}

void Text::SetBestFit(bool bestFit) {
    if (bestFit != m_bestFit) {
        m_bestFit = bestFit;
        Changed();
    }
}

void Text::SetBestFitSizes(int minSize, int maxSize) {
    m_minSize = minSize;
    // The maximum never falls below the minimum: sizes (20, 10) are stored as 20 and 20.
    m_maxSize = std::max(minSize, maxSize);
    Changed();
}

void Text::SetLineSpacing(float spacing) {
    if (spacing != m_lineSpacing) {
        m_lineSpacing = spacing;
        Changed();
    }
}

void Text::SetRichText(bool rich) {
    if (rich != m_richText) {
        m_richText = rich;
        Changed();
    }
}

void Text::SetFontStyle(FontStyle style) {
    if (style != m_fontStyle) {
        m_fontStyle = style;
        Changed();
    }
}

void Text::SetDirection(TextDirection direction) {
    if (direction != m_direction) {
        m_direction = direction;
        Changed();
    }
}

const Font* Text::GetFont() const {
    // A null m_font stands for the default font, which is looked up on each call and not stored.
    return m_font ? m_font : &Graphics::Current().DefaultFont();
}

void Text::SetFont(const Font* font) {
    if (font != m_font) {
        m_font = font;
        Changed();
    }
}

float Text::PixelsPerUnit() const {
    const Canvas* canvas = GetCanvas();
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

// Collects the fields as input for Layout. The box is already in pixels, while font sizes are
// scaled here: size 14 on a canvas with scale 2 is laid out at 28. Measuring passes withAtlas as
// false and so gets no atlas.
TextSettings Text::Settings(Vec2 boxPixels, bool withAtlas) const {
    const float scale = PixelsPerUnit();
    TextSettings s;
    s.text = m_text;
    s.font = GetFont();
    s.atlas = withAtlas ? &Graphics::Current().SharedGlyphAtlas() : nullptr;
    s.fontSize = static_cast<float>(m_fontSize) * scale;
    s.fontStyle = m_fontStyle;
    // Colours travel in the vertices (tags need their own); the graphic's alpha is applied when drawing.
    const Color c = GetColor();
    s.color = {c.r, c.g, c.b, 1};
    s.lineSpacing = m_lineSpacing;
    s.horizontalAlign = HorizontalOf(m_alignment);
    s.verticalAlign = VerticalOf(m_alignment);
    s.direction = m_direction;
    s.width = boxPixels.x;
    s.height = boxPixels.y;
    s.wrap = m_horizontalOverflow == HorizontalOverflow::Wrap ? WrapMode::Wrap : WrapMode::NoWrap;
    s.verticalOverflow =
        m_verticalOverflow == VerticalOverflow::Truncate ? OverflowMode::Truncate : OverflowMode::Overflow;
    s.richText = m_richText;
    s.bestFit = m_bestFit;
    s.bestFitMinSize = static_cast<float>(m_minSize) * scale;
    s.bestFitMaxSize = static_cast<float>(m_maxSize) * scale;
    return s;
}

const TextLayout& Text::GetLayout() {
    const RectTransform* rect = GetRectTransform();
    const float scale = PixelsPerUnit();
    const Vec2 size = rect ? rect->Size() : Vec2{};
    // A rect can have a negative size; such a box counts as empty.
    const Vec2 box{std::max(size.x, 0.0f) * scale, std::max(size.y, 0.0f) * scale};
    const GlyphAtlas* atlas = &Graphics::Current().SharedGlyphAtlas();
    // The layout depends on more than the setters: box, canvas scale and atlas can change without
    // a call to Changed. The epoch matters because the quads carry texture coordinates into the
    // atlas.
    if (m_layoutDirty || box != m_layoutBox || scale != m_layoutScale || atlas != m_layoutAtlas ||
        m_layout.atlasEpoch != atlas->Epoch()) {
        m_layout = Layout(Settings(box, true));
        m_layoutBox = box;
        m_layoutScale = scale;
        m_layoutAtlas = atlas;
        m_layoutDirty = false;
        // Others besides OnPopulateMesh ask for the layout, so the mesh built from the previous
        // one has to be marked here.
        SetVerticesDirty();
    }
    return m_layout;
}

float Text::UsedFontSize() {
    const float scale = PixelsPerUnit();
    // Converts the laid-out pixel size back to canvas units, 28 at scale 2 being 14; a scale that
    // is not positive yields 0.
    return scale > 0 ? GetLayout().fontSize / scale : 0;
}

bool Text::MeshOutdated() const {
    const GlyphAtlas* atlas = &Graphics::Current().SharedGlyphAtlas();
    // Compares the keys of GetLayout except the box, and does no layout work itself.
    return m_layoutDirty || atlas != m_layoutAtlas || m_layout.atlasEpoch != atlas->Epoch() ||
           PixelsPerUnit() != m_layoutScale;
}

void Text::OnPopulateMesh(UiMesh& mesh, const Rect& rect) {
    const TextLayout& layout = GetLayout();
    const float inv = m_layoutScale > 0 ? 1.0f / m_layoutScale : 1.0f;
    // Quads with a page below 0 are skipped, so -2 matches no drawn page and the first drawn quad
    // opens a part.
    int page = -2;
    for (const GlyphQuad& q : layout.quads) {
        if (q.page < 0) {
            continue;
        }
        // A part covers a run of neighbouring quads on one page: pages 0, 0, 1, 0 make three
        // parts.
        if (q.page != page) {
            page = q.page;
            mesh.BeginPart(nullptr, page);
        }
        // Pixels go back to canvas units before the rect's origin is added: x = 30 at scale 2 in a
        // rect starting at 10 lands at 25.
        const Rect r{rect.x + q.rect.x * inv, rect.y + q.rect.y * inv, q.rect.width * inv,
                     q.rect.height * inv};
        mesh.AddRect(r, GlyphAtlasTextures::ToTextureUv(q.uv), q.color);
    }
}

Color Text::DrawColor() const {
    // Only the alpha is taken from the graphic's colour; its red, green and blue are already in
    // the vertices and would be multiplied in twice.
    return Tint() * Color{1, 1, 1, GetColor().a};
}

std::string_view Text::DefaultMaterialPath() const {
    return MaterialLibrary::kTextDefault;
}

void Text::OnColorChanged(Color before) {
    const Color now = GetColor();
    // Red, green and blue are baked into the layout's quads, so they need a new layout. Alpha is
    // applied in DrawColor, and no colour affects the measured sizes.
    if (now.r != before.r || now.g != before.g || now.b != before.b) {
        m_layoutDirty = true;
        SetVerticesDirty();
    }
}

// [Layout sizes]
void Text::EnsureMeasured() const {
    const RectTransform* rect = GetRectTransform();
    const float scale = PixelsPerUnit();
    const float width = rect ? std::max(rect->Size().x, 0.0f) : 0;
    // The width is part of the key because the height of wrapped text depends on it.
    if (!m_measureDirty && scale == m_measuredScale && width == m_measuredWidthForHeight) {
        return;
    }
    TextSettings s = Settings({0, 0}, false);
    // Preferred sizes are those at the set font size, not at one fitted to a box.
    s.bestFit = false;
    const TextLayout oneLine = Layout(s);
    m_preferredWidth = oneLine.preferredWidth / scale;
    // Wrapped text is laid out a second time at the real width to learn its height; otherwise the
    // first pass serves for both sizes.
    if (m_horizontalOverflow == HorizontalOverflow::Wrap && width > 0) {
        s.width = width * scale;
        m_preferredHeight = Layout(s).preferredHeight / scale;
    } else {
        m_preferredHeight = oneLine.preferredHeight / scale;
    }
    m_measureDirty = false;
    m_measuredScale = scale;
    m_measuredWidthForHeight = width;
}

float Text::PreferredWidth() const {
    EnsureMeasured();
    return m_preferredWidth;
}

float Text::PreferredHeight() const {
    EnsureMeasured();
    return m_preferredHeight;
}

void Text::VisitFields(FieldVisitor& v) {
    Graphic::VisitFields(v);
    v.Field("text", m_text);
    v.Field("fontSize", m_fontSize);
    TextAnchorField(v, "alignment", m_alignment);
    v.EnumField("horizontalOverflow", m_horizontalOverflow,
                {{"Wrap", HorizontalOverflow::Wrap}, {"Overflow", HorizontalOverflow::Overflow}});
    v.EnumField("verticalOverflow", m_verticalOverflow,
                {{"Truncate", VerticalOverflow::Truncate}, {"Overflow", VerticalOverflow::Overflow}});
    v.Field("bestFit", m_bestFit);
    v.Field("minSize", m_minSize);
    v.Field("maxSize", m_maxSize);
    v.Field("lineSpacing", m_lineSpacing);
    v.Field("richText", m_richText);
    v.EnumField("fontStyle", m_fontStyle, {{"Normal", FontStyle::Regular}, {"Bold", FontStyle::Bold}});
    v.EnumField("direction", m_direction,
                {{"Auto", TextDirection::Auto},
                 {"LeftToRight", TextDirection::LeftToRight},
                 {"RightToLeft", TextDirection::RightToLeft}});
    // The visitor writes the members directly, past the setters and their comparisons, so both
    // caches are dropped here.
    Changed();
}

} // namespace engine
