/*
 * Supplies the class info and constructors of the panel's two special child controls, and lets the
 * mask edit stay silent while its owner changes it.
 */
#include "controls/SelectPnlParts.h"

#include "platform/classes/ClassBuilder.h"

namespace kqxr {

using namespace vcl;

const TClassInfo& TSelectMaskEdit::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TSelectMaskEdit>("TSelectMaskEdit").Build();
    return info;
}

TSelectMaskEdit::TSelectMaskEdit(TComponent* owner) : TMaskEdit(owner) {}

void TSelectMaskEdit::Change() {
    // The notification is dropped, not postponed: clearing the flag later does not raise it.
    if (SwallowChange) return;
    TMaskEdit::Change();
}

const TClassInfo& TSelectCheckBox::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TSelectCheckBox>("TSelectCheckBox").Build();
    return info;
}

TSelectCheckBox::TSelectCheckBox(TComponent* owner) : TBitCheckBox(owner) {}


} // namespace kqxr
