// TLanguageController: opens a language file (or an XML text) and hands out
// the reader that translates component trees from it.
//
// Active := True parses XMLText when it holds text, else FileName
// (LanguageControllerError "Cannot Find File %s!" when both are empty, or
// the parser's reason when the file is missing or not well-formed). While
// the component is loaded from its form the value is only remembered and
// Loaded applies it. A new FileName clears XMLText and closes; text put into
// XMLText clears FileName and closes. ExcludeControls is copied into the
// open reader whenever it changes.
#pragma once

#include "localization/LangDocument.h"
#include "localization/LangReader.h"
#include "platform/classes/Component.h"
#include "platform/classes/Events.h"
#include "platform/rtl/Exception.h"

#include <memory>
#include <string>

namespace vcl {
class TStrings;
class TStringList;
} // namespace vcl

namespace kqxr {

class LanguageControllerError : public vcl::Exception {
public:
    using Exception::Exception;
    std::string ClassName() const override { return "LanguageControllerError"; }
};

class TLanguageController : public vcl::TComponent {
    VCL_CLASS(TLanguageController, vcl::TComponent)

public:
    explicit TLanguageController(vcl::TComponent* owner);
    ~TLanguageController() override;

    // True when a document with a root element is open.
    bool Active() const;
    void SetActive(bool value);
    const std::string& FileName() const { return FFileName; }
    void SetFileName(const std::string& value);
    // An XML text used instead of the file.
    vcl::TStrings* XMLText() const;
    void SetXMLText(vcl::TStrings* value);
    // Component names never translated; setting copies the list, nullptr clears.
    vcl::TStrings* ExcludeControls() const;
    void SetExcludeControls(vcl::TStrings* value);

    // The reader of the open document; LanguageControllerError
    // "No active LanguageController!" when closed.
    TLangReader* Reader() const;
    // The open document; nullptr when closed.
    const TLangDocumentRef& Document() const { return FDocument; }

    vcl::TNotifyEvent BeforeOpen;
    vcl::TNotifyEvent AfterOpen;
    vcl::TNotifyEvent BeforeClose;
    vcl::TNotifyEvent AfterClose;
    // Handed to the reader when the controller opens.
    TLoadComponentEvent BeforeLoadComponent;
    TLoadComponentEvent AfterLoadComponent;

    void Loaded() override;

protected:
    virtual void DoAfterClose();
    virtual void DoAfterOpen();
    virtual void DoBeforeClose();
    virtual void DoBeforeOpen();
    virtual void DoAfterLoadComponent(vcl::TComponent* Component, pugi::xml_node Node);
    virtual void DoBeforeLoadComponent(vcl::TComponent* Component, pugi::xml_node Node);

private:
    void Open();
    void Close();
    void Release();
    bool HasXMLText() const;
    void XMLTextChanged(vcl::TObject* Sender);
    void ExcludeControlsChanged(vcl::TObject* Sender);

    std::string FFileName;
    TLangDocumentRef FDocument;
    std::unique_ptr<TLangReader> FReader;
    std::unique_ptr<vcl::TStringList> FXMLText;
    std::unique_ptr<vcl::TStringList> FExcludeControls;
    bool FStreamedActive = false;
};

} // namespace kqxr
