// TLangReader: translates a component tree from an open language file.
//
// Translate(C): a form's (or data module's) root element applies to the
// form; a component with a Name not in ExcludeControls (trimmed, any case)
// takes the first element tagged with its name; then every component C owns
// is translated the same way, in order. Each applied element is wrapped in
// BeforeLoadComponent / AfterLoadComponent.
#pragma once

#include "localization/LangDocument.h"

#include <memory>
#include <string>

namespace vcl {
class TComponent;
class TStrings;
class TStringList;
} // namespace vcl

namespace kqxr {

class TLangReader {
public:
    explicit TLangReader(TLangDocumentRef Document);
    virtual ~TLangReader();
    TLangReader(const TLangReader&) = delete;
    TLangReader& operator=(const TLangReader&) = delete;

    virtual void Translate(vcl::TComponent* Component);

    const TLangDocumentRef& Document() const { return FDocument; }
    // The file the document was read from (empty for an XML text).
    const std::string& FileName() const;

    // The reader's own copy of the names never translated.
    vcl::TStrings* ExcludeControls() const;
    // Copies the list (nullptr clears it).
    void SetExcludeControls(const vcl::TStrings* Value);
    bool IsExcluded(const std::string& Name) const;

    TLoadComponentEvent BeforeLoadComponent;
    TLoadComponentEvent AfterLoadComponent;

protected:
    virtual void DoAfterLoadComponent(vcl::TComponent* Component, pugi::xml_node Node);
    virtual void DoBeforeLoadComponent(vcl::TComponent* Component, pugi::xml_node Node);

private:
    void Load(vcl::TComponent* Component, pugi::xml_node Node);

    TLangDocumentRef FDocument;
    std::unique_ptr<vcl::TStringList> FExcludeControls;
};

} // namespace kqxr
