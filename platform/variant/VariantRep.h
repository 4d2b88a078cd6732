// The shared blocks behind text, array and object Variants, and the access
// the variant library's own sources have to a Variant's insides. Not for use
// outside platform/variant.
#pragma once

#include "platform/variant/Variant.h"

#include <memory>
#include <string>
#include <vector>

namespace vcl {

namespace vardetail {

struct StrRep : VarRep {
    explicit StrRep(std::string text) : Text(std::move(text)) {}
    std::string Text;
};

struct WStrRep : VarRep {
    explicit WStrRep(WideString text) : Text(std::move(text)) {}
    WideString Text;
};

struct DispRep : VarRep {
    explicit DispRep(std::shared_ptr<IDispatch> object) : Object(std::move(object)) {}
    std::shared_ptr<IDispatch> Object;
};

// Elements are stored with the first index varying fastest, so that growing
// or shrinking the last dimension is a resize of Items.
struct ArrRep : VarRep {
    TVarType ElemType = varVariant;
    int DimCount = 1;
    int Low[2] = {0, 0};
    int Count[2] = {0, 1};
    std::vector<Variant> Items;
};

} // namespace vardetail

struct VariantAccess {
    static constexpr TVarType kShared = Variant::kShared;

    static Int64 Int(const Variant& v) { return v.FData.VInt; }
    static double Dbl(const Variant& v) { return v.FData.VDouble; }
    static bool Bool(const Variant& v) { return v.FData.VBool; }
    static const std::string& Str(const Variant& v) {
        return static_cast<const vardetail::StrRep*>(v.FData.Rep)->Text;
    }
    static const WideString& WStr(const Variant& v) {
        return static_cast<const vardetail::WStrRep*>(v.FData.Rep)->Text;
    }
    static const std::shared_ptr<IDispatch>& Disp(const Variant& v) {
        return static_cast<const vardetail::DispRep*>(v.FData.Rep)->Object;
    }
    static const vardetail::ArrRep& Arr(const Variant& v) {
        return *static_cast<const vardetail::ArrRep*>(v.FData.Rep);
    }
    // The array block of v for writing: a shared block is copied first.
    static vardetail::ArrRep& MutableArr(Variant& v);

    static Variant MakeInt(TVarType type, Int64 value) {
        Variant v;
        v.FType = type;
        v.FData.VInt = value;
        return v;
    }
    static Variant MakeDbl(TVarType type, double value) {
        Variant v;
        v.FType = type;
        v.FData.VDouble = value;
        return v;
    }
    // Takes ownership of a block with one reference.
    static Variant MakeShared(TVarType type, vardetail::VarRep* rep) {
        Variant v;
        v.FType = TVarType(type | kShared);
        v.FData.Rep = rep;
        return v;
    }
};

} // namespace vcl
