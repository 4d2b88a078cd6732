/*
 * Derives field types from packet values and gives a field value and text access to the current
 * record. Fields store no value: reads and writes go by field name through the owning data set, so
 * they follow its cursor and raise its errors. Text and SetText sit on top and let a handler
 * replace the plain string conversion.
 */
#include "framework/ClientDataSetField.h"

#include "framework/ClientDataSet.h"

namespace kqxr {

using namespace vcl;

TFieldType FieldTypeOfValue(const Variant& value) {
    // The mask removes the array and by-reference flags, leaving the bare type code.
    switch (VarType(value) & varTypeMask) {
    case varString:
        return ftString;
    case varOleStr:
        return ftWideString;
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
        return ftInteger;
    case varSingle:
    case varDouble:
    case varCurrency:
        return ftFloat;
    case varBoolean:
        return ftBoolean;
    case varDate:
        return ftDateTime;
    default:
        return ftUnknown;
    }
}

TClientField::TClientField(TwwClientDataSet* dataSet, std::string fieldName, TFieldType dataType,
                           bool persistent)
    : FDataSet(dataSet), FFieldName(std::move(fieldName)), FDataType(dataType), FPersistent(persistent) {}

bool TClientField::IsTextField() const {
    return FDataType == ftString || FDataType == ftWideString || FDataType == ftMemo;
}

Variant TClientField::Value() const { return FDataSet->FieldValue(FFieldName); }

void TClientField::SetValue(const Variant& value) { FDataSet->SetFieldValue(FFieldName, value); }

std::string TClientField::AsString() const { return VarToStr(Value()); }

void TClientField::SetAsString(const std::string& value) { SetValue(Variant(value)); }

std::string TClientField::Text(bool displayText) {
    if (!OnGetText) return AsString();
    std::string text;
    OnGetText(this, text, displayText);
    return text;
}

void TClientField::SetText(const std::string& text) {
    // An assigned handler replaces the store entirely, so the value changes only if the handler
    // writes it.
    if (OnSetText) OnSetText(this, text);
    else SetAsString(text);
}

} // namespace kqxr
