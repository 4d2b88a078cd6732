// TDataSource: what a data-aware control is bound to (its DataSource
// property); it names the data set whose fields the control's DataField
// picks from. A freed data set unbinds itself.
#pragma once

#include "platform/classes/Component.h"

namespace kqxr {

class TDataSet;

class TDataSource : public vcl::TComponent {
    VCL_CLASS(TDataSource, vcl::TComponent)

public:
    explicit TDataSource(vcl::TComponent* owner);
    ~TDataSource() override;

    TDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TDataSet* value);

protected:
    void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

private:
    TDataSet* FDataSet = nullptr;
};

} // namespace kqxr
