// Message dialogs drawn as the platform draws them: the sign of the type,
// the text wrapped to the dialog's width (the dialog sized from it), the
// buttons. One reference picture per kind, in data/dialog-*.png.
//
// Remake after a deliberate change:
//   KQXR_UPDATE_SNAPSHOTS=1 build/test_platform_window --gtest_filter='DialogSnapshot.*'
#include "WindowTestSupport.h"

#include "platform/graphics/Font.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/MessageForm.h"
#include "platform/ui/MessageText.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMeasure.h"
#include "platform/window/Snapshot.h"

#include <memory>

using namespace vcl;

namespace {

class DialogSnapshot : public windowtest::PaintTest {};

std::unique_ptr<TForm> Dialog(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) {
    std::unique_ptr<TForm> dialog(CreateMessageDialog(text, type, buttons));
    dialog->Font()->SetName("宋体");
    dialog->Show();
    return dialog;
}

TEST_F(DialogSnapshot, EachKindMatchesItsReference) {
    struct Case {
        const char* Name;
        const char* Text;
        TMsgDlgType Type;
        TMsgDlgButtons Buttons;
    };
    const Case cases[] = {
        {"dialog-error.png", "币种代码\"XYZ\"不存在", mtError, {mbOK}},
        {"dialog-information.png", "作业已经送出", mtInformation, {mbOK}},
        {"dialog-warning.png", "结束日期早于起始日期,请重新输入", mtWarning, {mbOK, mbCancel}},
        {"dialog-confirmation.png", "是否保存当前的条件方案?", mtConfirmation, mbYesNoCancel},
        {"dialog-custom.png", "报表已生成", mtCustom, {mbOK}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<TForm> dialog = Dialog(c.Text, c.Type, c.Buttons);
        windowtest::ExpectMatchesReference(RenderForm(*dialog), c.Name);
    }
}

// Dark pixels inside a control's rectangle of the client picture.
int InkIn(const render::TPixmap& client, const TRect& r) {
    int ink = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) {
            std::uint32_t p = client.Pixel(x, y);
            if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 300) ++ink;
        }
    return ink;
}

TEST_F(DialogSnapshot, TextAndIconAreDrawn) {
    std::unique_ptr<TForm> dialog = Dialog("作业已经送出", mtInformation, {mbOK});
    render::TPixmap client = RenderClient(*dialog);
    for (const char* name : {"Image", "Message"}) {
        auto* control = dynamic_cast<TControl*>(dialog->FindComponent(name));
        ASSERT_NE(control, nullptr) << name;
        EXPECT_GT(InkIn(client, control->BoundsRect()), 20) << name << " draws nothing";
    }
}

TEST_F(DialogSnapshot, LongTextWrapsAndTheDialogGrowsWithIt) {
    std::string sentence = "The report could not be generated because the server closed the connection. ";
    std::unique_ptr<TForm> one = Dialog("short", mtError, {mbOK});
    std::unique_ptr<TForm> many = Dialog(sentence + sentence + sentence, mtError, {mbOK});
    auto* text = dynamic_cast<TMessageText*>(many->FindComponent("Message"));
    ASSERT_NE(text, nullptr);
    EXPECT_GT(text->Lines().size(), 2u);
    // No line is wider than half the screen, and every line fits the control.
    for (const std::string& line : text->Lines()) {
        EXPECT_LE(TextWidth(*many->Font(), line), Screen->Width() / 2) << line;
        EXPECT_LE(TextWidth(*many->Font(), line), text->Width()) << line;
    }
    EXPECT_GT(many->ClientHeight(), one->ClientHeight());
    EXPECT_GT(many->ClientWidth(), one->ClientWidth());
    // The buttons stay below the text.
    auto* ok = dynamic_cast<TControl*>(many->FindComponent("OK"));
    ASSERT_NE(ok, nullptr);
    EXPECT_GE(ok->Top(), text->Top() + text->Height());
    EXPECT_LE(ok->Top() + ok->Height(), many->ClientHeight());
}

TEST(MessageLinesTest, BreaksAtLineBreaksAndWraps) {
    TFont font;
    struct Case {
        const char* Text;
        int Width;
        std::vector<std::string> Lines;
    };
    // Headless rule of the default font: 6 pixels a narrow character, 12 a wide one.
    const Case cases[] = {
        {"one\ntwo", 1000, {"one", "two"}},
        {"one\n\nthree", 1000, {"one", "", "three"}},
        {"aaa bbb ccc", 48, {"aaa bbb", "ccc"}},
        {"作业已经送出", 36, {"作业已", "经送出"}},
    };
    for (const Case& c : cases) EXPECT_EQ(MessageLines(font, c.Text, c.Width), c.Lines) << c.Text;
}

} // namespace
