// TDataSet: the fields of a data set, by name, for the controls that are
// bound to one through a TDataSource (their DataSource and DataField
// properties). It holds no records: the condition forms only read the
// fields' display labels (an attached label's caption).
#pragma once

#include "controls/Field.h"
#include "platform/classes/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kqxr {

class TDataSet : public vcl::TComponent {
    VCL_CLASS(TDataSet, vcl::TComponent)

public:
    explicit TDataSet(vcl::TComponent* owner);
    ~TDataSet() override;

    // Adds a field; a name already there (compared without case) raises
    // EInvalidOperation naming it and the data set.
    TField* AddField(const std::string& fieldName, const std::string& displayLabel = std::string());
    int FieldCount() const { return static_cast<int>(FFields.size()); }
    TField* Fields(int index) const;
    // The field of that name (compared without case); nullptr when none.
    TField* FindField(std::string_view fieldName) const;
    // As FindField; a missing field raises EInvalidOperation naming it.
    TField* FieldByName(std::string_view fieldName) const;

private:
    std::vector<std::unique_ptr<TField>> FFields;
};

} // namespace kqxr
