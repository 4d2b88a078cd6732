// TFont, TBrush, TPen: sizes and heights, the setters' single OnChange,
// Assign, and their published properties.
#include "platform/classes/ClassBuilder.h"
#include "platform/classes/Component.h"
#include "platform/classes/TypInfo.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/GraphicsClasses.h"
#include "platform/graphics/Pen.h"
#include "platform/classes/ClassRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace graphics_test {
namespace {

using namespace vcl;

// Counts OnChange calls of the objects it listens to.
class TChangeCounter : public TComponent {
    // Declares the StaticClassInfo that is defined below the class.
    VCL_CLASS(TChangeCounter, TComponent)

public:
    using TComponent::TComponent;
    void Changed(TObject*) { ++Count; }
    // Takes the place of the object's current OnChange handler. Several objects can feed the same
    // Count, so a test that needs a fresh start resets it by hand.
    template <class T> void Listen(T& object) { object.OnChange = MakeEvent<&TChangeCounter::Changed>(this); }
    int Count = 0;
};

const TClassInfo& TChangeCounter::StaticClassInfo() {
    // Built once and kept, so callers get the same address each time.
    static const TClassInfo info = TClassBuilder<TChangeCounter>("TChangeCounter").Build();
    return info;
}

TEST(FontTest, SizeAndHeightConvertAtThePixelsPerInch) {
    struct Case {
        int Height;
        int PixelsPerInch;
        int Size;
    };
    // Size is -Height * 72 / PixelsPerInch, rounded to the nearest whole number: -13 at 96 gives
    // 9.75 and so 10, -11 gives 8.25 and so 8, and -15 at 120 gives exactly 9.
    const Case cases[] = {
        {-11, 96, 8}, {-12, 96, 9}, {-13, 96, 10}, {-16, 96, 12}, {-15, 120, 9}, {-1, 96, 1}, {0, 96, 0},
        {13, 96, -10}, // a cell height reads as a negative size
    };
    for (const Case& c : cases) {
        TFont font;
        font.SetPixelsPerInch(c.PixelsPerInch);
        font.SetHeight(c.Height);
        EXPECT_EQ(font.Size(), c.Size) << c.Height << " at " << c.PixelsPerInch;
    }
    TFont font;
    font.SetSize(9);
    // The other direction: 9 * 96 / 72 = 12, and 10 points give 13.33, rounded to 13.
    EXPECT_EQ(font.Height(), -12);
    font.SetSize(10);
    EXPECT_EQ(font.Height(), -13);
    font.SetPixelsPerInch(0); // ignored
    EXPECT_EQ(font.PixelsPerInch(), 96);
}

TEST(FontTest, DefaultsAreThePlatformsDefaultFont) {
    TFont font;
    EXPECT_EQ(font.Name(), "MS Sans Serif");
    EXPECT_EQ(font.Height(), -11);
    EXPECT_EQ(font.Size(), 8);
    EXPECT_EQ(font.Color(), clWindowText);
    EXPECT_EQ(font.Charset(), DEFAULT_CHARSET);
    EXPECT_EQ(font.Pitch(), fpDefault);
    EXPECT_TRUE(font.Style().Empty());
}

TEST(FontTest, EverySetterFiresOnChangeOnceAndOnlyOnAChange) {
    TFont font;
    TChangeCounter counter(nullptr);
    counter.Listen(font);
    font.SetName("宋体");
    font.SetHeight(-13);
    font.SetStyle({fsBold});
    font.SetCharset(GB2312_CHARSET);
    font.SetColor(clRed);
    font.SetPitch(fpFixed);
    // Size and height are one stored measure: 12 points turn the height from -13 into -16, which
    // is the seventh change.
    font.SetSize(12);
    EXPECT_EQ(counter.Count, 7);
    font.SetName("宋体");
    // SetSize(12) has already made the height -16, so this and the other repeated values must stay
    // silent.
    font.SetHeight(-16);
    font.SetSize(12);
    font.SetStyle({fsBold});
    font.SetName(""); // a font always has a face: ignored
    EXPECT_EQ(counter.Count, 7);
    EXPECT_EQ(font.Name(), "宋体");
}

TEST(FontTest, AssignCopiesEverythingWithOneChange) {
    TFont source;
    source.SetName("MingLiU");
    source.SetHeight(-15);
    source.SetStyle({fsItalic, fsUnderline});
    source.SetCharset(CHINESEBIG5_CHARSET);
    source.SetColor(clNavy);
    source.SetPitch(fpVariable);
    TFont target;
    TChangeCounter counter(nullptr);
    counter.Listen(target);
    target.Assign(&source);
    // Six properties differ from the defaults, but the listener is told once, after a single
    // Assign.
    EXPECT_EQ(counter.Count, 1);
    EXPECT_TRUE(target.Equals(&source));
    target.Assign(&source); // nothing changes: no event
    EXPECT_EQ(counter.Count, 1);
    // At another resolution the point size is kept, not the pixel height.
    TFont large;
    large.SetPixelsPerInch(120);
    large.Assign(&source);
    // The source has height -15 at 96, which is 11.25 and reads as 11 points. At 120 that makes 11
    // * 120 / 72 = 18.33, hence 18 pixels.
    EXPECT_EQ(large.Size(), source.Size());
    EXPECT_EQ(large.Height(), -18); // 11 points at 120 pixels per inch
    // Other sources are refused.
    TBrush brush;
    EXPECT_THROW(target.Assign(&brush), EConvertError);
    EXPECT_THROW(target.Assign(nullptr), EConvertError);
}

TEST(FontTest, PublishedPropertiesAndTheCharsetIdentifiers) {
    TFont font;
    std::vector<std::string> names;
    for (const TPropInfo* p : GetPropList(&font)) names.push_back(p->Name());
    // The order counts as well: the list is expected by name. PixelsPerInch is not published and
    // must not appear.
    EXPECT_EQ(names, (std::vector<std::string>{"Charset", "Color", "Height", "Name", "Pitch", "Size", "Style"}));
    SetOrdProp(&font, "Charset", GB2312_CHARSET);
    EXPECT_EQ(font.Charset(), 134);
    // A charset holds 0 to 255, so 256 has to be refused rather than wrap round to 0.
    EXPECT_THROW(SetOrdProp(&font, "Charset", 256), EPropertyError);
    // Sets are passed as text with the members in brackets, and the enumeration below as its
    // identifier.
    SetSetProp(&font, "Style", "[fsBold,fsStrikeOut]");
    EXPECT_EQ(font.Style(), (TFontStyles{fsBold, fsStrikeOut}));
    SetEnumProp(&font, "Pitch", "fpFixed");
    EXPECT_EQ(font.Pitch(), fpFixed);
    EXPECT_EQ(FindPropInfo(&font, "Color").PropType().Name, "TColor");
    const TTypeInfo& charset = FindPropInfo(&font, "Charset").PropType();
    EXPECT_EQ(charset.Name, "TFontCharset");
    int value = 0;
    EXPECT_TRUE(IdentToCharset("CHINESEBIG5_CHARSET", value));
    EXPECT_EQ(value, 136);
    // Lower case on purpose: the lookup ignores case. It goes through the identifier table
    // attached to the property's type, where the call above used the function directly.
    EXPECT_TRUE(IdentToInt("gb2312_charset", value, charset.Idents));
    EXPECT_EQ(value, 134);
    std::string ident;
    EXPECT_TRUE(CharsetToIdent(DEFAULT_CHARSET, ident));
    EXPECT_EQ(ident, "DEFAULT_CHARSET");
    // A number without an identifier is reported by the return value, not by an exception.
    EXPECT_FALSE(CharsetToIdent(99, ident));
}

TEST(BrushAndPenTest, SettersAssignAndDefaults) {
    TBrush brush;
    EXPECT_EQ(brush.Color(), clWhite);
    EXPECT_EQ(brush.Style(), bsSolid);
    TPen pen;
    EXPECT_EQ(pen.Color(), clBlack);
    EXPECT_EQ(pen.Width(), 1);
    EXPECT_EQ(pen.Style(), psSolid);
    EXPECT_EQ(pen.Mode(), pmCopy);

    TChangeCounter counter(nullptr);
    counter.Listen(brush);
    counter.Listen(pen);
    brush.SetColor(clBtnFace);
    // The same colour again, which must not count.
    brush.SetColor(clBtnFace);
    brush.SetStyle(bsClear);
    pen.SetWidth(2);
    pen.SetWidth(-1); // refused, as on the platform
    // Zero is a valid width and differs from 2, so it fires.
    pen.SetWidth(0);
    pen.SetStyle(psDot);
    pen.SetMode(pmXor);
    pen.SetColor(clRed);
    // Two changes from the brush and five from the pen: the repeated colour and the negative width
    // add nothing.
    EXPECT_EQ(counter.Count, 7);
    EXPECT_EQ(pen.Width(), 0);

    TBrush brush2;
    TPen pen2;
    counter.Listen(brush2);
    counter.Listen(pen2);
    // Clears the seven earlier changes, so that the 2 below means one event for each Assign.
    counter.Count = 0;
    brush2.Assign(&brush);
    pen2.Assign(&pen);
    EXPECT_EQ(counter.Count, 2);
    EXPECT_EQ(brush2.Style(), bsClear);
    EXPECT_EQ(pen2.Mode(), pmXor);
    // Brush and pen share some property names, but one cannot be assigned to the other.
    EXPECT_THROW(pen2.Assign(&brush), EConvertError);

    std::vector<std::string> names;
    for (const TPropInfo* p : GetPropList(&pen)) names.push_back(p->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Color", "Mode", "Style", "Width"}));
    SetEnumProp(&brush, "Style", "bsDiagCross");
    EXPECT_EQ(brush.Style(), bsDiagCross);
}

TEST(GraphicsClassesTest, RegistrationIsIdempotent) {
    RegisterGraphicsClasses();
    // Registering again must neither raise nor disturb the lookups below.
    RegisterGraphicsClasses();
    EXPECT_EQ(GetClass("TFont"), &TFont::StaticClassInfo());
    // Class names are found regardless of case, and the result is the class's own info object,
    // compared by address.
    EXPECT_EQ(GetClass("tpen"), &TPen::StaticClassInfo());
    EXPECT_EQ(GetClass("TBrush"), &TBrush::StaticClassInfo());
}

} // namespace
} // namespace graphics_test
