// TfrmCallWait: the small waiting window a condition form shows while a
// call to its application server takes longer than a moment (the
// connection's wait hook): a borderless box with "正在等候应用服务器回应，
// 请稍候...", centred over its owner. Made from TfrmCallWait.form (create
// it with vcl::CreateForm).
#pragma once

#include "localization/VKForm.h"

namespace vcl {
class TLabel;
} // namespace vcl

namespace kqxr {

class TfrmCallWait : public TVKForm {
    VCL_CLASS(TfrmCallWait, TVKForm)

public:
    explicit TfrmCallWait(vcl::TComponent* owner);
    ~TfrmCallWait() override;

    static constexpr const char* WaitingText = "正在等候应用服务器回应，请稍候...";

    vcl::TLabel* Label1 = nullptr;

    void Loaded() override;
};

} // namespace kqxr
