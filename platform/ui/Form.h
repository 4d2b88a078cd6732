// TForm: the form class module forms derive from; publishes TCustomForm's
// properties and events for form files and the property system.
#pragma once

#include "platform/ui/CustomForm.h"

namespace vcl {

class TForm : public TCustomForm {
    VCL_CLASS(TForm, TCustomForm)

public:
    explicit TForm(TComponent* owner);
    ~TForm() override;
};

} // namespace vcl
