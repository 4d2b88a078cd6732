// The fonts of the drawing backend: one fontconfig configuration (the
// project's alias file, with or without the system's configuration and
// fonts) behind one pango font map, and the language Han text is shaped for.
//
// Configure once at start-up, before any text is measured or drawn; text
// used before that raises EInvalidOperation. User-interface thread only.
#pragma once

#include <string>
#include <vector>

typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoContext PangoContext;

namespace vcl::render {

enum class THinting { None, Slight, Full };

struct TFontSetup {
    std::string ConfigFile;             // the alias file (data/fonts/fonts.conf); required
    bool SystemFonts = true;            // the system's configuration and fonts as well
    std::vector<std::string> FontFiles; // further font files to add
    THinting Hinting = THinting::Slight;
};

class TFontSystem {
public:
    // Builds the configuration; a file that cannot be read or parsed raises
    // EInOutError naming it. Replaces an earlier configuration.
    static void Configure(const TFontSetup& setup);
    // Only PinnedFontFiles() with the alias file, no system fonts: metrics
    // that do not depend on what else is installed (tests).
    static void ConfigurePinned(const std::string& configFile, THinting hinting = THinting::Slight);
    static std::vector<std::string> PinnedFontFiles();
    static bool IsConfigured();
    static THinting Hinting();

    // 936 shapes Han text as simplified Chinese (zh-cn), 950 as traditional
    // (zh-tw), anything else as English. 936 until set.
    static void SetUICodePage(int codePage);
    static int UICodePage();
    static std::string UILanguage();
    // The language of text in a font of this character set: the set's own
    // for the CJK sets, the user interface's for the others.
    static std::string LanguageForCharset(int charset);

    // The family fontconfig chooses for a face name and language ("宋体",
    // "zh-cn" -> "Noto Sans CJK SC"); for checking the configuration.
    static std::string MatchFamily(const std::string& name, const std::string& language);

    // Backend internals: the font map, a new context on it (the caller
    // unrefs it), the shared context for measuring, and a number that
    // changes whenever the configuration or the language changes.
    static PangoFontMap* FontMap();
    static PangoContext* CreateContext();
    static PangoContext* MeasureContext();
    static unsigned Generation();
};

} // namespace vcl::render
