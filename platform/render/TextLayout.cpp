/*
 * Lays out one text in one font with pango and paints it with cairo. The constructor does all the
 * setup: it turns the font height into an em size in pixels, removes accelerator prefixes if
 * asked, and fixes language, wrapping and alignment on a PangoLayout that the const methods then
 * query or paint. Underlines and strike-out are kept apart from the layout, as byte spans plus
 * pixel offsets, and Draw adds them as rectangles after the glyphs. A positive font height needs a
 * search over measured cell heights, whose results are cached.
 */
#include "platform/render/TextLayout.h"

#include "platform/render/AccelText.h"
#include "platform/render/FontSystem.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace vcl::render {

namespace {

// The description and the cache key both take the name from here, so an empty name and
// "sans-serif" share one cache entry.
std::string FamilyOf(const TFontDesc& font) { return font.Name.empty() ? "sans-serif" : font.Name; }

// The caller owns the returned description and must free it with pango_font_description_free.
PangoFontDescription* Describe(const TFontDesc& font, int emPixels) {
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, FamilyOf(font).c_str());
    // An absolute size is in device units, so the context's resolution does not scale it again.
    // Pango counts in 1/PANGO_SCALE pixels: an em of 13 becomes 13 * 1024 = 13312.
    pango_font_description_set_absolute_size(desc, double(emPixels) * PANGO_SCALE);
    pango_font_description_set_weight(desc, font.Has(fsBold) ? PANGO_WEIGHT_BOLD
                                                            : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc, font.Has(fsItalic) ? PANGO_STYLE_ITALIC
                                                             : PANGO_STYLE_NORMAL);
    return desc;
}

// Metrics of the face a description matches first (not of its fallbacks,
// which the context's metrics would mix in for Han sample text).
PangoFontMetrics* PrimaryMetrics(const PangoFontDescription* desc, PangoLanguage* language) {
    PangoFont* face = pango_context_load_font(TFontSystem::MeasureContext(), desc);
    // With no matching face the context's metrics stand in; on both paths the caller gets a
    // reference to release with pango_font_metrics_unref.
    if (!face)
        return pango_context_get_metrics(TFontSystem::MeasureContext(), desc, language);
    PangoFontMetrics* metrics = pango_font_get_metrics(face, language);
    g_object_unref(face);
    return metrics;
}

// Cell height (ascent + descent) in whole pixels of a face at an em size.
int CellHeight(const TFontDesc& font, int emPixels, const std::string& language) {
    PangoFontDescription* desc = Describe(font, emPixels);
    PangoFontMetrics* metrics =
        PrimaryMetrics(desc, pango_language_from_string(language.c_str()));
    // Ascent and descent are added before rounding up, so the cell is rounded once: 10.3 + 2.4
    // gives 13, where rounding each part first would give 11 + 3 = 14.
    int cell = PANGO_PIXELS_CEIL(pango_font_metrics_get_ascent(metrics) +
                                 pango_font_metrics_get_descent(metrics));
    pango_font_metrics_unref(metrics);
    pango_font_description_free(desc);
    return cell;
}

// The largest em whose cell is at most the given height (at least 1),
// looked up once per configuration.
int EmForCellHeight(const TFontDesc& font) {
    using Key = std::tuple<unsigned, std::string, bool, bool, std::string, int>;
    // The generation is part of the key, so results measured under an earlier font system
    // generation are not found again.
    static std::map<Key, int> cache;
    std::string language = TFontSystem::LanguageForCharset(font.Charset);
    Key key{TFontSystem::Generation(), FamilyOf(font), font.Has(fsBold), font.Has(fsItalic),
            language, font.Height};
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    // Emptying the whole map bounds its size and also drops entries of old generations; the only
    // cost is measuring again.
    if (cache.size() > 256)
        cache.clear();
    // Measuring at a large em makes the rounding to whole pixels negligible in the ratio. If the
    // cell is 1172, perEm is 1.172, and a height of 16 gives 16 / 1.172 = 13.6, so the search
    // starts at 13.
    constexpr int probe = 1000;
    double perEm = double(CellHeight(font, probe, language)) / probe;
    int em = std::max(1, int(font.Height / (perEm > 0 ? perEm : 1.0)));
    // Cells at small sizes do not scale exactly, so the estimate is checked against measured ones.
    // This loop stops at 1 even if that cell is still too tall.
    while (em > 1 && CellHeight(font, em, language) > font.Height)
        --em;
    // Goes up while the next size still fits. After a step down above, em + 1 is already known to
    // be too tall, so this ends at once.
    while (CellHeight(font, em + 1, language) <= font.Height)
        ++em;
    cache.emplace(key, em);
    return em;
}

// Start and end are byte offsets with the end excluded. The list takes ownership of the attribute,
// so it must not be freed afterwards.
void AddAttribute(PangoAttrList* list, PangoAttribute* attr, std::size_t start, std::size_t end) {
    attr->start_index = guint(start);
    attr->end_index = guint(end);
    pango_attr_list_insert(list, attr);
}

} // namespace

// The sign of Height selects its meaning: negative is the em size itself, positive is a cell
// height to be searched for. At 96 pixels per inch, height 0 works out from 8 * 96 / 72, about
// 10.7 pixels.
int TTextLayout::EmPixels(const TFontDesc& font) {
    if (font.Height < 0)
        return -font.Height;
    if (font.Height == 0) // the platform's "default height": its 8-point face
        return MulDiv(8, font.PixelsPerInch, 72);
    return EmForCellHeight(font);
}

TTextLayout::TTextLayout(const TFontDesc& font, std::string_view text, unsigned options, int width,
                         TTextAlign align) {
    PangoContext* context = TFontSystem::MeasureContext();
    TAccelText shown;
    // The underlined spans refer to the text after its prefixes are removed, so they fit FText.
    // Without toPrefix an ampersand stays an ordinary character.
    if (options & toPrefix)
        shown = TAccelText::Parse(text);
    else
        shown.Text = std::string(text);
    FText = shown.Text;

    // This object owns the layout and releases it in the destructor, which is why copying is
    // deleted.
    FLayout = pango_layout_new(context);
    pango_layout_set_text(FLayout, FText.c_str(), int(FText.size()));
    PangoFontDescription* desc = Describe(font, EmPixels(font));
    pango_layout_set_font_description(FLayout, desc);

    // Chinese, Japanese and Korean share Han code points, so the language helps pango choose a
    // face with the right glyph shapes.
    std::string language = TFontSystem::LanguageForCharset(font.Charset);
    PangoLanguage* lang = pango_language_from_string(language.c_str());
    PangoAttrList* attrs = pango_attr_list_new();
    AddAttribute(attrs, pango_attr_language_new(lang), 0, FText.size());
    pango_layout_set_attributes(FLayout, attrs);
    // The layout keeps its own reference to the list, so the local one can go.
    pango_attr_list_unref(attrs);
    if (options & toSingleLine)
        pango_layout_set_single_paragraph_mode(FLayout, TRUE);

    // An underlined font covers the whole text, which makes the accelerator spans redundant;
    // toHidePrefix suppresses only those spans.
    if (font.Has(fsUnderline))
        FUnderlined.push_back({0, FText.size()});
    else if (!(options & toHidePrefix))
        for (const auto& span : shown.Underlined)
            FUnderlined.push_back({span.Offset, span.Offset + span.Length});
    FStrikeOut = font.Has(fsStrikeOut);
    // The metrics are read only if bars will be drawn; otherwise the fields keep their defaults,
    // which Draw does not use.
    if (!FUnderlined.empty() || FStrikeOut) {
        PangoFontMetrics* metrics = PrimaryMetrics(desc, lang);
        auto px = [](int units) { return int(std::lround(double(units) / PANGO_SCALE)); };
        // Pango gives a position below the baseline as negative, so it is negated into a distance
        // downwards. The minimum of 1 keeps thin values visible: a thickness of 0.3 pixels rounds
        // to 0 and is raised to 1.
        FUnderlineOffset = std::max(1, px(-pango_font_metrics_get_underline_position(metrics)));
        FUnderlineThickness = std::max(1, px(pango_font_metrics_get_underline_thickness(metrics)));
        // This position is already positive above the baseline, so it keeps its sign.
        FStrikeOffset = std::max(1, px(pango_font_metrics_get_strikethrough_position(metrics)));
        FStrikeThickness =
            std::max(1, px(pango_font_metrics_get_strikethrough_thickness(metrics)));
        pango_font_metrics_unref(metrics);
    }
    pango_font_description_free(desc);

    // A negative width leaves the layout unbounded, and then neither wrapping nor ellipsis
    // applies; 0 counts as a real width.
    if (width >= 0) {
        pango_layout_set_width(FLayout, width * PANGO_SCALE);
        // Ellipsis takes precedence over toWordBreak. With neither option, text that is too wide
        // still wraps, at any character.
        if (options & toEndEllipsis)
            pango_layout_set_ellipsize(FLayout, PANGO_ELLIPSIZE_END);
        else
            pango_layout_set_wrap(FLayout, (options & toWordBreak) ? PANGO_WRAP_WORD_CHAR
                                                                   : PANGO_WRAP_CHAR);
    }
    // Lines align within the width, or within the widest line when there is none.
    pango_layout_set_alignment(FLayout, align == TTextAlign::Center  ? PANGO_ALIGN_CENTER
                                        : align == TTextAlign::Right ? PANGO_ALIGN_RIGHT
                                                                     : PANGO_ALIGN_LEFT);
}

TTextLayout::~TTextLayout() { g_object_unref(FLayout); }

TSize TTextLayout::Extent() const {
    int w = 0, h = 0;
    pango_layout_get_pixel_size(FLayout, &w, &h);
    return {w, h};
}

// Distance from the layout's top to the baseline of its first line.
int TTextLayout::Baseline() const { return PANGO_PIXELS(pango_layout_get_baseline(FLayout)); }

int TTextLayout::LineCount() const { return pango_layout_get_line_count(FLayout); }

std::vector<std::string> TTextLayout::FontFamilies() const {
    std::vector<std::string> families;
    PangoLayoutIter* iter = pango_layout_get_iter(FLayout);
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
        // A null run marks the end of a line. The continue still evaluates the loop condition, so
        // the iterator moves on.
        if (!run)
            continue;
        PangoFontDescription* desc = pango_font_describe(run->item->analysis.font);
        // The family string belongs to the description, so it is copied before that is freed. Runs
        // in faces A, B, A give three entries.
        std::string family = pango_font_description_get_family(desc);
        pango_font_description_free(desc);
        if (families.empty() || families.back() != family)
            families.push_back(family);
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    return families;
}

void TTextLayout::Draw(cairo_t* cr, int x, int y, TColor color) const {
    TColor rgb = ColorToRGB(color);
    // Cairo takes channels from 0 to 1. The source stays set, so the bars below get the text's
    // colour too.
    cairo_set_source_rgb(cr, GetRValue(rgb) / 255.0, GetGValue(rgb) / 255.0,
                         GetBValue(rgb) / 255.0);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, FLayout);
    if (!FUnderlined.empty())
        DrawBars(cr, x, y, FUnderlined, false);
    // Strike-out covers the full text, so its single span is built here rather than stored.
    if (FStrikeOut)
        DrawBars(cr, x, y, {{0, FText.size()}}, true);
}

void TTextLayout::DrawBars(cairo_t* cr, int x, int y, const std::vector<Span>& spans,
                           bool strike) const {
    PangoLayoutIter* iter = pango_layout_get_iter(FLayout);
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
        // Every line supplies its own baseline, so a span that wraps gets a bar on each line it
        // touches.
        int baseline = y + PANGO_PIXELS(pango_layout_iter_get_baseline(iter));
        int top = strike ? baseline - FStrikeOffset : baseline + FUnderlineOffset;
        int height = strike ? FStrikeThickness : FUnderlineThickness;
        for (const Span& span : spans) {
            int* ranges = nullptr;
            int count = 0;
            // One span can occupy several separate stretches of a line when text directions mix.
            // Pango returns them as count pairs of left and right, in an array that must be freed
            // for each call.
            pango_layout_line_get_x_ranges(line, int(span.Start), int(span.End), &ranges, &count);
            for (int i = 0; i < count; ++i) {
                // The ranges include the line's alignment offset.
                int left = x + PANGO_PIXELS(ranges[2 * i]);
                int right = x + PANGO_PIXELS(ranges[2 * i + 1]);
                // A stretch that rounds to no width adds no rectangle.
                if (right > left)
                    cairo_rectangle(cr, left, top, right - left, height);
            }
            g_free(ranges);
        }
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    // The rectangles of all lines and spans form one path, filled once and cleared by the fill.
    cairo_fill(cr);
}

} // namespace vcl::render
