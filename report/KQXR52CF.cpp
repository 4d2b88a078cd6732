#include "report/KQXR52CF.h"

#include "platform/classes/ClassBuilder.h"

namespace kqxr {

using namespace vcl;

const TClassInfo& TfrmKQXR52::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TfrmKQXR52>("TfrmKQXR52").Build();
    return info;
}

TfrmKQXR52::TfrmKQXR52(TComponent* owner) : TfrmBaseRpt(owner) {}

TfrmKQXR52::~TfrmKQXR52() = default;

} // namespace kqxr
