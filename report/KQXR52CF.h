// TfrmKQXR52: the receivable report's condition form: customers,
// departments, salespeople, currency, account dates and include flags.
#pragma once

#include "report/BaseRpt.h"

namespace kqxr {

class TfrmKQXR52 : public TfrmBaseRpt {
    VCL_CLASS(TfrmKQXR52, TfrmBaseRpt)

public:
    explicit TfrmKQXR52(vcl::TComponent* owner);
    ~TfrmKQXR52() override;
};

} // namespace kqxr
