// The task message centre's pop-up: a small window that is not modal,
// showing one finished job's notice (job, report, state) with a button that
// opens the report and one that closes the window.
#pragma once

#include "platform/ui/Form.h"

#include <functional>
#include <string>

namespace vcl {
class TButton;
class TLabel;
}

namespace kqxr::shell {

struct TNotice {
    std::string JobNo, Program, ReportFile, State, Time;
    int RunNo = 0;
};

class TNoticePopupForm : public vcl::TForm {
    VCL_CLASS(TNoticePopupForm, vcl::TForm)

public:
    using TOpenReport = std::function<void(const std::string& file)>;

    TNoticePopupForm(const TNotice& notice, int more, TOpenReport open);
    ~TNoticePopupForm() override;

    const TNotice& Notice() const { return FNotice; }
    vcl::TButton* OpenButton() const { return FOpen; }

private:
    void OpenClick(vcl::TObject* sender);
    void CloseClick(vcl::TObject* sender);

    TNotice FNotice;
    TOpenReport FOpenReport;
    vcl::TButton* FOpen = nullptr;
    vcl::TButton* FClose = nullptr;
};

} // namespace kqxr::shell
