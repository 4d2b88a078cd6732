// The registry of built-in form files.
#include "tests/platform/formfile/FormTestClasses.h"

#include "platform/formfile/FormReadError.h"
#include "platform/formfile/FormResources.h"

#include <gtest/gtest.h>

namespace formfile_test {
namespace {

TEST(FormResources, RegisteredOncePerClassAndFoundByName) {
    RegisterTestFormFiles();
    RegisterTestFormFiles(); // the same texts again: nothing happens
    // The lookup ignores case, while ClassName() below gives back the spelling used at
    // registration.
    const TFormResource* r = FindFormResource("tfrmtestbase");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->ClassName(), "TFrmTestBase");
    EXPECT_EQ(r->FileName(), "TFrmTestBase.form");
    // Comparing addresses shows that both calls return the same object, not two equal ones.
    EXPECT_EQ(&r->Parsed(), &r->Parsed()); // parsed once
    EXPECT_EQ(FindFormResource("TNoSuchForm"), nullptr);

    try {
        // Caught by hand instead of with EXPECT_THROW, because the message has to be compared too.
        RegisterFormResource("TFrmTestBase", "Other.form", "form x: TFrmTestBase extends TTestContainer {}");
        ADD_FAILURE() << "a second text was accepted";
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message(), "A form file for TFrmTestBase is already registered (TFrmTestBase.form)");
    }
}

TEST(FormResources, FileMustDescribeTheClassItIsRegisteredFor) {
    // Registering does not check the text: the wrong class is noticed only when Parsed() is
    // called.
    RegisterFormResource("TStrayForm", "TStrayForm.form",
                         "// another class's file\nform frm: TFrmTestBase extends TTestContainer {}\n");
    const TFormResource* r = FindFormResource("TStrayForm");
    ASSERT_NE(r, nullptr);
    try {
        r->Parsed();
        ADD_FAILURE() << "parsed";
    } catch (const EFormReadError& e) {
        EXPECT_EQ(e.Message(),
                  "TStrayForm.form:2: frm: the file describes TFrmTestBase, but it is registered for TStrayForm");
    }
    // A null root is reported as a read error.
    EXPECT_THROW(LoadFormFromResources(nullptr), EReadError);
}

} // namespace
} // namespace formfile_test
