// TLangReader: translates a component tree from an open language file.
//
// First version: it keeps the file it was opened on; Translate changes
// nothing yet (the XML reading comes with the language work).
#pragma once

#include <string>

namespace vcl {
class TComponent;
}

namespace kqxr {

class TLangReader {
public:
    explicit TLangReader(std::string fileName) : FFileName(std::move(fileName)) {}
    const std::string& FileName() const { return FFileName; }
    void Translate(vcl::TComponent* Component);

private:
    std::string FFileName;
};

} // namespace kqxr
