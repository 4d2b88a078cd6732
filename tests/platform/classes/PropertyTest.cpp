// Published properties by name: lists, lookup, every kind both ways, errors.
#include "tests/platform/classes/TestClasses.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/TypInfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace classes_test {
namespace {

// Keeps the order of the list, which the tests below compare.
std::vector<std::string> NamesOf(const std::vector<const TPropInfo*>& list) {
    std::vector<std::string> names;
    for (const TPropInfo* p : list) names.push_back(p->Name());
    return names;
}

TEST(PropertyList, InheritedFirstInDeclarationOrderWithRedeclarationInPlace) {
    // Name and Tag come from TComponent and lead the list; the control's own properties follow in
    // the order of their declaration.
    std::vector<std::string> control = {"Name",  "Tag",    "Width",   "Big",      "Accel",
                                        "WideAccel", "Enabled", "Align", "Anchors", "Ratio",
                                        "Stamp", "Caption", "Hint",   "Bevel",    "Color",
                                        "Cursor", "Font",   "Peer",    "Data",     "ChangeCount",
                                        "OnClick", "OnKeyDown"};
    EXPECT_EQ(NamesOf(GetPropList(TTestControl::StaticClassInfo())), control);

    std::vector<std::string> panel = control;
    // Only Style is added at the end. The panel also redeclares Width, but that keeps its
    // inherited position and does not appear twice.
    panel.push_back("Style");
    EXPECT_EQ(NamesOf(GetPropList(TTestPanel::StaticClassInfo())), panel);
    // The panel's Width replaces the inherited one at its place.
    const TPropInfo* width = GetPropInfo(TTestPanel::StaticClassInfo(), "Width");
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(width->DeclaringClass().Name(), "TTestPanel");
    // The redeclaration is seen from the panel only; the base class still finds its own Width.
    EXPECT_EQ(GetPropInfo(TTestControl::StaticClassInfo(), "Width")->DeclaringClass().Name(),
              "TTestControl");
    TTestPanel panelObject(nullptr);
    // The write has to reach the panel's field. FWidth staying 0 shows that the inherited property
    // was not used.
    SetOrdProp(&panelObject, "Width", 7);
    EXPECT_EQ(panelObject.FPanelWidth, 7);
    EXPECT_EQ(panelObject.FWidth, 0);
}

TEST(PropertyLookup, CaseInsensitiveAlongTheChain) {
    TTestPanel panel(nullptr);
    // Any spelling leads to the same TPropInfo object, and its Name keeps the declared spelling.
    const TPropInfo* p = GetPropInfo(&panel, "caption");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p, GetPropInfo(&panel, "CAPTION"));
    EXPECT_EQ(p->Name(), "Caption");
    EXPECT_TRUE(IsPublishedProp(&panel, "tag"));   // from TComponent
    EXPECT_TRUE(IsPublishedProp(&panel, "style")); // own
    EXPECT_FALSE(IsPublishedProp(&panel, "Nope"));
    EXPECT_FALSE(IsPublishedProp(&panel, ""));
    // A null instance answers false here, whereas the property readers raise for it.
    EXPECT_FALSE(IsPublishedProp(nullptr, "Caption"));
    EXPECT_TRUE(PropIsType(&panel, "Anchors", tkSet));
}

TEST(PropertyKinds, EachCxxTypeMapsToItsKindAndTypeName) {
    // Several C++ types share one kind and are told apart by the type name alone: TDateTime is a
    // float like Double, TColor and TCursor are integers like Word, and Boolean counts as an
    // enumeration.
    struct Case {
        const char* Prop;
        TTypeKind Kind;
        const char* TypeName;
    } cases[] = {
        {"Width", tkInteger, "Integer"},        {"Big", tkInt64, "Int64"},
        {"Accel", tkChar, "Char"},              {"WideAccel", tkWChar, "WideChar"},
        {"Enabled", tkEnumeration, "Boolean"},  {"Align", tkEnumeration, "TTestAlign"},
        {"Anchors", tkSet, "TTestAnchors"},     {"Ratio", tkFloat, "Double"},
        {"Stamp", tkFloat, "TDateTime"},        {"Caption", tkString, "string"},
        {"Hint", tkWString, "WideString"},      {"Bevel", tkInteger, "Word"},
        {"Color", tkInteger, "TColor"},         {"Cursor", tkInteger, "TCursor"},
        {"Font", tkClass, "TTestFont"},         {"Peer", tkClass, "TTestControl"},
        {"Data", tkVariant, "Variant"},         {"OnClick", tkMethod, "TNotifyEvent"},
        {"OnKeyDown", tkMethod, "TKeyEvent"},
    };
    for (const Case& c : cases) {
        // The lookup needs only the class info, so no control is created.
        const TPropInfo* p = GetPropInfo(TTestControl::StaticClassInfo(), c.Prop);
        ASSERT_NE(p, nullptr) << c.Prop;
        EXPECT_EQ(p->Kind(), c.Kind) << c.Prop;
        EXPECT_EQ(p->PropType().Name, c.TypeName) << c.Prop;
    }
    EXPECT_FALSE(GetPropInfo(TTestControl::StaticClassInfo(), "ChangeCount")->IsWritable());
    // An explicit type must fit the member's C++ type.
    EXPECT_THROW(TClassBuilder<TTestFont>("TBad").Field<&TTestFont::FName>("Name", &TypeInfoColor),
                 EPropertyError);
    // Although its kind is integer, the colour type carries a table of identifiers.
    EXPECT_FALSE(GetPropInfo(TTestControl::StaticClassInfo(), "Color")->PropType().Idents.empty());
}

TEST(PropertyAccess, OrdinalKindsRoundTripThroughTheirFields) {
    TTestControl c(nullptr);
    // Field reads the C++ member or its getter directly, past the property system. A reader and a
    // writer that were wrong in the same way would agree with each other, but not with this third
    // value.
    struct Case {
        const char* Prop;
        int Value;
        std::function<int()> Field;
    } cases[] = {
        {"Width", -42, [&] { return c.FWidth; }},
        {"Accel", 'x', [&] { return int(c.FAccel); }},
        {"WideAccel", 0x4E2D, [&] { return int(c.FWide); }},
        {"Enabled", 0, [&] { return int(c.Enabled()); }},
        {"Align", taClient, [&] { return int(c.FAlign); }},
        {"Anchors", int(TTestAnchors{akRight, akBottom}.Bits()), [&] { return int(c.FAnchors.Bits()); }},
        {"Bevel", 65535, [&] { return int(c.FBevel); }},
        {"Color", clInfoBk, [&] { return c.FColor; }},
        {"Cursor", crHourGlass, [&] { return c.FCursor; }},
        {"Tag", 7, [&] { return c.Tag(); }},
    };
    for (const Case& k : cases) {
        SetOrdProp(&c, k.Prop, k.Value);
        EXPECT_EQ(k.Field(), k.Value) << k.Prop;
        EXPECT_EQ(GetOrdProp(&c, k.Prop), k.Value) << k.Prop;
    }
    // 1 << 40 is 1099511627776, beyond 32 bits, so a value cut to an int on the way would come
    // back as 0.
    SetInt64Prop(&c, "Big", Int64{1} << 40);
    EXPECT_EQ(c.FBig, Int64{1} << 40);
    EXPECT_EQ(GetInt64Prop(&c, "big"), Int64{1} << 40);
    // Width still holds the -42 written by the loop above; the sign has to survive the widening to
    // 64 bits.
    EXPECT_EQ(GetInt64Prop(&c, "Width"), -42); // integer kinds read as Int64 too
}

TEST(PropertyAccess, FloatStringAndWideStringKinds) {
    TTestControl c(nullptr);
    // 2.25 has an exact binary form, so the round trip involves no rounding.
    SetFloatProp(&c, "Ratio", 2.25);
    EXPECT_DOUBLE_EQ(c.FRatio, 2.25);
    EXPECT_DOUBLE_EQ(GetFloatProp(&c, "Ratio"), 2.25);

    SetStrProp(&c, "Caption", "应收报表");
    EXPECT_EQ(c.Caption(), "应收报表");
    // A count of 1 means the setter ran exactly once; a write straight into the field would have
    // left it at 0.
    EXPECT_EQ(c.ChangeCount(), 1); // through the setter
    EXPECT_EQ(GetWideStrProp(&c, "Caption"), u"应收报表");

    SetStrProp(&c, "Hint", "提示");  // a narrow text into a wide property
    // The text is converted to the width of the property on writing and back on reading, so either
    // pair of functions works on either string kind.
    EXPECT_EQ(c.FHint, u"提示");
    EXPECT_EQ(GetStrProp(&c, "Hint"), "提示");
    SetWideStrProp(&c, "Caption", u"x");
    EXPECT_EQ(c.Caption(), "x");
}

TEST(PropertyAccess, EnumerationsAndSetsByName) {
    TTestControl c(nullptr);
    // Enumeration names are accepted in any case, but reading gives back the declared spelling,
    // "taClient".
    SetEnumProp(&c, "Align", "TACLIENT");
    EXPECT_EQ(c.FAlign, taClient);
    EXPECT_EQ(GetEnumProp(&c, "Align"), "taClient");
    SetEnumProp(&c, "Enabled", "false");
    EXPECT_FALSE(c.Enabled());
    EXPECT_EQ(GetEnumProp(&c, "Enabled"), "False");

    // A new control starts with these two anchors. Without the third argument the text has no
    // brackets.
    EXPECT_EQ(GetSetProp(&c, "Anchors"), "akLeft,akTop");
    // Brackets, the blank after the comma and a different case are all accepted on input; the
    // output below is in normal form.
    SetSetProp(&c, "Anchors", "[akRight, akbottom]");
    EXPECT_EQ(c.FAnchors, (TTestAnchors{akRight, akBottom}));
    EXPECT_EQ(GetSetProp(&c, "Anchors", true), "[akRight,akBottom]");
    // An empty pair of brackets is the empty set, not an invalid value.
    SetSetProp(&c, "Anchors", "[]");
    EXPECT_TRUE(c.FAnchors.Empty());
}

TEST(PropertyAccess, ObjectKind) {
    TTestControl c(nullptr);
    // Reading gives the control's own font object, not a copy.
    EXPECT_EQ(GetObjectProp(&c, "Font"), c.Font());
    TTestFont other;
    other.FName = "SimSun";
    // The control copies the contents and keeps its own object, so it does not depend on the
    // lifetime of the local font.
    SetObjectProp(&c, "Font", &other); // the setter assigns
    EXPECT_EQ(c.Font()->Name(), "SimSun");
    EXPECT_NE(c.Font(), &other);

    TTestPanel peer(nullptr); // a descendant of the declared class
    // Peer is a reference, unlike Font: the property keeps the pointer itself. A descendant of the
    // declared class is accepted, and null clears it.
    SetObjectProp(&c, "Peer", &peer);
    EXPECT_EQ(c.Peer(), &peer);
    SetObjectProp(&c, "Peer", nullptr);
    EXPECT_EQ(c.Peer(), nullptr);
}

TEST(PropertyValue, VariantsConvertByTheKindOfTheProperty) {
    TTestControl c(nullptr);
    // Each row writes a Variant and reads it back; Type is what the property returns and may
    // differ from what was written. Align takes the number 2 and comes back as the string
    // "taBottom", and Width takes the text "12" and comes back as an integer. The blanks around "
    // True " are ignored, and 5000000000 lies beyond the 32-bit range.
    struct Case {
        const char* Prop;
        Variant Value;
        const char* Expected; // VarToStr(GetPropValue(...))
        TVarType Type;
    } cases[] = {
        {"Width", Variant("12"), "12", varInteger},
        {"Enabled", Variant(false), "False", varBoolean},
        {"Enabled", Variant(" True "), "True", varBoolean},
        {"Align", Variant("taTop"), "taTop", varString},
        {"Align", Variant(2), "taBottom", varString},
        {"Anchors", Variant("akLeft,akRight"), "akLeft,akRight", varString},
        {"Caption", Variant(42), "42", varString},
        {"Hint", Variant("中文"), "中文", varOleStr},
        {"Big", Variant(Int64{5000000000}), "5000000000", varInt64},
        {"Data", Variant(u"w"), "w", varOleStr},
        {"Color", Variant(255), "255", varInteger},
    };
    for (const Case& k : cases) {
        SetPropValue(&c, k.Prop, k.Value);
        Variant v = GetPropValue(&c, k.Prop);
        EXPECT_EQ(VarToStr(v), k.Expected) << k.Prop;
        EXPECT_EQ(VarType(v), k.Type) << k.Prop;
    }
    // With the third argument false an enumeration is read as its number instead of its name.
    EXPECT_EQ(VarType(GetPropValue(&c, "Align", false)), varInteger);
    // Stamp has the float kind, yet its TDateTime type makes the Variant a date.
    EXPECT_EQ(VarType(GetPropValue(&c, "Stamp")), varDate);
}

// Catches E and classes derived from it. An exception of another class passes through and fails
// the test, so the class is checked as well as the text, which need only be part of the message.
template <class E> void ExpectError(const std::function<void()>& f, const std::string& text) {
    try {
        f();
        ADD_FAILURE() << "no exception, expected: " << text;
    } catch (const E& e) {
        EXPECT_NE(e.Message().find(text), std::string::npos) << e.Message();
    }
}

TEST(PropertyErrors, NameClassPropertyAndValue) {
    TTestControl c(nullptr);
    TTestFont font;
    TTestForm form(nullptr);
    // Taken from the control's class and used on the form in the last row: a property info found
    // for one class must not be applied to an object of an unrelated one.
    const TPropInfo& align = FindPropInfo(&c, "Align");
    // The messages follow one pattern, class, property and type name, so that the failing property
    // can be found from the text alone. The range rows go just past what the type holds: Bevel is
    // a Word, which ends at 65535, so 70000 is refused and not cut down to 4464. One unknown name
    // makes a whole set text invalid.
    struct Case {
        std::function<void()> Call;
        const char* Text;
    } cases[] = {
        {[&] { GetOrdProp(&c, "Nope"); }, "Property Nope does not exist in TTestControl"},
        {[&] { GetOrdProp(nullptr, "Width"); }, "Property Width: the instance is nil"},
        {[&] { GetOrdProp(&c, "Caption"); },
         "Property TTestControl.Caption (string) is not an ordinal property"},
        {[&] { GetStrProp(&c, "Width"); }, "TTestControl.Width (Integer) is not a string property"},
        {[&] { GetFloatProp(&c, "Font"); }, "TTestControl.Font (TTestFont) is not a float property"},
        {[&] { SetOrdProp(&c, "ChangeCount", 1); }, "Property TTestControl.ChangeCount is read-only"},
        {[&] { SetOrdProp(&c, "Align", 7); },
         "Invalid value 7 for property TTestControl.Align (TTestAlign)"},
        {[&] { SetOrdProp(&c, "Bevel", 70000); }, "Invalid value 70000 for property TTestControl.Bevel (Word)"},
        {[&] { SetOrdProp(&c, "Enabled", 2); }, "Invalid value 2 for property TTestControl.Enabled"},
        {[&] { SetEnumProp(&c, "Align", "taFoo"); }, "Invalid value \"taFoo\" for property TTestControl.Align"},
        {[&] { SetSetProp(&c, "Anchors", "[akLeft,akFoo]"); },
         "Invalid value \"[akLeft,akFoo]\" for property TTestControl.Anchors (TTestAnchors)"},
        {[&] { SetObjectProp(&c, "Peer", &font); },
         "Invalid value TTestFont for property TTestControl.Peer (TTestControl)"},
        {[&] { SetPropValue(&c, "Font", Variant(1)); },
         "Property TTestControl.Font (TTestFont) cannot be read or written as a Variant"},
        {[&] { GetOrdProp(&form, align); }, "Property TTestControl.Align does not belong to TTestForm"},
    };
    // The rows share one control; each must raise EPropertyError, including those where a valid
    // property is asked for as the wrong kind.
    for (const Case& k : cases) ExpectError<EPropertyError>(k.Call, k.Text);
    // A Variant that does not convert keeps its class and names the property.
    ExpectError<EVariantError>([&] { SetPropValue(&c, "Width", Variant("abc")); },
                               "Property TTestControl.Width: ");
}

} // namespace
} // namespace classes_test
