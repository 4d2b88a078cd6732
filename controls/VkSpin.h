// TVkSpinEdit: a spin edit that drops a sign typed after the first
// character (typing 5 and then "-" leaves 5) and reports a change
// (OnChange) only while the text is not blank.
#pragma once

#include "platform/stdctrls/SpinEdit.h"

#include <string>

namespace kqxr {

class TVkSpinEdit : public vcl::TSpinEdit {
    VCL_CLASS(TVkSpinEdit, vcl::TSpinEdit)

public:
    explicit TVkSpinEdit(vcl::TComponent* owner);
    ~TVkSpinEdit() override;

    // The text after the sign rule: when "+" stands after the first
    // character the last character goes, then the same for "-".
    static std::string DropTrailingSign(std::string text);

protected:
    void Change() override;

private:
    bool FAdjusting = false;
};

} // namespace kqxr
