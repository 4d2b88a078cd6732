// TfrmKQXR52: the receivable report's condition form. For now it only fixes
// the form's name and class on top of the base condition form, and names
// the application server (as the generation-options layer will, once it
// sits between the two); its conditions come with the report form's own
// work.
#pragma once

#include "framework/BaseGene.h"

namespace kqxr {

class TfrmKQXR52 : public TfrmBaseGene {
    VCL_CLASS(TfrmKQXR52, TfrmBaseGene)

public:
    explicit TfrmKQXR52(vcl::TComponent* owner);
    ~TfrmKQXR52() override;

    // The report forms' application server.
    static constexpr const char* AppServerName = "ReveveVovuzavA.dmReportCounter";
    void SetupConnection(TDispatchConnection* Connection) override;
};

} // namespace kqxr
