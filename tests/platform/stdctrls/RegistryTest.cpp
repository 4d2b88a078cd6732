// Every class of the standard controls is registered, can be created by its
// name on a form, and every published property reads, and takes back the
// value it read.
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/variant/Variant.h"
#include "tests/platform/stdctrls/StdTestSupport.h"

namespace std_test {
namespace {

using RegistryTest = StdCtrlsTest;

// Reads the property and writes the value back; returns what went wrong.
std::string ReadAndWriteBack(TObject* object, const TPropInfo& prop) {
    // An exception from a getter or setter becomes the returned text, so the caller can report it
    // and go on with the next property. An empty string means success.
    try {
        switch (prop.Storage()) {
        case TPropStorage::Ordinal: {
            // Int64 holds both kinds of value, but each kind has its own access functions.
            Int64 v = prop.Kind() == tkInt64 ? GetInt64Prop(object, prop) : GetOrdProp(object, prop);
            // For a read-only property it is enough that reading does not throw.
            if (!prop.IsWritable()) return {};
            if (prop.Kind() == tkInt64) SetInt64Prop(object, prop, v);
            else SetOrdProp(object, prop, static_cast<int>(v));
            // Read again because a setter may adjust what it is given; a value of 5 stored as 3
            // gives "changed from 5 to 3".
            Int64 again = prop.Kind() == tkInt64 ? GetInt64Prop(object, prop) : GetOrdProp(object, prop);
            return again == v ? std::string() : "changed from " + std::to_string(v) + " to " + std::to_string(again);
        }
        case TPropStorage::Float: {
            double v = GetFloatProp(object, prop);
            if (prop.IsWritable()) SetFloatProp(object, prop, v);
            // An exact comparison fits, since the very value that was read is written back. Only a
            // NaN would count as changed, as it never equals itself.
            return GetFloatProp(object, prop) == v ? std::string() : "changed";
        }
        case TPropStorage::String:
        case TPropStorage::WideString: {
            std::string v = GetStrProp(object, prop);
            if (prop.IsWritable()) SetStrProp(object, prop, v);
            return GetStrProp(object, prop) == v ? std::string() : "changed from \"" + v + "\"";
        }
        // The same pointer is written back but not compared, so only an exception counts as a
        // failure. Methods below are treated alike.
        case TPropStorage::Object: {
            TObject* v = GetObjectProp(object, prop);
            if (prop.IsWritable()) SetObjectProp(object, prop, v);
            return {};
        }
        case TPropStorage::Method: {
            TMethod v = GetMethodProp(object, prop);
            if (prop.IsWritable()) SetMethodProp(object, prop, v);
            return {};
        }
        // Variants are only read, not written back.
        case TPropStorage::Variant: GetVariantProp(object, prop); return {};
        }
    } catch (const Exception& e) {
        return e.ClassName() + ": " + e.Message();
    }
    // Reached when no case matches the storage. The text is not empty, so a new kind of storage
    // fails the test until it gets a case.
    return "unknown storage";
}

TEST_F(RegistryTest, EveryClassIsCreatableByNameAndItsPropertiesWork) {
    const char* names[] = {
        "TLabel",      "TEdit",      "TMaskEdit",  "TMemo",         "TSpinEdit",   "TComboBox",
        "TListBox",    "TCheckBox",  "TRadioButton", "TGroupBox",   "TRadioGroup", "TPanel",
        "TSplitter",   "TPageControl", "TTabSheet", "TListView",    "TSpeedButton", "TBitBtn",
        "TToolBar",    "TToolButton", "TMainMenu", "TPopupMenu",    "TMenuItem",   "TImageList",
        "TDrawGrid",   "TStringGrid", "TAnimate",  "TTreeView",     "TTabSet",     "TStatusBar",
    };
    RegisterStandardControls(); // again: nothing changes
    form->Show();
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // ASSERT ends the whole test at the first class that is missing or cannot be made, because
        // the steps below need the component. The EXPECT checks let the loop go on.
        ASSERT_NE(GetClass(name), nullptr);
        TComponent* c = CreateComponent(name, form.get());
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->ClassName(), name);
        // Menus and other components that are not controls take no parent. Controls get theirs
        // before the properties are read, so the setters run on a control that is placed on a
        // shown form.
        if (auto* control = dynamic_cast<TControl*>(c)) control->SetParent(form.get());
        EXPECT_GT(GetPropList(c).size(), 2u); // more than Name and Tag
        // The failure message joins the class name from the trace, the property name and the
        // returned text.
        for (const TPropInfo* prop : GetPropList(c)) EXPECT_EQ(ReadAndWriteBack(c, *prop), "") << prop->Name();
        // Deleted in each round although the form is its owner, so every class is tried without
        // the earlier ones on the form.
        delete c;
    }
    // Abstract bases are known but not made by name.
    EXPECT_THROW(CreateComponent("TMenu", form.get()), EInvalidOperation);
}

} // namespace
} // namespace std_test
