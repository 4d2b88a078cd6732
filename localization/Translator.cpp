/*
 * Loads the language library by name, binds its functions and converts UTF-8 texts between GB and
 * Big5 through them. Each public conversion hands Call a direction; Call has TryCall encode,
 * convert and decode the text, then returns the result, raises EConvertError or turns to
 * CallKeeping. CallKeeping walks the text by character and uses TryCall again for single
 * characters and for the runs between kept ones. The configured library name and the set of logged
 * characters are shared by the whole process.
 */
#include "localization/Translator.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Unicode.h"
#include "services/AlertLog.h"

#include <filesystem>
#include <mutex>
#include <set>

namespace kqxr {

using namespace vcl;

namespace {

constexpr const char* DefaultLibraryName = "Vklanguage.so";

// Being local to the function, the name is built on first use, so static initialisers elsewhere
// can already call it. The setter writes through the returned reference.
std::string& ConfiguredLibraryName() {
    static std::string name = DefaultLibraryName;
    return name;
}

const char* ResultText(int code) {
    switch (code) {
    case lrBadArguments: return "invalid arguments";
    case lrUndecodable: return "the text is not text of its code page";
    case lrUnmappable: return "a character has no code in the target code page";
    case lrTablesMissing: return "the conversion tables could not be opened";
    default: return "the conversion failed";
    }
}

} // namespace

std::string LanguageLibraryName() { return ConfiguredLibraryName(); }

// An empty name restores the default. Translators that already exist keep the library they loaded,
// because the name is read only at construction.
void SetLanguageLibraryName(const std::string& name) {
    ConfiguredLibraryName() = name.empty() ? DefaultLibraryName : name;
}

TTranslator::TTranslator() : TTranslator(LanguageLibraryName()) {}

TTranslator::TTranslator(const std::string& libraryName) {
    // Static, so that its address lies in this module's image and not on the stack; the loader
    // gets it as the mark of where "beside" is.
    static const int anchor = 0;
    FHandle = LoadLibraryBeside(libraryName, &anchor);
    if (FHandle == nullptr) {
        // The message is the suite's; the log keeps the loader's reason.
        WriteAlertLog("CodeConverter", "Load Library " + libraryName + ": " + GetLastLibraryError(),
                      "D");
        const std::string fileName = std::filesystem::path(LibraryFileName(libraryName)).filename();
        throw Exception(Format("Load Library %s Error!", {fileName}));
    }
    FGBtoBIG5 = reinterpret_cast<TLanguageConvertFn>(GetProcAddress(FHandle, "GBtoBIG5"));
    FBIG5toGB = reinterpret_cast<TLanguageConvertFn>(GetProcAddress(FHandle, "BIG5toGB"));
    FGetBIG5Data = GetProcAddress(FHandle, "GetBIG5Data");
    FGetGBData = GetProcAddress(FHandle, "GetGBData");
    FSaveOrder = GetProcAddress(FHandle, "SaveOrder");
    // Only the two conversions are required; the other three pointers may stay null. The
    // destructor does not run for a constructor that throws, so the library has to be released
    // here.
    if (FGBtoBIG5 == nullptr || FBIG5toGB == nullptr) {
        FreeLibrary(FHandle);
        FHandle = nullptr;
        throw Exception("Get Library Procedure Address Error!");
    }
}

TTranslator::~TTranslator() {
    if (FHandle != nullptr) FreeLibrary(FHandle);
}

std::string TTranslator::GBToBig5(const std::string& S, TLacking lacking) const {
    return Call({FGBtoBIG5, "GBtoBIG5", 936, 950}, S, lacking);
}

std::string TTranslator::Big5ToGB(const std::string& S, TLacking lacking) const {
    return Call({FBIG5toGB, "BIG5toGB", 950, 936}, S, lacking);
}

// The return value counts bytes in the target code page, not the length of utf8. lrUnmappable has
// two sources: the encoding step here, when the source code page lacks a character, and the
// library itself.
int TTranslator::TryCall(const TDirection& d, const std::string& S, std::string& utf8) const {
    std::string in;
    if (!TryToCodePageBytes(S, d.FromCodePage, in)) return lrUnmappable;
    const int length = static_cast<int>(in.size());
    // Phrase conversion rarely changes the length; one retry covers it.
    std::string out(in.size() + 16, '\0');
    int result = d.Fn(in.data(), length, out.data(), static_cast<int>(out.size()));
    // A result above the capacity is the size needed, not an error. With 10 input bytes the buffer
    // holds 26; an answer of 30 leads to a second call with exactly 30.
    if (result > static_cast<int>(out.size())) {
        out.assign(static_cast<std::size_t>(result), '\0');
        result = d.Fn(in.data(), length, out.data(), result);
    }
    if (result < 0) return result;
    // Still longer than the buffer after the retry means that out holds no usable bytes, so this
    // counts as a failure.
    if (result > static_cast<int>(out.size())) return lrFailed;
    out.resize(static_cast<std::size_t>(result));
    if (!TryFromCodePageBytes(out, d.ToCodePage, utf8)) return lrFailed;
    return result;
}

std::string TTranslator::Call(const TDirection& d, const std::string& S, TLacking lacking) const {
    if (d.Fn == nullptr || S.empty()) return S;
    std::string utf8;
    const int result = TryCall(d, S, utf8);
    if (result >= 0) return utf8;
    // Only lrUnmappable can be answered by keeping characters; the other failures raise in both
    // modes.
    if (result == lrUnmappable && lacking == TLacking::Keep) return CallKeeping(d, S);
    // Encodes once more just to tell the two sources of lrUnmappable apart: if this fails, the
    // source code page lacks a character, otherwise the library refused. utf8 is mere scratch
    // space here.
    if (result == lrUnmappable && !TryToCodePageBytes(S, d.FromCodePage, utf8))
        throw EConvertError(Format("%s: the text has a character without a code in code page %d",
                                   {std::string(d.Name), d.FromCodePage}));
    throw EConvertError(Format("%s: %s", {std::string(d.Name), std::string(ResultText(result))}));
}

namespace {

// Logs a kept character the first time this process keeps it.
void LogKept(const char* function, std::string_view character, int codePage) {
    static std::mutex mutex;
    static std::set<std::string> logged;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The key joins function and text, so the same character is logged once for each
        // direction. The lock covers only the set and is released before the log is written.
        if (!logged.emplace(function + std::string(":") + std::string(character)).second) return;
    }
    WriteAlertLog("CodeConverter",
                  Format("%s: \"%s\" has no code on the way to code page %d; kept as it is",
                         {std::string(function), std::string(character), codePage}),
                  "D");
}

} // namespace

// A character is kept when the source code page lacks it, or when the
// library refuses it alone (its conversion has no code in the target). The
// runs between kept characters are converted whole, so phrases still
// convert; a run that the library still refuses (a phrase whose
// conversion the target lacks) stays as it is too.
std::string TTranslator::CallKeeping(const TDirection& d, const std::string& S) const {
    std::string result, run, converted;
    // Converts the pending run and appends it. Whatever the failure code, the run is logged and
    // appended unconverted, so no text is lost.
    auto flush = [&] {
        if (run.empty()) return;
        if (TryCall(d, run, converted) >= 0) {
            result += converted;
        } else {
            LogKept(d.Name, run, d.ToCodePage);
            result += run;
        }
        run.clear();
    };
    std::size_t pos = 0;
    while (pos < S.size()) {
        const std::size_t start = pos;
        char32_t cp = 0;
        // A byte that does not decode is stepped over alone, so the loop moves on with every pass.
        if (!DecodeUtf8Char(S, pos, cp) || pos == start) pos = start + 1;
        const std::string character = S.substr(start, pos - start);
        std::string alone;
        // ASCII joins the run without a trial; any other character costs one library call. If "©"
        // is refused in "甲©乙", "甲" is flushed, "©" is appended as it is, and "乙" waits for the
        // last flush.
        const bool kept = cp >= 0x80 && TryCall(d, character, alone) < 0;
        if (!kept) {
            run += character;
            continue;
        }
        // The run before the kept character must go out first, or the order of the text would
        // change.
        flush();
        LogKept(d.Name, character, d.ToCodePage);
        result += character;
    }
    flush();
    return result;
}

} // namespace kqxr
