// The direct query's failure header on a traditional-Chinese user
// interface: designed in GB, shown in Big5 forms like the rest.
#include "FormsTestSupport.h"

#include "platform/stdctrls/BitBtn.h"

using namespace forms_test;

namespace {

class FailureHeader : public TFormUnderCodePage {
protected:
    FailureHeader() : TFormUnderCodePage("950") {}
};

TEST_F(FailureHeader, IsConvertedForDisplay) {
    ASSERT_TRUE(Start());
    Form->Show();
    framework_test::TDialogRecorder dialogs;
    // The scratch installation has no report server library: the run fails.
    Form->btnQueryClick(Form->btnQuery);
    std::vector<std::string> headers;
    for (const std::string& text : dialogs.Texts())
        if (text.find("原因") != std::string::npos) headers.push_back(text.substr(0, text.find('\r')));
    EXPECT_EQ(headers, std::vector<std::string>{"產生報表失敗! 原因: "}) << dialogs.Texts().size();
}

} // namespace
