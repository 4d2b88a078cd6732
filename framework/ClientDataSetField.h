// TClientField: one field of a TwwClientDataSet. Fields added before the
// data set opens are persistent: they keep their display label and text
// handlers across Open and Close, and Open requires the provider to deliver
// them. The others are made by Open from the data packet (typed by the
// first record's value) and dropped by Close.
//
// The text of a field is its value as a string; OnGetText, when assigned,
// produces the text instead (it receives an empty Text), and OnSetText,
// when assigned, stores a text instead of the plain string assignment.
#pragma once

#include "platform/classes/EnumInfo.h"
#include "platform/classes/Method.h"
#include "platform/classes/Object.h"
#include "platform/variant/Variant.h"

#include <string>

namespace kqxr {

class TwwClientDataSet;
class TClientField;

VCL_DECLARE_ENUM(TFieldType, ftUnknown, ftString, ftWideString, ftMemo, ftInteger, ftFloat,
                 ftBoolean, ftDateTime)

// Text: the text to show, empty on entry; DisplayText: for showing (true)
// or for editing (false).
using TFieldGetTextEvent = vcl::TEvent<"TFieldGetTextEvent", TClientField*, std::string&, bool>;
using TFieldSetTextEvent = vcl::TEvent<"TFieldSetTextEvent", TClientField*, const std::string&>;

// The field type a value of a data packet stands for (ftUnknown for Empty
// and Null).
TFieldType FieldTypeOfValue(const vcl::Variant& value);

class TClientField : public vcl::TObject {
public:
    TClientField(TwwClientDataSet* dataSet, std::string fieldName, TFieldType dataType, bool persistent);

    TwwClientDataSet* DataSet() const { return FDataSet; }
    const std::string& FieldName() const { return FFieldName; }
    TFieldType DataType() const { return FDataType; }
    // ftString, ftWideString and ftMemo.
    bool IsTextField() const;
    bool Persistent() const { return FPersistent; }
    // The field name when none was set.
    const std::string& DisplayLabel() const { return FDisplayLabel.empty() ? FFieldName : FDisplayLabel; }
    void SetDisplayLabel(const std::string& value) { FDisplayLabel = value; }

    // The current record's value; the data set's EInvalidOperation without one.
    vcl::Variant Value() const;
    void SetValue(const vcl::Variant& value);
    // The value as a string (Null and Empty give "").
    std::string AsString() const;
    void SetAsString(const std::string& value);
    // Through OnGetText / OnSetText when assigned.
    std::string Text(bool displayText = true);
    void SetText(const std::string& text);

    TFieldGetTextEvent OnGetText;
    TFieldSetTextEvent OnSetText;

private:
    TwwClientDataSet* FDataSet;
    std::string FFieldName;
    TFieldType FDataType;
    bool FPersistent;
    std::string FDisplayLabel;
};

} // namespace kqxr
