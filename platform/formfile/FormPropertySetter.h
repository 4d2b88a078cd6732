// Sets one property of a form file on an object through the property
// system, choosing by the property's kind how the value is read:
//
//   integer, Int64   12, -13, $FF, or an identifier of its table (clBtnFace, crHandPoint)
//   char, wide char  "A", #13
//   enumeration      an identifier (alClient); Boolean: True, False
//   set              [akLeft, akTop], []
//   float            12, 1.5, -2e3
//   string           "text" #13#10 "more"
//   variant          a number, a text, True or False
//   method           the name of a published method of the root, or nil
//   class            a component's name or nil (set once all components
//                    exist, FormLoadContext.h); a { } block of nested
//                    properties; a list of texts for a TStrings; a list of
//                    { } blocks for an IFormCollection (FormCollection.h)
//
// Dotted paths (Font.Name) walk class-kind properties; the objects walked
// must be the object's own (not another component it refers to).
#pragma once

#include "platform/formfile/FormSyntax.h"

#include <string>

namespace vcl {

class TComponent;
class TFormLoadContext;
class TObject;
class TPropInfo;

class TFormPropertySetter {
public:
    explicit TFormPropertySetter(TFormLoadContext& context) : FContext(context) {}

    // Sets property on instance, which is subject or an object held by it;
    // where names it in messages ("btnOk", "btnOk.Font").
    void Assign(TComponent* subject, TObject* instance, const TFormProperty& property,
                const std::string& where);

private:
    void SetValue(TComponent* subject, TObject* instance, const TPropInfo& prop,
                  const TFormValue& value, const std::string& where);
    void SetInteger(TObject* instance, const TPropInfo& prop, const TFormValue& value,
                    const std::string& where);
    void SetChar(TObject* instance, const TPropInfo& prop, const TFormValue& value,
                 const std::string& where);
    void SetSet(TObject* instance, const TPropInfo& prop, const TFormValue& value,
                const std::string& where);
    void SetVariant(TObject* instance, const TPropInfo& prop, const TFormValue& value,
                    const std::string& where);
    void SetClass(TComponent* subject, TObject* instance, const TPropInfo& prop,
                  const TFormValue& value, const std::string& where);
    void SetList(TComponent* subject, TObject* object, const TPropInfo& prop,
                 const TFormValue& value, const std::string& where);
    void SetMethod(TObject* instance, const TPropInfo& prop, const TFormValue& value,
                   const std::string& where);
    // The object held by a class-kind property, to set properties on it.
    TObject* HeldObject(TObject* instance, const TPropInfo& prop, const TFormValue& at,
                        const std::string& where);

    // Runs a property-system call; its failure becomes an error at value.
    template <class F>
    void Guard(const TPropInfo& prop, const TFormValue& value, const std::string& where, F&& call);
    [[noreturn]] void WrongKind(const TPropInfo& prop, const TFormValue& value,
                                const std::string& where);
    [[noreturn]] void Fail(const TFormValue& at, const std::string& where,
                           const std::string& detail);

    TFormLoadContext& FContext;
};

} // namespace vcl
