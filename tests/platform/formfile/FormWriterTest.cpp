// Writing a component tree back: what differs from a fresh instance, in the
// syntax the reader takes, so that reading it back rebuilds the same tree.
#include "tests/platform/formfile/FormTestClasses.h"

#include "platform/formfile/FormLoader.h"
#include "platform/formfile/FormResources.h"
#include "platform/formfile/FormWriter.h"

#include <gtest/gtest.h>

namespace formfile_test {
namespace {

// Loads form text into live component trees, writes the trees out again with WriteFormFile and
// compares the text. In the first test one string serves as both input and expected output, so a
// change in property order, indentation or escaping shows up as a mismatch. The second starts from
// an inherited form in the registered resources, writes it as a single text and loads that into a
// new instance. Both need their registration call before the first load.
TEST(FormWriter, WritesEveryKindInTheReadersSyntax) {
    RegisterFormTestClasses();
    // PopupMenu names mnList, which is declared further down, and Buddy names the form itself, so
    // the loader has to settle references after the objects they point to exist. Big is the lowest
    // signed 64-bit value; its magnitude does not fit as a positive number, so the minus sign
    // cannot simply be applied afterwards.
    const std::string text =
        "form frm: TFrmTestBase extends TTestContainer {\n"
        "    Title = \"标题\"\n"
        "    object pnl: TTestContainer {\n"
        "        object leaf: TTestLeaf {\n"
        "            Width = 120\n"
        "            Big = -9223372036854775808\n"
        "            ByteValue = 200\n"
        "            Accel = #9\n"
        "            WideAccel = \"中\"\n"
        "            Enabled = False\n"
        "            Align = alClient\n"
        "            Anchors = [akRight, akBottom]\n"
        "            Ratio = 0.1\n"
        "            Caption = \"say \\\"hi\\\"\" #13 #10 \"第二行\\\\\"\n"
        "            Hint = \"提示\"\n"
        "            Color = $00FF8000\n"
        "            Cursor = crHandPoint\n"
        "            Data = 2.5\n"
        "            Font {\n"
        "                Name = \"宋体\"\n"
        "                Style = [fsBold]\n"
        "            }\n"
        "            Items = [\"a\", \"\"]\n"
        "            Columns = [\n"
        "                {\n"
        "                    Caption = \"客户\"\n"
        "                    Width = 80\n"
        "                },\n"
        "            ]\n"
        "            PopupMenu = mnList\n"
        "            Buddy = frm\n"
        "            OnKeyDown = FormKeyDown\n"
        "        }\n"
        "    }\n"
        "    object mnList: TTestMenu {\n"
        "        AutoPopup = False\n"
        "    }\n"
        "}\n";
    TFrmTestBase form(nullptr);
    LoadFormFromText(&form, "T.form", text);
    // Written back exactly as given: the given text is in the writer's style.
    EXPECT_EQ(WriteFormFile(&form), text);
}

TEST(FormWriter, InheritedFormRoundTripsAsOneFile) {
    RegisterTestFormFiles();
    TFrmTestDerived form(nullptr);
    LoadFormFromResources(&form);
    std::string written = WriteFormFile(&form);
    EXPECT_NE(written.find("form frmDerived: TFrmTestDerived extends TFrmTestBase {\n"), std::string::npos);

    TFrmTestDerived again(nullptr);
    LoadFormFromText(&again, "TFrmTestDerived.form", written);
    // The second writing must equal the first, which shows that the written text alone carries
    // what the writer needs.
    EXPECT_EQ(WriteFormFile(&again), written);
    auto* ok = dynamic_cast<TTestLeaf*>(again.FindComponent("btnOk"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->Caption(), "后台处理");
    EXPECT_EQ(ok->PopupMenu(), again.FindComponent("mnList"));
    EXPECT_EQ(ok->GetParentComponent(), again.FindComponent("pnlMain"));
}

} // namespace
} // namespace formfile_test
