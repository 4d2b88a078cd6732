// One published property: its name, its type and its reader and writer.
//
// The accessors are type-erased function pointers over one storage type per
// kind (ordinal kinds: Int64; float: double; string: std::string; wide
// string: WideString; class: TObject*; method: TMethod; variant: Variant).
// TClassBuilder (ClassBuilder.h) makes them from member functions or fields;
// the routines of TypInfo.h call them after checking kind, range and class.
#pragma once

#include "platform/classes/TypeInfo.h"

#include <string>

namespace vcl {

class TObject;
class TClassInfo;

// How a property's value travels between the accessors and the routines.
enum class TPropStorage { Ordinal, Float, String, WideString, Object, Method, Variant };

class TPropInfo {
public:
    using TErasedFn = void (*)();
    using TTypeFn = const TTypeInfo& (*)();

    TPropInfo(std::string name, TTypeFn type, TPropStorage storage, TErasedFn getter,
              TErasedFn setter)
        : FName(std::move(name)), FType(type), FStorage(storage), FGetter(getter),
          FSetter(setter) {}

    const std::string& Name() const { return FName; }
    // The property's type. Resolved on use, so a class may have a property
    // of its own class type without recursion while its table is built.
    const TTypeInfo& PropType() const { return FType(); }
    TTypeKind Kind() const { return PropType().Kind; }
    TPropStorage Storage() const { return FStorage; }
    bool IsWritable() const { return FSetter != nullptr; }
    // The class whose table declares the property.
    const TClassInfo& DeclaringClass() const { return *FDeclaringClass; }

    // Raw access for the routines of TypInfo.h: S must be the storage type
    // of Storage(); the instance must inherit from DeclaringClass().
    template <class S> S Read(TObject* instance) const {
        return reinterpret_cast<S (*)(TObject*)>(FGetter)(instance);
    }
    template <class S> void Write(TObject* instance, const S& value) const {
        reinterpret_cast<void (*)(TObject*, const S&)>(FSetter)(instance, value);
    }

private:
    friend class TClassInfo;
    std::string FName;
    TTypeFn FType;
    TPropStorage FStorage;
    TErasedFn FGetter;
    TErasedFn FSetter;
    const TClassInfo* FDeclaringClass = nullptr;
};

} // namespace vcl
