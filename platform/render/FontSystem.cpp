#include "platform/render/FontSystem.h"

#include "platform/render/FontDesc.h"
#include "platform/rtl/Exception.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <atomic>
#include <cerrno>
#include <filesystem>

namespace vcl::render {

namespace {

// Set when a released font map is finalized (possibly on a pango thread).
std::atomic<bool> MapFinalized{false};

struct FontState {
    FcConfig* Config = nullptr;
    PangoFontMap* Map = nullptr;
    PangoContext* Measure = nullptr;
    cairo_font_options_t* Options = nullptr;
    THinting Hinting = THinting::Slight;
    int CodePage = 936;
    unsigned Generation = 1;

    void Release() {
        if (Measure)
            g_object_unref(Measure);
        if (Map) {
            // pango matches fonts in worker threads and hands results back
            // through the default main context, keeping the map (and its
            // configuration) until they are dispatched. Nothing else runs a
            // GLib loop here, so run it until the map is gone.
            MapFinalized = false;
            g_object_weak_ref(
                G_OBJECT(Map), [](gpointer, GObject*) { MapFinalized = true; }, nullptr);
            g_object_unref(Map);
            // At most about a second; a map still held elsewhere is left to its holder.
            for (int i = 0; !MapFinalized && i < 2000; ++i)
                if (!g_main_context_iteration(nullptr, FALSE))
                    g_usleep(500);
        }
        if (Config)
            FcConfigDestroy(Config);
        if (Options)
            cairo_font_options_destroy(Options);
        Measure = nullptr;
        Map = nullptr;
        Config = nullptr;
        Options = nullptr;
    }
    // Nothing is released at exit: pango's worker threads may still be
    // matching fonts (they outlive main), and finalising fontconfig under
    // them trips its cache assertions and aborts a program that was ending
    // well. The process's end gives the memory back.
    ~FontState() = default;
};

FontState& State() {
    static FontState state;
    return state;
}

// Debian's fonts-dejavu-core and fonts-noto-cjk.
const char* const PinnedFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
};

// Takes the language from the stored code page, so the page must be set before this is called.
void ApplyLanguage(PangoContext* context) {
    pango_context_set_language(context,
                               pango_language_from_string(TFontSystem::UILanguage().c_str()));
}

// Gate for everything that needs the map, the options or the configuration; Map stands for all of
// them because Configure sets them together.
FontState& Configured() {
    FontState& s = State();
    if (!s.Map)
        throw EInvalidOperation(
            "text used before the fonts were configured (TFontSystem::Configure)");
    return s;
}

} // namespace

// The new objects are built in locals, and the state is touched only after the last check. A
// missing file, a parse error or a font that cannot be added therefore leaves the earlier map and
// contexts in use. On success the earlier ones are released, so pointers from FontMap and
// MeasureContext must be fetched again.
void TFontSystem::Configure(const TFontSetup& setup) {
    if (setup.ConfigFile.empty())
        throw EInOutError("TFontSystem::Configure: no font configuration file given", EINVAL);
    if (!std::filesystem::is_regular_file(setup.ConfigFile))
        throw EInOutError("font configuration file '" + setup.ConfigFile + "' not found", ENOENT);

    FcConfig* config = setup.SystemFonts ? FcInitLoadConfig() : FcConfigCreate();
    if (!config)
        throw EInOutError("cannot create a fontconfig configuration", ENOMEM);
    // Never returns: it frees the unfinished configuration and throws, so the code after each
    // check can rely on the step having worked.
    auto fail = [&](const std::string& message, int code) {
        FcConfigDestroy(config);
        throw EInOutError(message, code);
    };
    if (!FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(setup.ConfigFile.c_str()),
                              FcTrue))
        fail("cannot load the font configuration file '" + setup.ConfigFile + "'", EIO);
    if (!FcConfigBuildFonts(config))
        fail("cannot build the font list of '" + setup.ConfigFile + "'", EIO);
    for (const std::string& file : setup.FontFiles) {
        if (!std::filesystem::is_regular_file(file))
            fail("font file '" + file + "' not found", ENOENT);
        if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str())))
            fail("cannot add the font file '" + file + "'", EIO);
    }

    // The font map uses the current configuration. (Handing it the
    // configuration with pango_fc_font_map_set_config would be narrower, but
    // pango 1.50 keeps a reference from that call that it never gives back.)
    if (!FcConfigSetCurrent(config))
        fail("cannot make the font configuration of '" + setup.ConfigFile + "' current", EIO);
    PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    if (!map) {
        if (map)
            g_object_unref(map);
        if (State().Config)
            FcConfigSetCurrent(State().Config);
        fail("pango has no FreeType font map", EIO);
    }
    // At 96 dots per inch 72 points are 96 pixels, so a 12-point font is 16 pixels high.
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(map), 96.0);

    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, setup.Hinting == THinting::None ? CAIRO_HINT_STYLE_NONE
                                               : setup.Hinting == THinting::Full
                                                   ? CAIRO_HINT_STYLE_FULL
                                                   : CAIRO_HINT_STYLE_SLIGHT);
    // Whole-pixel advances and line heights, as the platform measures text.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);

    FontState& s = State();
    // Must come before the assignments, since it frees and clears the very fields they fill.
    s.Release();
    s.Config = config;
    s.Map = map;
    s.Options = options;
    s.Hinting = setup.Hinting;
    // CreateContext reads Map and Options from the state, so both have to be stored by now.
    s.Measure = CreateContext();
    ++s.Generation;
}

// All the pinned files must be installed; the first one missing makes Configure throw EInOutError
// with its path.
void TFontSystem::ConfigurePinned(const std::string& configFile, THinting hinting) {
    TFontSetup setup;
    setup.ConfigFile = configFile;
    setup.SystemFonts = false;
    setup.FontFiles = PinnedFontFiles();
    setup.Hinting = hinting;
    Configure(setup);
}

std::vector<std::string> TFontSystem::PinnedFontFiles() {
    return {std::begin(PinnedFiles), std::end(PinnedFiles)};
}

bool TFontSystem::IsConfigured() { return State().Map != nullptr; }

THinting TFontSystem::Hinting() { return State().Hinting; }

// Setting the page already in force changes nothing and keeps the generation. Otherwise the shared
// measuring context is switched in place, while contexts handed out earlier by CreateContext keep
// the language they were made with.
void TFontSystem::SetUICodePage(int codePage) {
    FontState& s = State();
    if (s.CodePage == codePage)
        return;
    s.CodePage = codePage;
    if (s.Measure)
        ApplyLanguage(s.Measure);
    ++s.Generation;
}

int TFontSystem::UICodePage() { return State().CodePage; }

std::string TFontSystem::UILanguage() {
    switch (State().CodePage) {
    case 936:
        return "zh-cn";
    case 950:
        return "zh-tw";
    default:
        return "en";
    }
}

// With code page 950, GB2312_CHARSET still gives zh-cn, while ANSI_CHARSET and DEFAULT_CHARSET
// follow the page and give zh-tw.
std::string TFontSystem::LanguageForCharset(int charset) {
    switch (charset) {
    case GB2312_CHARSET:
        return "zh-cn";
    case CHINESEBIG5_CHARSET:
        return "zh-tw";
    case SHIFTJIS_CHARSET:
        return "ja";
    case HANGEUL_CHARSET:
        return "ko";
    default:
        return UILanguage();
    }
}

// Runs fontconfig's usual sequence: the aliases of the configuration and then the defaults are
// applied to the pattern before matching. Without a match, or without a family in it, the result
// is an empty string.
std::string TFontSystem::MatchFamily(const std::string& name, const std::string& language) {
    FontState& s = Configured();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    if (!language.empty())
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(language.c_str()));
    FcConfigSubstitute(s.Config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(s.Config, pattern, &result);
    std::string family;
    FcChar8* value = nullptr;
    // The string belongs to the match, so it is copied before the match is destroyed.
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch)
        family = reinterpret_cast<const char*>(value);
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return family;
}

PangoFontMap* TFontSystem::FontMap() { return Configured().Map; }

// Gives the context the shared options and the current language, so text drawn with it is laid out
// like text measured with MeasureContext.
PangoContext* TFontSystem::CreateContext() {
    FontState& s = Configured();
    PangoContext* context = pango_font_map_create_context(s.Map);
    pango_cairo_context_set_font_options(context, s.Options);
    pango_context_set_round_glyph_positions(context, TRUE);
    ApplyLanguage(context);
    return context;
}

// Borrowed, unlike the result of CreateContext: the state keeps the reference and the caller must
// not unref it.
PangoContext* TFontSystem::MeasureContext() { return Configured().Measure; }

unsigned TFontSystem::Generation() { return State().Generation; }

} // namespace vcl::render
