/*
 * Loads the language library, binds its functions by name and runs UTF-8 texts through them. A
 * conversion goes from UTF-8 to the bytes of the source code page, through the library function
 * into a buffer owned here, and back to UTF-8 from the target code page. The configured library
 * name is shared state, read when a default-constructed translator is made.
 */
#include "localization/Translator.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Format.h"
#include "services/AlertLog.h"

#include <filesystem>

namespace kqxr {

using namespace vcl;

namespace {

constexpr const char* DefaultLibraryName = "Vklanguage.so";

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
    // Takes lrFailed, codes outside the enumeration, and a positive size that still exceeds the
    // buffer after the retry.
    default: return "the conversion failed";
    }
}

} // namespace

std::string LanguageLibraryName() { return ConfiguredLibraryName(); }

// An empty name restores the default. Translators already constructed keep the library they
// loaded.
void SetLanguageLibraryName(const std::string& name) {
    ConfiguredLibraryName() = name.empty() ? DefaultLibraryName : name;
}

TTranslator::TTranslator() : TTranslator(LanguageLibraryName()) {}

TTranslator::TTranslator(const std::string& libraryName) {
    // The address of this static lies inside the present module, which tells the loader beside
    // which file to look.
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
    // These three may be absent, so their null pointers pass the check below.
    FGetBIG5Data = GetProcAddress(FHandle, "GetBIG5Data");
    FGetGBData = GetProcAddress(FHandle, "GetGBData");
    FSaveOrder = GetProcAddress(FHandle, "SaveOrder");
    if (FGBtoBIG5 == nullptr || FBIG5toGB == nullptr) {
        // A constructor that throws gets no destructor call, so the library has to be released
        // here.
        FreeLibrary(FHandle);
        FHandle = nullptr;
        throw Exception("Get Library Procedure Address Error!");
    }
}

TTranslator::~TTranslator() {
    if (FHandle != nullptr) FreeLibrary(FHandle);
}

std::string TTranslator::GBToBig5(const std::string& S) const {
    return Call(FGBtoBIG5, "GBtoBIG5", S, 936, 950);
}

std::string TTranslator::Big5ToGB(const std::string& S) const {
    return Call(FBIG5toGB, "BIG5toGB", S, 950, 936);
}

std::string TTranslator::Call(TLanguageConvertFn fn, const char* name, const std::string& S,
                              int fromCodePage, int toCodePage) const {
    if (fn == nullptr || S.empty()) return S;
    std::string in;
    if (!TryToCodePageBytes(S, fromCodePage, in))
        throw EConvertError(Format("%s: the text has a character without a code in code page %d",
                                   {std::string(name), fromCodePage}));
    const int length = static_cast<int>(in.size());
    // Phrase conversion rarely changes the length; one retry covers it.
    std::string out(in.size() + 16, '\0');
    int result = fn(in.data(), length, out.data(), static_cast<int>(out.size()));
    // A result above the capacity is the size needed, with nothing written. For 10 bytes in, the
    // first buffer holds 26; a result of 30 makes it 30 bytes and the call is repeated.
    if (result > static_cast<int>(out.size())) {
        out.assign(static_cast<std::size_t>(result), '\0');
        result = fn(in.data(), length, out.data(), result);
    }
    if (result < 0 || result > static_cast<int>(out.size()))
        throw EConvertError(Format("%s: %s", {std::string(name), std::string(ResultText(result))}));
    out.resize(static_cast<std::size_t>(result));
    std::string utf8;
    if (!TryFromCodePageBytes(out, toCodePage, utf8))
        throw EConvertError(Format("%s: the result is not text of code page %d",
                                   {std::string(name), toCodePage}));
    return utf8;
}

} // namespace kqxr
