/*
 * Keeps fields in the order they were added and finds them by position or by a linear search on
 * the name. Each field is its own heap object owned by the data set, so a pointer handed out
 * survives later additions but not the data set itself.
 */
#include "controls/DataSet.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Text.h"

namespace kqxr {

using namespace vcl;

const TClassInfo& TDataSet::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TDataSet>("TDataSet").Build();
    return info;
}

TDataSet::TDataSet(TComponent* owner) : TComponent(owner) {}

TDataSet::~TDataSet() = default;

TField* TDataSet::AddField(const std::string& fieldName, const std::string& displayLabel) {
    if (fieldName.empty()) throw EInvalidOperation("A field of " + Name() + " needs a name");
    // Tested before anything is stored, so a refused name leaves the list as it was.
    if (FindField(fieldName) != nullptr)
        throw EInvalidOperation("Field '" + fieldName + "' is already in " + Name());
    FFields.push_back(std::make_unique<TField>(fieldName, displayLabel));
    return FFields.back().get();
}

TField* TDataSet::Fields(int index) const {
    // Negative values are caught before the cast to size_t, which would turn -1 into a huge index.
    if (index < 0 || index >= FieldCount())
        throw EListError("Field index " + std::to_string(index) + " out of bounds in " + Name());
    return FFields[static_cast<size_t>(index)].get();
}

TField* TDataSet::FindField(std::string_view fieldName) const {
    for (const auto& field : FFields)
        if (SameText(field->FieldName(), fieldName)) return field.get();
    return nullptr;
}

TField* TDataSet::FieldByName(std::string_view fieldName) const {
    TField* field = FindField(fieldName);
    if (field == nullptr)
        throw EInvalidOperation(Name() + ": field '" + std::string(fieldName) + "' not found");
    return field;
}

} // namespace kqxr
