// TObject, the root of the class tree.
//
// Every class of the tree describes itself with one static TClassInfo
// (ClassInfo.h) chained to its base's: name, published properties in
// declaration order, published methods, and for components a factory. That
// description is what reads and writes properties by name, binds handlers by
// method name and creates registered classes by class name.
//
// Declaring a class:
//
//     class TButton : public TControl {
//         VCL_CLASS(TButton, TControl)
//     public:
//         ...
//     };
//
// and in TButton.cpp the table, built with TClassBuilder (ClassBuilder.h):
//
//     const TClassInfo& TButton::StaticClassInfo() {
//         static const TClassInfo info = TClassBuilder<TButton>("TButton")
//             .Property<&TButton::Caption, &TButton::SetCaption>("Caption")
//             .Field<&TButton::FOnClick>("OnClick")
//             .Build();
//         return info;
//     }
//
// The table lives in a function-local static, so it is built on first use and
// never depends on the order of static constructors.
#pragma once

#include <string>
#include <string_view>

namespace vcl {

class TClassInfo;

// Declares the class description of Class, whose direct base is Parent.
// Put it first in the class body; like Q_OBJECT it leaves the access at
// private. It declares `inherited` (the base, as the platform names it),
// StaticClassInfo() (defined by the class's .cpp) and the ClassInfo()
// override. A class without it reports its nearest declared ancestor.
#define VCL_CLASS(Class, Parent)                                                           \
public:                                                                                    \
    using inherited = Parent;                                                              \
    using VclThisClass = Class;                                                            \
    static const ::vcl::TClassInfo& StaticClassInfo();                                     \
    const ::vcl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }      \
                                                                                           \
private:

class TObject {
public:
    using VclThisClass = TObject;

    TObject() = default;
    // Objects of the tree are referred to by pointer, never copied; TPersistent
    // descendants copy their contents with Assign.
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject();

    static const TClassInfo& StaticClassInfo();
    // The description of the object's own (most derived declared) class.
    virtual const TClassInfo& ClassInfo() const;

    const std::string& ClassName() const;
    // The base class's description; nullptr for TObject.
    const TClassInfo* ClassParent() const;
    // True when the object's class is cls or derives from it.
    bool InheritsFrom(const TClassInfo& cls) const;
    template <class T> bool InheritsFrom() const { return InheritsFrom(T::StaticClassInfo()); }

    // The Code of the published method of that name (case-insensitive, the
    // class chain searched from the object's class up); nullptr when none.
    void* MethodAddress(std::string_view name) const;
    // The name of the published method whose Code this is; empty when none.
    std::string MethodName(const void* code) const;
};

// Deletes the object and sets the pointer to nullptr first, so that code run
// by the destructor never sees a dangling reference through it.
template <class T> void FreeAndNil(T*& object) {
    T* doomed = object;
    object = nullptr;
    delete doomed;
}

} // namespace vcl
