// The module's published-property routines: tolerance of nil instances,
// empty names and missing properties, and setting by path.
#include "services/PropUtils.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/Colors.h"
#include "platform/classes/Cursors.h"
#include "platform/classes/Events.h"
#include "platform/classes/TypInfo.h"
#include "platform/variant/Variant.h"

#include <gtest/gtest.h>

#include <string>

namespace services_test {
namespace {

using namespace vcl;
using namespace kqxr;

// Exercises the property helpers on a small component whose published properties cover text,
// numbers, an enumeration, a set, an object and an event. The class descriptions built below map
// published names to fields and getters, and the helpers reach the edit and its font through those
// names. The tests go from absent instances and names, through direct reads and writes, to dotted
// paths that lead from the edit to its font. Each test gets a fresh edit from the fixture.
VCL_DECLARE_ENUM(TTestAlign, taNone, taTop, taClient)
VCL_DECLARE_ENUM(TTestAnchorKind, akLeft, akTop, akRight)
VCL_DECLARE_SET(TTestAnchors, TTestAnchorKind)

// Stands in for a font: a persistent object with a Name.
class TTestFont : public TPersistent {
    VCL_CLASS(TTestFont, TPersistent)

public:
    std::string FName = "宋体";
    int FSize = 9;
};

// The description is a local static, built once on first use. Lookups use the quoted names, so
// "Name" reaches FName.
const TClassInfo& TTestFont::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TTestFont>("TTestFont")
                                       .Field<&TTestFont::FName>("Name")
                                       .Field<&TTestFont::FSize>("Size")
                                       .Build();
    return info;
}

class TTestEdit : public TComponent {
    VCL_CLASS(TTestEdit, TComponent)

public:
    using TComponent::TComponent;
    // The edit owns its font. Deleting a null pointer does nothing, which lets a test remove the
    // font beforehand.
    ~TTestEdit() override { delete FFont; }
    TTestFont* Font() const { return FFont; }
    void Click(TObject*) { ++Clicks; }

    std::string FText;
    TColor FColor = clWindow;
    TCursor FCursor = crDefault;
    bool FEnabled = true;
    TTestAlign FAlign = taNone;
    TTestAnchors FAnchors;
    double FRatio = 0;
    TNotifyEvent FOnClick;
    TTestFont* FFont = new TTestFont;
    // Counts calls of Click, to show that an assigned event really reaches the method.
    int Clicks = 0;
};

const TClassInfo& TTestEdit::StaticClassInfo() {
    using C = TTestEdit;
    // Color and Cursor are given their type information explicitly, while the other fields leave
    // it to the builder. Font is published through its getter, and Click is registered so that
    // MethodAddress can find it by name.
    static const TClassInfo info = TClassBuilder<C>("TTestEdit")
                                       .Field<&C::FText>("Text")
                                       .Field<&C::FColor>("Color", &TypeInfoColor)
                                       .Field<&C::FCursor>("Cursor", &TypeInfoCursor)
                                       .Field<&C::FEnabled>("Enabled")
                                       .Field<&C::FAlign>("Align")
                                       .Field<&C::FAnchors>("Anchors")
                                       .Field<&C::FRatio>("Ratio")
                                       .Property<&C::Font>("Font")
                                       .Field<&C::FOnClick>("OnClick")
                                       .Method<&C::Click>("Click")
                                       .Build();
    return info;
}

struct PropUtils : ::testing::Test {
    TTestEdit edit{nullptr};
};

TEST_F(PropUtils, MissingInstanceNameOrPropertyGivesTheEmptyAnswer) {
    // Runs four combinations: no instance or the edit, each with an empty and an unknown name. The
    // cast gives both list elements the same pointer type, without which the list's type could not
    // be deduced.
    for (TTestEdit* instance : {static_cast<TTestEdit*>(nullptr), &edit}) {
        for (const std::string name : {"", "Nope"}) {
            EXPECT_FALSE(HasPropByName(instance, name));
            EXPECT_EQ(GetStrPropByName(instance, name), "");
            EXPECT_EQ(GetOrdPropByName(instance, name), 0);
            EXPECT_EQ(GetMethodPropByName(instance, name), TMethod{});
            EXPECT_EQ(GetObjectPropByName(instance, name), nullptr);
            EXPECT_NO_THROW(SetStrPropByName(instance, name, "x"));
            EXPECT_NO_THROW(SetOrdPropByName(instance, name, 1));
            EXPECT_NO_THROW(SetMethodPropByName(instance, name, TMethod{}));
            EXPECT_FALSE(SetPropByPath(instance, name, Variant(1)));
        }
    }
    // The writes above had no matching property, so the edit must be untouched.
    EXPECT_EQ(edit.FText, "");
    EXPECT_EQ(GetObjectPropByName(&edit, "Text"), nullptr); // not of a class type
}

TEST_F(PropUtils, ExistingPropertiesReadAndWrite) {
    // Property names match without regard to case, as the differently cased names below also show.
    EXPECT_TRUE(HasPropByName(&edit, "text"));
    SetStrPropByName(&edit, "TEXT", "abc");
    EXPECT_EQ(GetStrPropByName(&edit, "Text"), "abc");
    SetOrdPropByName(&edit, "Color", 0xAFFFFF);
    EXPECT_EQ(GetOrdPropByName(&edit, "color"), 0xAFFFFF);
    EXPECT_EQ(GetOrdPropByName(&edit, "Enabled"), 1);
    EXPECT_EQ(GetOrdPropByName(edit.Font(), "Size"), 9); // not only components
    EXPECT_EQ(GetObjectPropByName(&edit, "Font"), edit.Font());

    // A TMethod pairs the code address with the instance it is to run on; both are needed to call
    // the event.
    TMethod click{edit.MethodAddress("Click"), &edit};
    SetMethodPropByName(&edit, "OnClick", click);
    EXPECT_EQ(GetMethodPropByName(&edit, "OnClick"), click);
    // Calling through the field proves that the pair was stored in the event itself and not merely
    // echoed by the getter.
    edit.FOnClick(&edit);
    EXPECT_EQ(edit.Clicks, 1);
    // A value the property refuses raises as the property system does.
    EXPECT_THROW(SetOrdPropByName(&edit, "Align", 9), EPropertyError);
    // Reading a text property as an ordinal raises, unlike a missing property, which answers 0.
    EXPECT_THROW(GetOrdPropByName(&edit, "Text"), EPropertyError);
}

// The rows share one edit and depend on their order, because a refused row expects the value an
// earlier row left. "$00AFFFFF" stores 11534335, and the following "clNoSuch" must leave that
// number in place. Names are trimmed before lookup, and clBtnFace, 0x8000000F, reads back as the
// signed number -2147483633. For a set the number is a bit mask: 2 has only bit 1 set, which is
// akTop.
TEST_F(PropUtils, SetPropByPathByKindOfTheLastProperty) {
    struct Case {
        const char* Path;
        Variant Value;
        bool Result;
        const char* Prop; // read back with GetPropValue on the edit or its font
        const char* Expected;
    } cases[] = {
        {"Font.Name", Variant("Tahoma"), true, "Font.Name", "Tahoma"},
        {"font.NAME", Variant(u"MingLiU"), true, "Font.Name", "MingLiU"},
        {"Font.Size", Variant("12"), true, "Font.Size", "12"},
        {"Color", Variant(" clBtnFace "), true, "Color", "-2147483633"},
        {"Color", Variant(255), true, "Color", "255"},
        {"Color", Variant("$00AFFFFF"), true, "Color", "11534335"},
        {"Color", Variant("clNoSuch"), false, "Color", "11534335"},
        {"Cursor", Variant("crHourGlass"), true, "Cursor", "-11"},
        {"Enabled", Variant(" False "), true, "Enabled", "False"},
        {"Enabled", Variant(true), true, "Enabled", "True"},
        {"Align", Variant("taClient"), true, "Align", "taClient"},
        {"Align", Variant(1), true, "Align", "taTop"},
        {"Align", Variant("taFoo"), false, "Align", "taTop"},
        {"Anchors", Variant(" [akLeft,akRight] "), true, "Anchors", "akLeft,akRight"},
        {"Anchors", Variant(2), true, "Anchors", "akTop"},
        {"Ratio", Variant(2.5), true, "Ratio", "2.5"},
        {"Ratio", Variant("x"), false, "Ratio", "2.5"},
        {"Text", Variant(42), true, "Text", "42"},
        {"Nope", Variant(1), false, "Text", "42"},
        {"Font.Nope", Variant(1), false, "Font.Name", "MingLiU"},
        {"Text.Length", Variant(1), false, "Text", "42"}, // not an object on the path
        {"Font.", Variant(1), false, "Font.Name", "MingLiU"},
        {"Font", Variant(1), false, "Font.Name", "MingLiU"}, // a class property takes no Variant
        {"OnClick", Variant(1), false, "Text", "42"},
    };
    for (const Case& k : cases) {
        // A value that cannot be converted makes the path setter return false, whereas
        // SetOrdPropByName raises for a bad ordinal.
        EXPECT_EQ(SetPropByPath(&edit, k.Path, k.Value), k.Result) << k.Path;
        std::string prop = k.Prop;
        TObject* owner = &edit;
        // The rfind call limited to position 0 is a test for a prefix. GetPropValue is given a
        // single property name, so "Font.Name" becomes the font as owner and "Name" as property.
        if (prop.rfind("Font.", 0) == 0) {
            owner = edit.Font();
            prop = prop.substr(5);
        }
        // Comparing as text lets one column serve the different types; a set reads back without
        // the brackets it was written with.
        EXPECT_EQ(VarToStr(GetPropValue(owner, prop)), k.Expected) << k.Path;
    }
    // The refused "Font" and "Font." rows must have left the font object and its name alone.
    EXPECT_EQ(edit.Font()->FName, "MingLiU");
}

TEST_F(PropUtils, SetPropByPathWithoutAnObjectOnThePath) {
    delete edit.FFont;
    // Clearing the pointer makes the path meet a missing object, and keeps the edit's destructor
    // from deleting the font twice.
    edit.FFont = nullptr;
    EXPECT_FALSE(SetPropByPath(&edit, "Font.Name", Variant("Tahoma")));
}

} // namespace
} // namespace services_test
