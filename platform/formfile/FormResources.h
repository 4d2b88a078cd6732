// Form files built into the library: one text per form class, registered
// under the class name (the build generates the registration of every .form
// file beside a library's sources), parsed on first use and kept parsed.
//
//     RegisterFormResource("TfrmBaseGene", "TfrmBaseGene.form", text);
//     ...
//     LoadFormFromResources(form);   // after the form is constructed
#pragma once

#include "platform/formfile/FormSyntax.h"

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace vcl {

class TComponent;

class TFormResource {
public:
    TFormResource(std::string className, std::string fileName, std::string text);
    TFormResource(const TFormResource&) = delete;
    TFormResource& operator=(const TFormResource&) = delete;

    const std::string& ClassName() const { return FClassName; }
    const std::string& FileName() const { return FFileName; }
    const std::string& Text() const { return FText; }
    // The parsed text, parsed on the first call. A syntax error, or a file
    // that describes another class than the one it is registered for,
    // raises EFormReadError (on every call: nothing is kept of a bad text).
    const TFormFile& Parsed() const;

private:
    std::string FClassName;
    std::string FFileName;
    std::string FText;
    mutable std::mutex FLock;
    mutable std::unique_ptr<const TFormFile> FParsed;
};

// Registers the text of className's form file. Registering the same text
// again does nothing; another text for the same class (case-insensitive)
// raises EInvalidOperation "A form file for TfrmX is already registered".
void RegisterFormResource(std::string className, std::string fileName, std::string text);
// nullptr when the class has no registered form file.
const TFormResource* FindFormResource(std::string_view className);

// Loads into root every registered form file of its class chain, the most
// basic ancestor's first (FormLoader.h); returns how many were applied
// (0: none registered, nothing done).
int LoadFormFromResources(TComponent* root);

} // namespace vcl
