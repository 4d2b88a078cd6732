#include "controls/VkSpin.h"

#include "platform/classes/ClassBuilder.h"

namespace kqxr {

using namespace vcl;

const TClassInfo& TVkSpinEdit::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TVkSpinEdit>("TVkSpinEdit").Build();
    return info;
}

TVkSpinEdit::TVkSpinEdit(TComponent* owner) : TSpinEdit(owner) {}

TVkSpinEdit::~TVkSpinEdit() = default;

std::string TVkSpinEdit::DropTrailingSign(std::string text) {
    for (char sign : {'+', '-'})
        if (text.size() > 1 && text.find(sign, 1) != std::string::npos) text.pop_back();
    return text;
}

void TVkSpinEdit::Change() {
    // The correction below changes the text again; that inner change is
    // part of this one and reports nothing of its own.
    if (FAdjusting) return;
    std::string text = DropTrailingSign(Text());
    if (text != Text()) {
        FAdjusting = true;
        try {
            SetText(text);
        } catch (...) {
            FAdjusting = false;
            throw;
        }
        FAdjusting = false;
    }
    if (text.find_first_not_of(" \t") == std::string::npos) return;
    TSpinEdit::Change();
}

} // namespace kqxr
