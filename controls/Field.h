// TField: one field of a data set as the controls bound to it see it: its
// name and the label a form shows for it. A field without a display label
// of its own is labelled with its name.
#pragma once

#include <string>
#include <utility>

namespace kqxr {

class TField {
public:
    TField(std::string fieldName, std::string displayLabel)
        : FFieldName(std::move(fieldName)), FDisplayLabel(std::move(displayLabel)) {}

    const std::string& FieldName() const { return FFieldName; }
    const std::string& DisplayLabel() const { return FDisplayLabel.empty() ? FFieldName : FDisplayLabel; }
    void SetDisplayLabel(const std::string& value) { FDisplayLabel = value; }

private:
    std::string FFieldName;
    std::string FDisplayLabel;
};

} // namespace kqxr
