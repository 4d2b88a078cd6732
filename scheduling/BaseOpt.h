// TfrmBaseOpt: the condition form with the generation options: when the
// background job runs (job queue, real time, a given moment, periodic), who
// is told when it finishes, and the submission of the job to the
// application server.
#pragma once

#include "framework/BaseGene.h"

namespace kqxr {

class TfrmBaseOpt : public TfrmBaseGene {
    VCL_CLASS(TfrmBaseOpt, TfrmBaseGene)

public:
    explicit TfrmBaseOpt(vcl::TComponent* owner);
    ~TfrmBaseOpt() override;

    // The report forms' application server.
    static constexpr const char* AppServerName = "ReveveVovuzavA.dmReportCounter";
    void SetupConnection(TDispatchConnection* Connection) override;
};

} // namespace kqxr
