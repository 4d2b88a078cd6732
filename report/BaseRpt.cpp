#include "report/BaseRpt.h"

#include "platform/classes/ClassBuilder.h"

namespace kqxr {

using namespace vcl;

const TClassInfo& TfrmBaseRpt::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TfrmBaseRpt>("TfrmBaseRpt").Build();
    return info;
}

TfrmBaseRpt::TfrmBaseRpt(TComponent* owner) : TfrmBaseOpt(owner) {}

TfrmBaseRpt::~TfrmBaseRpt() = default;

} // namespace kqxr
