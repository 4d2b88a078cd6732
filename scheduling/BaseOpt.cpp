#include "scheduling/BaseOpt.h"

#include "framework/DispatchConnection.h"
#include "platform/classes/ClassBuilder.h"

namespace kqxr {

using namespace vcl;

const TClassInfo& TfrmBaseOpt::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TfrmBaseOpt>("TfrmBaseOpt").Build();
    return info;
}

TfrmBaseOpt::TfrmBaseOpt(TComponent* owner) : TfrmBaseGene(owner) {}

TfrmBaseOpt::~TfrmBaseOpt() = default;

void TfrmBaseOpt::SetupConnection(TDispatchConnection* Connection) {
    TfrmBaseGene::SetupConnection(Connection);
    Connection->SetServerName(AppServerName);
}

} // namespace kqxr
