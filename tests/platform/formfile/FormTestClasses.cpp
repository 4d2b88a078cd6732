/*
 * Implements the component classes that the form-file tests load, and records what the loader does
 * to them. Each class describes its published properties and methods in a static TClassInfo, which
 * RegisterFormTestClasses() hands to the registry so that form text can name the class. Logging
 * setters, parent changes and Loaded() append to one shared log, and writes made outside the
 * reading state also raise a shared counter; tests must clear both. Containers and controls keep
 * their links in step from both sides, so either may be destroyed first.
 */
#include "tests/platform/formfile/FormTestClasses.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/formfile/FormResources.h"
#include "platform/rtl/Exception.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace formfile_test {

// Returned by reference so that tests can clear the same vector the components append to. As a
// local static it is built on first use, whatever the order in which other statics are set up.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

int& WritesOutsideReading() {
    static int count = 0;
    return count;
}

namespace {
// Both flags are required: a component with csLoading but no csReading counts as written outside
// reading.
bool Reading(const TComponent* c) {
    return c->ComponentState().Contains(csLoading) && c->ComponentState().Contains(csReading);
}
} // namespace

// Built on the first call and kept for the life of the program, so its address can be given to the
// class registry. The strings are the names form text uses; they leave out the F of the members.
const TClassInfo& TTestFont::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TTestFont>("TTestFont")
                                       .Field<&TTestFont::FName>("Name")
                                       .Field<&TTestFont::FHeight>("Height")
                                       .Field<&TTestFont::FStyle>("Style")
                                       .Build();
    return info;
}

const TClassInfo& TTestColumn::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TTestColumn>("TTestColumn")
                                       .Field<&TTestColumn::FCaption>("Caption")
                                       .Field<&TTestColumn::FWidth>("Width")
                                       .Build();
    return info;
}

// Publishes no properties: its items reach it through the IFormCollection methods.
const TClassInfo& TTestColumns::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TTestColumns>("TTestColumns").Build();
    return info;
}

// The collection owns the item and the caller only fills it in. The pointer stays good while more
// items are added, since the vector moves the unique_ptrs and not the columns; FormClearItems()
// ends its life.
TPersistent* TTestColumns::FormAddItem() {
    FItems.push_back(std::make_unique<TTestColumn>());
    return FItems.back().get();
}

const TClassInfo& TTestMenu::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TTestMenu>("TTestMenu")
                                       .Field<&TTestMenu::FAutoPopup>("AutoPopup")
                                       .Build();
    return info;
}

// ---------------------------------------------------------------- controls

const TClassInfo& TTestControl::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TTestControl>("TTestControl").Build();
    return info;
}

// Takes itself out of the parent's list. Without this the parent would keep a dangling pointer,
// and the loop in ~TTestContainer, which waits for the list to become empty, would delete the same
// child again.
TTestControl::~TTestControl() {
    if (FParent != nullptr) {
        auto& siblings = FParent->FChildren;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

TComponent* TTestControl::GetParentComponent() const { return FParent; }

// Moves the control between child lists, so that it is in one list at most and FParent always
// agrees with it. A parent that is no TTestContainer counts as none.
void TTestControl::SetParentComponent(TComponent* parent) {
    auto* container = dynamic_cast<TTestContainer*>(parent);
    // Setting the same parent again changes nothing and is not logged; that includes null on a
    // control that has no parent.
    if (container == FParent) return;
    if (FParent != nullptr) {
        auto& siblings = FParent->FChildren;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    FParent = container;
    if (FParent != nullptr) FParent->FChildren.push_back(this);
    Note("Parent=" + (parent != nullptr ? parent->Name() : std::string("nil")));
}

// Written to the log directly and not through Note(), so that the call is not counted as a
// property write.
void TTestControl::Loaded() {
    TComponent::Loaded();
    Log().push_back("Loaded " + Name());
}

// The name is read at the moment of the call, so a component renamed later keeps its old name in
// earlier entries.
void TTestControl::Note(const std::string& what) {
    Log().push_back(Name() + "." + what);
    if (!Reading(this)) ++WritesOutsideReading();
}

const TClassInfo& TTestContainer::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TTestContainer>("TTestContainer")
                                       .Field<&TTestContainer::FTitle>("Title")
                                       .Property<&TTestContainer::Adopted, &TTestContainer::SetAdopted>("Adopt")
                                       .Build();
    return info;
}

// The children are deleted here in the body, while FChildren still exists: each child's destructor
// reaches back into it to remove itself.
TTestContainer::~TTestContainer() {
    // Children go with their container; each leaves the list as it goes.
    while (!FChildren.empty()) delete FChildren.back();
}

// The control leaves its former parent's list on the way, so after this it is this container that
// deletes it.
void TTestContainer::SetAdopted(TTestControl* control) {
    FAdopted = control;
    if (control != nullptr) control->SetParentComponent(this);
}

// ---------------------------------------------------------------- the leaf

const TClassInfo& TTestLeaf::StaticClassInfo() {
    using C = TTestLeaf;
    // A Property goes through its setter and so may be logged or refused, while a Field is written
    // straight into the member. Columns has no setter because its items are filled in place;
    // ChangeCount is there to be read only.
    static const TClassInfo info =
        TClassBuilder<C>("TTestLeaf")
            .Property<&C::Width, &C::SetWidth>("Width")
            .Field<&C::FBig>("Big")
            .Field<&C::FByte>("ByteValue")
            .Field<&C::FAccel>("Accel")
            .Field<&C::FWideAccel>("WideAccel")
            .Field<&C::FEnabled>("Enabled")
            .Field<&C::FAlign>("Align")
            .Field<&C::FAnchors>("Anchors")
            .Field<&C::FRatio>("Ratio")
            .Property<&C::Caption, &C::SetCaption>("Caption")
            .Field<&C::FHint>("Hint")
            .Field<&C::FColor>("Color", &TypeInfoColor)
            .Field<&C::FCursor>("Cursor", &TypeInfoCursor)
            .Field<&C::FData>("Data")
            .Property<&C::Font, &C::SetFont>("Font")
            .Property<&C::Items, &C::SetItems>("Items")
            .Property<&C::Columns>("Columns")
            .Property<&C::PopupMenu, &C::SetPopupMenu>("PopupMenu")
            .Property<&C::Buddy, &C::SetBuddy>("Buddy")
            .Property<&C::ChangeCount>("ChangeCount")
            .Field<&C::FFailInLoaded>("FailInLoaded")
            .Field<&C::FOnClick>("OnClick")
            .Field<&C::FOnKeyDown>("OnKeyDown")
            .Build();
    return info;
}

// The font, list and columns exist from the start, so a form file can write into them without
// having to create them first.
TTestLeaf::TTestLeaf(TComponent* owner)
    : TTestControl(owner), FFont(std::make_unique<TTestFont>()),
      FItems(std::make_unique<TStringList>()), FColumns(std::make_unique<TTestColumns>()) {}

TTestLeaf::~TTestLeaf() = default;

void TTestLeaf::SetWidth(int width) {
    // Checked before anything is stored, so a refused width leaves the old one in place.
    if (width < 0) throw EInvalidOperation("Width cannot be negative");
    // An unchanged value leaves no entry: Width = 0 on a new leaf is not logged.
    if (width == FWidth) return;
    FWidth = width;
    Note("Width=" + std::to_string(width));
}

void TTestLeaf::SetCaption(const std::string& caption) {
    if (caption == FCaption) return;
    FCaption = caption;
    // Counts real changes only. Setting "a", "a", "b" on a new leaf gives 2.
    ++FChangeCount;
    Note("Caption=" + caption);
}

// Copies the values and keeps its own font object, so the caller's font stays the caller's. A null
// font is not allowed.
void TTestLeaf::SetFont(TTestFont* font) {
    FFont->FName = font->FName;
    FFont->FHeight = font->FHeight;
    FFont->FStyle = font->FStyle;
}

// Unlike the width and caption setters it does not skip equal values, so every assignment is
// logged, nil included.
void TTestLeaf::SetPopupMenu(TTestMenu* menu) {
    FPopupMenu = menu;
    Note("PopupMenu=" + (menu != nullptr ? menu->Name() : std::string("nil")));
}

// The old buddy is released before the new one is asked to announce its end. In this order,
// setting the same buddy again still leaves the leaf registered with it.
void TTestLeaf::SetBuddy(TComponent* buddy) {
    if (FBuddy != nullptr) FBuddy->RemoveFreeNotification(this);
    FBuddy = buddy;
    if (FBuddy != nullptr) FBuddy->FreeNotification(this);
}

// Drops references to a component that is going away, so that neither getter returns a dangling
// pointer. The two tests are independent, as one component may be both menu and buddy.
void TTestLeaf::Notification(TComponent* component, TOperation operation) {
    TTestControl::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == FPopupMenu) FPopupMenu = nullptr;
    if (component == FBuddy) FBuddy = nullptr;
}

// The entry is logged before the throw, so a refused Loaded() still appears in the log.
void TTestLeaf::Loaded() {
    TTestControl::Loaded();
    if (FFailInLoaded) throw EInvalidOperation("Loaded refused by " + Name());
}

// ---------------------------------------------------------------- forms

const TClassInfo& TFrmTestBase::StaticClassInfo() {
    // These names are what event lines such as OnClick = btnOkClick are matched against.
    static const TClassInfo info = TClassBuilder<TFrmTestBase>("TFrmTestBase")
                                       .Method<&TFrmTestBase::btnOkClick>("btnOkClick")
                                       .Method<&TFrmTestBase::FormKeyDown>("FormKeyDown")
                                       .Build();
    return info;
}

void TFrmTestBase::btnOkClick(TObject* sender) {
    // A null sender, or one that is no component, is recorded as "?".
    auto* c = dynamic_cast<TComponent*>(sender);
    Calls.push_back("btnOkClick:" + (c != nullptr ? c->Name() : std::string("?")));
}

void TFrmTestBase::FormKeyDown(TObject* sender, Word& key, TShiftState shift) {
    Calls.push_back("FormKeyDown:" + std::to_string(key));
}

const TClassInfo& TFrmTestDerived::StaticClassInfo() {
    // Lists just the handler added here; the inherited ones are found through the ancestor's class
    // info.
    static const TClassInfo info = TClassBuilder<TFrmTestDerived>("TFrmTestDerived")
                                       .Method<&TFrmTestDerived::btnNewClick>("btnNewClick")
                                       .Build();
    return info;
}

void TFrmTestDerived::btnNewClick(TObject* sender) { Calls.push_back("btnNewClick"); }

const TClassInfo& TFrmTestCoded::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TFrmTestCoded>("TFrmTestCoded").Build();
    return info;
}

// The label is owned by the form but gets no parent, so it is not among the form's Children().
TFrmTestCoded::TFrmTestCoded(TComponent* owner) : TFrmTestBase(owner), lblCoded(new TTestLeaf(this)) {
    // The name is what an "inherited lblCoded" entry in form text is matched by.
    lblCoded->SetName("lblCoded");
}

void RegisterFormTestClasses() {
    RegisterCoreClasses();
    // The font, column and collection classes are not listed: the leaf creates those objects
    // itself, so form text never has to name their classes.
    RegisterClasses({&TTestMenu::StaticClassInfo(), &TTestControl::StaticClassInfo(),
                     &TTestContainer::StaticClassInfo(), &TTestLeaf::StaticClassInfo(),
                     &TFrmTestBase::StaticClassInfo(), &TFrmTestDerived::StaticClassInfo(),
                     &TFrmTestCoded::StaticClassInfo()});
}

std::string ReadTestData(const std::string& name) {
    // Binary mode keeps the bytes as they are, line ends included.
    std::ifstream in(std::string(KQXR_TEST_DATA) + "/" + name, std::ios::binary);
    if (!in) throw std::runtime_error("missing test data " + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void RegisterTestFormFiles() {
    RegisterFormTestClasses();
    // TFrmTestCoded has no entry because its tests pass their text directly.
    for (const char* cls : {"TFrmTestBase", "TFrmTestDerived"})
        RegisterFormResource(cls, std::string(cls) + ".form", ReadTestData(std::string(cls) + ".form"));
}

} // namespace formfile_test
