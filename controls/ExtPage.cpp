#include "controls/ExtPage.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/stdctrls/TabSheet.h"

namespace kqxr {

using namespace vcl;

const TClassInfo& TExtPageControl::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TExtPageControl>("TExtPageControl").Build();
    return info;
}

TExtPageControl::TExtPageControl(TComponent* owner) : TPageControl(owner) { SetOwnerDraw(true); }

TExtPageControl::~TExtPageControl() = default;

std::string TExtPageControl::VisibleTabCaption(int TabIndex) const {
    TTabSheet* page = PageForTab(TabIndex);
    return page != nullptr ? page->Caption() : std::string();
}

} // namespace kqxr
