// TEdit: the published one-line edit.
#pragma once

#include "platform/stdctrls/CustomEdit.h"

namespace vcl {

class TEdit : public TCustomEdit {
    VCL_CLASS(TEdit, TCustomEdit)

public:
    explicit TEdit(TComponent* owner);
    ~TEdit() override;
};

} // namespace vcl
