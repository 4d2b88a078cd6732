// TTranslator: the loaded language library and its functions, bound by
// name. GBToBig5 and Big5ToGB take and give UTF-8 texts; the library works
// on code-page bytes (localization/TranslatorApi.h), so the text is encoded
// for the source code page on the way in and decoded from the target one on
// the way out.
//
// Construction raises vcl::Exception "Load Library Vklanguage.so Error!"
// when the library cannot be loaded, and "Get Library Procedure Address
// Error!" when it lacks "GBtoBIG5" or "BIG5toGB" (the library is unloaded
// again). A conversion the library refuses (a text with a character the
// source code page lacks, or whose conversion the target lacks) raises
// vcl::EConvertError naming the function, unless the caller asks to keep
// such characters (TLacking::Keep): texts shown to the user are UTF-8 and
// can hold any character, so "¥", "©" or "é" then stay as they are and the
// text around them is converted; each kept character is written to the
// alert log "CodeConverter" once per process. Only texts that become bytes
// of a code page (stored in the database) need the refusal.
#pragma once

#include "localization/TranslatorApi.h"
#include "platform/classes/Object.h"
#include "platform/os/DynLib.h"

#include <string>

namespace kqxr {

// The library the translators load: by default "Vklanguage.so", a bare name
// looked for beside the module first. An installation that keeps it
// elsewhere (or a test) names the file here.
std::string LanguageLibraryName();
void SetLanguageLibraryName(const std::string& name);

enum class TLacking { Refuse, Keep };

class TTranslator : public vcl::TObject {
public:
    // Loads LanguageLibraryName().
    TTranslator();
    explicit TTranslator(const std::string& libraryName);
    ~TTranslator() override;

    // An unbound function (never the case after construction) returns S.
    std::string GBToBig5(const std::string& S, TLacking lacking = TLacking::Refuse) const;
    std::string Big5ToGB(const std::string& S, TLacking lacking = TLacking::Refuse) const;

    vcl::HMODULE Handle() const { return FHandle; }
    // The three functions bound when present and never called.
    void* GetBIG5Data() const { return FGetBIG5Data; }
    void* GetGBData() const { return FGetGBData; }
    void* SaveOrder() const { return FSaveOrder; }

private:
    struct TDirection {
        TLanguageConvertFn Fn;
        const char* Name;
        int FromCodePage;
        int ToCodePage;
    };
    std::string Call(const TDirection& d, const std::string& S, TLacking lacking) const;
    // The library's result for a text, or its negative code.
    int TryCall(const TDirection& d, const std::string& S, std::string& utf8) const;
    // Converts the runs between characters the direction cannot carry.
    std::string CallKeeping(const TDirection& d, const std::string& S) const;

    vcl::HMODULE FHandle = nullptr;
    TLanguageConvertFn FGBtoBIG5 = nullptr;
    TLanguageConvertFn FBIG5toGB = nullptr;
    void* FGetBIG5Data = nullptr;
    void* FGetGBData = nullptr;
    void* FSaveOrder = nullptr;
};

} // namespace kqxr
