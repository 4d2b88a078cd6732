/*
 * Refers to a data set it does not own; SetDataSet moves the free notification along with the
 * pointer, and Notification clears the pointer when the data set goes.
 */
#include "controls/DataSource.h"

#include "controls/DataSet.h"
#include "platform/classes/ClassBuilder.h"

namespace kqxr {

using namespace vcl;

const TClassInfo& TDataSource::StaticClassInfo() {
    using C = TDataSource;
    static const TClassInfo info =
        TClassBuilder<C>("TDataSource").Property<&C::DataSet, &C::SetDataSet>("DataSet").Build();
    return info;
}

TDataSource::TDataSource(TComponent* owner) : TComponent(owner) {}

// Withdraws the notification, so the data set does not call a destroyed object later.
TDataSource::~TDataSource() { SetDataSet(nullptr); }

void TDataSource::SetDataSet(TDataSet* value) {
    if (value == FDataSet) return;
    if (FDataSet != nullptr) FDataSet->RemoveFreeNotification(this);
    FDataSet = value;
    if (FDataSet != nullptr) FDataSet->FreeNotification(this);
}

void TDataSource::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    // Notifications about other components arrive here too, hence the comparison.
    if (operation == opRemove && component == FDataSet) FDataSet = nullptr;
}

} // namespace kqxr
