// Component classes for the form-file tests: a "form" root with published
// handlers, containers and leaves that keep a parent chain through the
// parent hooks of TComponent, and a leaf with a property of every kind (a
// nested font, a string list, a collection, component references).
//
// Every setter, parent change and Loaded() call is written to Log() with the
// loading state at that moment, so tests can check order and flags.
#pragma once

#include "platform/classes/Colors.h"
#include "platform/classes/Component.h"
#include "platform/classes/Cursors.h"
#include "platform/classes/Events.h"
#include "platform/classes/Persistent.h"
#include "platform/classes/StringList.h"
#include "platform/formfile/FormCollection.h"
#include "platform/variant/Variant.h"

#include <memory>
#include <string>
#include <vector>

namespace formfile_test {

using namespace vcl;

VCL_DECLARE_ENUM(TTestAlign, alNone, alTop, alBottom, alClient)
VCL_DECLARE_ENUM(TTestAnchorKind, akLeft, akTop, akRight, akBottom)
VCL_DECLARE_SET(TTestAnchors, TTestAnchorKind)
VCL_DECLARE_ENUM(TTestFontStyle, fsBold, fsItalic, fsUnderline)
VCL_DECLARE_SET(TTestFontStyles, TTestFontStyle)

// "btnOk.Caption" and so on, in call order; cleared by each test.
std::vector<std::string>& Log();
// Setters and parent changes that ran while their component was not in
// csLoading + csReading (a form file must set everything while reading).
int& WritesOutsideReading();

class TTestFont : public TPersistent {
    VCL_CLASS(TTestFont, TPersistent)

public:
    std::string FName = "Tahoma";
    int FHeight = -11;
    TTestFontStyles FStyle;
};

class TTestColumn : public TPersistent {
    VCL_CLASS(TTestColumn, TPersistent)

public:
    std::string FCaption;
    int FWidth = 50;
};

// A collection through the form-file hook.
class TTestColumns : public TPersistent, public IFormCollection {
    VCL_CLASS(TTestColumns, TPersistent)

public:
    int Count() const { return static_cast<int>(FItems.size()); }
    TTestColumn* Items(int i) const { return FItems[static_cast<std::size_t>(i)].get(); }

    void FormClearItems() override { FItems.clear(); }
    TPersistent* FormAddItem() override;
    int FormItemCount() const override { return Count(); }
    TPersistent* FormItem(int index) const override { return Items(index); }

private:
    std::vector<std::unique_ptr<TTestColumn>> FItems;
};

// A non-visual component, the target of PopupMenu references.
class TTestMenu : public TComponent {
    VCL_CLASS(TTestMenu, TComponent)

public:
    using TComponent::TComponent;
    bool FAutoPopup = true;
};

// A visual component: it has a parent (a container) through the hooks.
class TTestControl : public TComponent {
    VCL_CLASS(TTestControl, TComponent)

public:
    using TComponent::TComponent;
    ~TTestControl() override;

    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* parent) override;
    void Loaded() override;

    // Records the write and whether the component is reading.
    void Note(const std::string& what);

protected:
    class TTestContainer* FParent = nullptr;
    friend class TTestContainer;
};

// Holds children; like a windowed control it frees them when it goes.
class TTestContainer : public TTestControl {
    VCL_CLASS(TTestContainer, TTestControl)

public:
    using TTestControl::TTestControl;
    ~TTestContainer() override;

    const std::vector<TTestControl*>& Children() const { return FChildren; }
    // Takes control as a child when set (a reference resolved late).
    TTestControl* Adopted() const { return FAdopted; }
    void SetAdopted(TTestControl* control);

    std::string FTitle;

private:
    friend class TTestControl;
    std::vector<TTestControl*> FChildren;
    TTestControl* FAdopted = nullptr;
};

// A leaf with a published property of every kind.
class TTestLeaf : public TTestControl {
    VCL_CLASS(TTestLeaf, TTestControl)

public:
    explicit TTestLeaf(TComponent* owner);
    ~TTestLeaf() override;

    int Width() const { return FWidth; }
    void SetWidth(int width); // refuses negative widths
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& caption);
    TTestFont* Font() const { return FFont.get(); }
    void SetFont(TTestFont* font);
    TStrings* Items() const { return FItems.get(); }
    void SetItems(TStrings* items) { FItems->Assign(items); }
    TTestColumns* Columns() const { return FColumns.get(); }
    TTestMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TTestMenu* menu);
    TComponent* Buddy() const { return FBuddy; }
    void SetBuddy(TComponent* buddy);
    int ChangeCount() const { return FChangeCount; }
    void Loaded() override;

    Int64 FBig = 0;
    std::uint8_t FByte = 0;
    char FAccel = 'a';
    char16_t FWideAccel = u'w';
    bool FEnabled = true;
    TTestAlign FAlign = alNone;
    TTestAnchors FAnchors{akLeft, akTop};
    double FRatio = 0;
    WideString FHint;
    TColor FColor = clBtnFace;
    TCursor FCursor = crDefault;
    Variant FData;
    bool FFailInLoaded = false;
    TNotifyEvent FOnClick;
    TKeyEvent FOnKeyDown;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    int FWidth = 0;
    std::string FCaption;
    std::unique_ptr<TTestFont> FFont;
    std::unique_ptr<TStringList> FItems;
    std::unique_ptr<TTestColumns> FColumns;
    TTestMenu* FPopupMenu = nullptr;
    TComponent* FBuddy = nullptr;
    int FChangeCount = 0;
};

// The root "form" of the tests, with published handlers that record calls.
class TFrmTestBase : public TTestContainer {
    VCL_CLASS(TFrmTestBase, TTestContainer)

public:
    using TTestContainer::TTestContainer;
    bool HasParent() const override { return false; }

    void btnOkClick(TObject* sender);
    void FormKeyDown(TObject* sender, Word& key, TShiftState shift);

    std::vector<std::string> Calls;
};

// A form derived from it, with a file of its own that extends the base's.
class TFrmTestDerived : public TFrmTestBase {
    VCL_CLASS(TFrmTestDerived, TFrmTestBase)

public:
    using TFrmTestBase::TFrmTestBase;
    void btnNewClick(TObject* sender);
};

// A form whose constructor makes a component in code, for "inherited".
class TFrmTestCoded : public TFrmTestBase {
    VCL_CLASS(TFrmTestCoded, TFrmTestBase)

public:
    explicit TFrmTestCoded(TComponent* owner);
    TTestLeaf* lblCoded;
};

// Registers the classes above (idempotent) and the core classes.
void RegisterFormTestClasses();
// Registers data/TFrmTestBase.form and data/TFrmTestDerived.form (idempotent).
void RegisterTestFormFiles();
// The text of a file under data/.
std::string ReadTestData(const std::string& name);

} // namespace formfile_test
