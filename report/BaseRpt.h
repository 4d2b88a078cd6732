// TfrmBaseRpt: the condition form of a report: the report options page
// (outputs, date style, footer and sign-off texts, report font) and the run
// buttons.
#pragma once

#include "scheduling/BaseOpt.h"

namespace kqxr {

class TfrmBaseRpt : public TfrmBaseOpt {
    VCL_CLASS(TfrmBaseRpt, TfrmBaseOpt)

public:
    explicit TfrmBaseRpt(vcl::TComponent* owner);
    ~TfrmBaseRpt() override;
};

} // namespace kqxr
