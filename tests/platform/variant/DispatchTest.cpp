// Late binding: member tables, arguments by reference, failures as
// EOleException, and creating objects by ProgID in process and from a
// library registered in the registry stand-in.
#include "platform/variant/ComObj.h"
#include "platform/variant/DispatchObject.h"

#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <stdexcept>

namespace vcl {
namespace {

// An automation object with one member of each kind: methods, a read-write property, a read-only
// property and an indexed property. The tests reach it by member name through a Variant, and the
// lambdas that capture this work on the object's own fields.
class TCounter : public TDispatchObject {
public:
    TCounter() : TDispatchObject("Test.Counter") {
        // AsInteger converts each argument, so 2 and the string "3" add up to 5.
        AddMethod("Add", 2, [](Args& a) { return Variant(a[0].AsInteger() + a[1].AsInteger()); });
        // The swap happens inside the argument list itself. Whether the caller sees it depends on
        // how the call was made: CallRef and Invoke hand the changed arguments back, Call does
        // not.
        AddMethod("Swap", 2, [](Args& a) {
            std::swap(a[0], a[1]);
            return Variant();
        });
        AddMethod("Count", 0, [this](Args&) { return Variant(FCount); });
        AddProperty("Caption", [this] { return Variant(FCaption); },
                    [this](const Variant& v) { FCaption = v.AsString(); });
        // Without a setter the property is read-only, and setting it raises an error.
        AddProperty("Version", [] { return Variant(3); });
        // The index arrives in the argument list for both accessors, and the setter gets the new
        // value separately.
        AddIndexedProperty(
            "Item", 1, [this](Args& a) { return FItems[a[0].AsInteger()]; },
            [this](Args& a, const Variant& v) { FItems[a[0].AsInteger()] = v; });
        // Exists to fail: a string such as "x" makes AsInteger throw inside the method, which the
        // caller must see as an OLE exception.
        AddMethod("Convert", 1, [](Args& a) { return Variant(a[0].AsInteger()); });
    }
    int FCount = 0;
    std::string FCaption;
    Variant FItems = VarArrayOf({"a", "b"});
};

// An object written directly on the interface, throwing a plain exception.
class TRaw : public IDispatch {
public:
    Variant Invoke(const std::string&, TInvokeKind, std::vector<Variant>&) override {
        throw std::runtime_error("raw failure");
    }
};

// Runs the action and checks the member and message of the EOleException it must throw. A code of
// 0 means that the error code is not compared. An exception of another type is not caught here and
// fails the test by escaping.
void ExpectOle(const std::function<void()>& action, const std::string& member,
               const std::string& message, int code = 0) {
    try {
        action();
        ADD_FAILURE() << "no error, expected: " << message;
    } catch (const EOleException& e) {
        EXPECT_EQ(e.Member, member);
        EXPECT_EQ(e.Message(), message);
        if (code != 0) {
            EXPECT_EQ(e.ErrorCode, code);
        }
    }
}

TEST(Dispatch, CallsGetsAndSetsByNameInAnyCase) {
    // The shared pointer becomes a dispatch Variant, which keeps the counter alive for the test.
    Variant obj = std::make_shared<TCounter>();
    EXPECT_EQ(VarType(obj), varDispatch);
    EXPECT_EQ(obj.Call("Add", 2, "3").AsInteger(), 5);
    EXPECT_EQ(obj.Call("ADD", 1, 1).AsInteger(), 2);
    obj.Set("caption", "报表");
    EXPECT_EQ(obj.Get("Caption").AsString(), "报表");
    EXPECT_EQ(obj.Get("count").AsInteger(), 0); // a method read as a property
    EXPECT_EQ(obj.Call("Version").AsInteger(), 3); // a property called as a method
    EXPECT_EQ(obj.Get("Item", 1).AsString(), "b");
    // For a property put through Invoke, the index comes first and the new value last.
    std::vector<Variant> put{1, "B"};
    obj.Invoke("Item", TInvokeKind::PropertyPut, put);
    EXPECT_EQ(obj.Get("Item", 1).AsString(), "B");
}

TEST(Dispatch, ArgumentsAreByReference) {
    Variant obj = std::make_shared<TCounter>();
    Variant a = 1, b = "two";
    obj.CallRef("Swap", a, b);
    EXPECT_EQ(a.AsString(), "two");
    EXPECT_EQ(b.AsInteger(), 1);

    // Invoke works directly on the caller's vector, so the swapped values are visible in it
    // afterwards.
    std::vector<Variant> args{"x", "y"};
    obj.Invoke("Swap", TInvokeKind::Method, args);
    EXPECT_EQ(args[0].AsString(), "y");

    // Call copies: the caller's Variants stay as they were.
    Variant c = 1, d = 2;
    obj.Call("Swap", c, d);
    EXPECT_EQ(c.AsInteger(), 1);
}

TEST(Dispatch, FailuresAreOleExceptionsNamingTheMember) {
    Variant obj = std::make_shared<TCounter>();
    // The expected text repeats the name as the caller spelled it, followed by the name passed to
    // the TDispatchObject constructor.
    ExpectOle([&] { obj.Call("Nope", 1); }, "Nope", "Unknown name \"Nope\" of Test.Counter",
              DISP_E_UNKNOWNNAME);
    ExpectOle([&] { obj.Set("Version", 4); }, "Version",
              "Property \"Version\" of Test.Counter is read-only");
    ExpectOle([&] { obj.Set("Add", 4); }, "Add", "\"Add\" of Test.Counter is a method, not a property");
    // The count is checked before the lambda runs, so Add does not get to index a missing second
    // argument.
    ExpectOle([&] { obj.Call("Add", 1); }, "Add",
              "\"Add\" of Test.Counter needs at least 2 arguments, given 1", DISP_E_BADPARAMCOUNT);
    ExpectOle([&] { obj.Get("Item"); }, "Item",
              "\"Item\" of Test.Counter needs 1 arguments, given 0", DISP_E_BADPARAMCOUNT);
    // The conversion error keeps its own message but changes its type to EOleException, with the
    // general DISP_E_EXCEPTION code.
    ExpectOle([&] { obj.Call("Convert", "x"); }, "Convert",
              "Could not convert variant of type (String) into type (Integer)", DISP_E_EXCEPTION);
    try {
        obj.Call("nope");
    } catch (const EOleException& e) {
        EXPECT_EQ(e.Source, "Test.Counter");
        EXPECT_EQ(e.ClassName(), "EOleException");
    }

    // TRaw has no member table and throws a standard exception, so this shows that the translation
    // also covers objects not derived from TDispatchObject.
    Variant raw = std::make_shared<TRaw>();
    ExpectOle([&] { raw.Call("Anything"); }, "Anything", "raw failure", DISP_E_EXCEPTION);

    // A Variant that holds no object fails before any dispatch takes place, so the error is an
    // EVariantError and ExpectOle would not catch it.
    try {
        Variant(5).Call("Add", 1, 2);
        ADD_FAILURE() << "no error";
    } catch (const EVariantError& e) {
        EXPECT_EQ(e.Message(), "Variant of type (Integer) does not reference an automation "
                               "object: cannot invoke \"Add\"");
    }
    // A null dispatch pointer can be stored in a Variant. Using it raises the same kind of error
    // instead of dereferencing null.
    EXPECT_THROW(Variant(std::shared_ptr<IDispatch>()).Get("X"), EVariantError);
}

// Two Variants made from one shared pointer are equal, while a second counter with identical
// contents is not.
TEST(Dispatch, ObjectsCompareByIdentity) {
    auto counter = std::make_shared<TCounter>();
    Variant a = counter, b = counter, c = std::make_shared<TCounter>();
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);
    EXPECT_EQ(a.AsDispatch().get(), counter.get());
}

// Writes a registry file for the test and points VKR_REGISTRY at it.
class OleClassRegistry : public ::testing::Test {
protected:
    void SetUp() override {
        // The old value is copied into a string because the pointer from getenv may become invalid
        // once setenv runs.
        if (const char* old = std::getenv("VKR_REGISTRY"))
            FOld = old;
        // The test name in the file name keeps tests of this fixture from overwriting each other's
        // registry when they run in parallel.
        FFile = ::testing::TempDir() + "variant_registry_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".ini";
        std::ofstream out(FFile);
        const std::string lib = std::string(KQXR_TEST_LIB_DIR) + "/VariantTestServer.so";
        // Echo is the entry that works. Each of the others breaks one step of creation: Other
        // names a ProgID the factory refuses, NoFactory a missing symbol, NoLibrary a missing
        // file, and Incomplete leaves out the factory. The Sub key is complete, yet its name must
        // not be accepted as a ProgID.
        out << "[HKEY_CLASSES_ROOT\\VariantTest.Echo]\n"
            << "Library=" << lib << "\nFactory=VariantTestCreate\n\n"
            << "[HKEY_CLASSES_ROOT\\VariantTest.Other]\n"
            << "Library=" << lib << "\nFactory=VariantTestCreate\n\n"
            << "[HKEY_CLASSES_ROOT\\VariantTest.NoFactory]\n"
            << "Library=" << lib << "\nFactory=NoSuchSymbol\n\n"
            << "[HKEY_CLASSES_ROOT\\VariantTest.NoLibrary]\n"
            << "Library=/nonexistent/Missing.so\nFactory=VariantTestCreate\n\n"
            << "[HKEY_CLASSES_ROOT\\VariantTest.Incomplete]\n"
            << "Library=" << lib << "\n\n"
            << "[HKEY_CLASSES_ROOT\\VariantTest.Echo\\Sub]\n"
            << "Library=" << lib << "\nFactory=VariantTestCreate\n";
        // Closing flushes the entries to disk before the path is published to the code that reads
        // it.
        out.close();
        setenv("VKR_REGISTRY", FFile.c_str(), 1);
    }
    void TearDown() override {
        // An empty FOld stands for a variable that was not set, so it is removed rather than set
        // to an empty string.
        if (FOld.empty())
            unsetenv("VKR_REGISTRY");
        else
            setenv("VKR_REGISTRY", FOld.c_str(), 1);
        std::remove(FFile.c_str());
        // In-process registrations outlive a test, so both names used by this fixture are removed
        // here. A name that is not registered just returns false.
        UnregisterOleClass("Test.Counter");
        UnregisterOleClass("VariantTest.Echo");
    }
    std::string FFile, FOld;
};

TEST_F(OleClassRegistry, InProcessClassComesFirst) {
    RegisterOleClass("Test.Counter", [] { return std::make_shared<TCounter>(); });
    // The lookup ignores case: the class was registered as Test.Counter.
    Variant obj = CreateOleObject("test.COUNTER");
    EXPECT_EQ(obj.Call("Add", 20, 22).AsInteger(), 42);
    Variant other = CreateOleObject("Test.Counter");
    EXPECT_FALSE(obj == other); // a new object each time

    // An in-process class hides a registered one of the same ProgID.
    RegisterOleClass("VariantTest.Echo", [] { return std::make_shared<TCounter>(); });
    // Add exists on TCounter, so the result 3 shows that the in-process class answered and not the
    // library's Echo.
    EXPECT_EQ(CreateOleObject("VariantTest.Echo").Call("Add", 1, 2).AsInteger(), 3);
    // The first call removes the class and reports true, the second finds nothing left to remove.
    EXPECT_TRUE(UnregisterOleClass("VariantTest.Echo"));
    EXPECT_FALSE(UnregisterOleClass("VariantTest.Echo"));
}

TEST_F(OleClassRegistry, LibraryRegisteredClass) {
    Variant echo = CreateOleObject("VariantTest.Echo");
    EXPECT_EQ(echo.Call("Echo", "你好").AsString(), "你好");
    Variant n = 21;
    // Twice returns the value it was given, 21, and writes the doubled value back through the
    // reference, so n becomes 42. The two results differ on purpose, to tell the return value from
    // the argument.
    EXPECT_EQ(echo.CallRef("Twice", n).AsInteger(), 21);
    EXPECT_EQ(n.AsInteger(), 42);
    ExpectOle([&] { echo.Call("Fail"); }, "Fail", "nothing to convert");
    ExpectOle([&] { echo.Call("Missing"); }, "Missing",
              "Unknown name \"Missing\" of VariantTest.Echo");
}

TEST_F(OleClassRegistry, ClassesThatCannotBeCreated) {
    // Must be built exactly as in SetUp, since the expected messages contain the full library
    // path.
    const std::string lib = std::string(KQXR_TEST_LIB_DIR) + "/VariantTestServer.so";
    // Each row pairs a ProgID with the complete message expected for it. An empty name and a name
    // with a backslash are rejected as invalid class strings.
    struct TCase {
        const char* ProgID;
        std::string Message;
    } cases[] = {
        {"No.Such.Class", "Invalid class string \"No.Such.Class\""},
        {"", "Invalid class string \"\""},
        {"VariantTest.Echo\\Sub", "Invalid class string \"VariantTest.Echo\\Sub\""},
        {"VariantTest.NoFactory",
         "The library " + lib + " of class \"VariantTest.NoFactory\" has no factory NoSuchSymbol"},
        {"VariantTest.Other",
         "The factory VariantTestCreate of " + lib + " could not create \"VariantTest.Other\""},
        {"VariantTest.Incomplete", "Class \"VariantTest.Incomplete\" is registered without a "
                                   "Library and a Factory (" + FFile + ")"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.ProgID);
        try {
            CreateOleObject(c.ProgID);
            ADD_FAILURE() << "no error";
        } catch (const EOleException& e) {
            EXPECT_EQ(e.Message(), c.Message);
            // Creation errors carry the requested ProgID as their source, even when no such class
            // exists.
            EXPECT_EQ(e.Source, c.ProgID);
        }
    }
    try {
        CreateOleObject("No.Such.Class");
    } catch (const EOleException& e) {
        EXPECT_EQ(e.ErrorCode, CO_E_CLASSSTRING);
    }
    try {
        CreateOleObject("VariantTest.NoLibrary");
        ADD_FAILURE() << "no error";
    } catch (const EOleException& e) {
        // rfind with position 0 succeeds only at the start of the string, so this is a prefix
        // check. The reason after the colon is left out of the comparison and printed if the check
        // fails.
        EXPECT_EQ(e.Message().rfind("Cannot load the library /nonexistent/Missing.so of class "
                                    "\"VariantTest.NoLibrary\": ",
                                    0),
                  0u)
            << e.Message();
    }
}

TEST_F(OleClassRegistry, FailingInProcessFactory) {
    // The factory's own exception type is replaced by EOleException, and its message is kept at
    // the end of the new one.
    RegisterOleClass("Test.Counter", []() -> std::shared_ptr<IDispatch> {
        throw EInvalidOperation("no counters today");
    });
    try {
        CreateOleObject("Test.Counter");
        ADD_FAILURE() << "no error";
    } catch (const EOleException& e) {
        EXPECT_EQ(e.Message(), "Creating \"Test.Counter\" failed: no counters today");
    }
    // Registering the same ProgID again replaces the throwing factory. A factory that returns null
    // counts as a failure too, so callers do not receive an empty object.
    RegisterOleClass("Test.Counter", [] { return std::shared_ptr<IDispatch>(); });
    EXPECT_THROW(CreateOleObject("Test.Counter"), EOleException);
}

} // namespace
} // namespace vcl
