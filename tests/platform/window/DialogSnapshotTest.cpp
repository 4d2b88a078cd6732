// Message dialogs drawn as the platform draws them: the sign of the type,
// the text wrapped to the dialog's width (the dialog sized from it), the
// buttons. One reference picture per kind, in data/dialog-*.png.
//
// Remake after a deliberate change:
//   KQXR_UPDATE_SNAPSHOTS=1 build/test_platform_window --gtest_filter='DialogSnapshot.*'
#include "WindowTestSupport.h"

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/MessageForm.h"
#include "platform/ui/MessageText.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMeasure.h"
#include "platform/render/Surface.h"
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

// The dark pixels of the lines drawn one below the other on a blank
// picture, far apart and uncut: what a label that cuts nothing shows.
int InkOfLinesAlone(const TFont& font, const std::vector<std::string>& lines) {
    int width = 0;
    for (const std::string& line : lines) width = std::max(width, TextWidth(font, line));
    const int pitch = 3 * TextHeight(font) + 20;
    render::TPixmap page(width + 40, pitch * static_cast<int>(lines.size()) + 20, clBtnFace);
    render::TSurface surface(page);
    surface.Font = FontDescOf(font);
    surface.TextBackground = clNone;
    for (std::size_t i = 0; i < lines.size(); ++i)
        surface.TextOut(20, 10 + pitch * static_cast<int>(i), lines[i]);
    return InkIn(page, page.Bounds());
}

// Dark pixels of the client picture outside the icon, the text and the buttons.
int InkOutsideTheControls(const render::TPixmap& client, const TForm& dialog) {
    render::TPixmap rest = client;
    for (int i = 0; i < dialog.ControlCount(); ++i) {
        TRect r = dialog.Controls(i)->BoundsRect();
        for (int y = std::max(0, r.Top); y < std::min(r.Bottom, rest.Height()); ++y)
            for (int x = std::max(0, r.Left); x < std::min(r.Right, rest.Width()); ++x)
                rest.SetPixel(x, y, 0xFFFFFFFFu);
    }
    return InkIn(rest, TRect{2, 2, rest.Width() - 2, rest.Height() - 2});
}

// Every text shows whole in the dialog, whatever its script, its length and
// the font the caller sets after building the dialog (the module sets the
// face and character set of its code page then): the label holds the ink
// of every line, no line is cut or overlaps the next, the buttons are below
// it and the dialog stays within the screen.
TEST_F(DialogSnapshot, TheWholeTextShowsAboveTheButtons) {
    const std::string refused = "作业提交失败！服务器回复：Request: PostgreSQL: the database server does not "
                                "answer: connection to server at \"127.0.0.1\", port 42735 failed: "
                                "Connection refused";
    const std::string path = "/work/installations/kqxr52/server/Reports/KQXR52_20240331_0001_"
                             "ADMIN_VKRDEMO_receivables_by_customer_department_salesperson.pdf";
    struct Case {
        const char* Name;
        std::string Text;
        const char* Face; // set after the dialog is built; "" keeps the dialog font
        TFontCharset Charset;
    };
    const Case cases[] = {
        {"one Chinese line", "作业已经送出", "SimSun", GB2312_CHARSET},
        {"mixed, wrapped", refused, "SimSun", GB2312_CHARSET},
        {"mixed, dialog font", refused, "", DEFAULT_CHARSET},
        {"mixed, traditional", "報表已生成：" + path + "，請在報表資料夾中查看。", "SimSun",
         CHINESEBIG5_CHARSET},
        {"Latin only", "The report could not be generated because the server closed the "
                       "connection while the job was running; try again later.",
         "", DEFAULT_CHARSET},
        {"a path without blanks", path + path, "SimSun", GB2312_CHARSET},
        {"a URL without blanks", "http://127.0.0.1:8080/VKRWeb/Server/ReportView.aspx?UserID=ADMIN&"
                                 "CompanyID=DEMO&DbName=VKRDEMO&Culture=zh-CHS&ReportID=KQXR52&"
                                 "MainTable=KQXR5220240331000100010001",
         "", DEFAULT_CHARSET},
        {"Chinese only, many lines",
         "结束日期早于起始日期，请重新输入。账款日期的起止必须在同一会计年度之内，"
             "且不得晚于系统日期；客户编号的起止范围不可颠倒，币种必须在币种资料中存在。"
             "结束日期早于起始日期，请重新输入。账款日期的起止必须在同一会计年度之内。",
         "SimSun", GB2312_CHARSET},
        {"line breaks and an empty line", "第一行\n\nsecond line after an empty one\r\n第三行 third",
         "", DEFAULT_CHARSET},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<TForm> dialog(CreateMessageDialog(c.Text, mtError, {mbOK, mbCancel}));
        if (*c.Face != '\0') {
            dialog->Font()->SetName(c.Face);
            dialog->Font()->SetCharset(c.Charset);
        }
        dialog->Show();
        auto* text = dynamic_cast<TMessageText*>(dialog->FindComponent("Message"));
        auto* ok = dynamic_cast<TControl*>(dialog->FindComponent("OK"));
        ASSERT_NE(text, nullptr);
        ASSERT_NE(ok, nullptr);
        render::TPixmap client = RenderClient(*dialog);
        EXPECT_EQ(InkIn(client, text->BoundsRect()), InkOfLinesAlone(*text->Font(), text->Lines()))
            << "the label cuts or overlaps its lines";
        EXPECT_EQ(InkOutsideTheControls(client, *dialog), 0);
        EXPECT_LE(text->Top() + text->Height(), ok->Top());
        EXPECT_LE(ok->Top() + ok->Height(), dialog->ClientHeight());
        EXPECT_LE(dialog->Width(), Screen->WorkAreaRect().Width());
    }
}

// On a screen whose work area is narrow the text takes more lines rather
// than a dialog wider than the work area.
TEST_F(DialogSnapshot, ANarrowWorkAreaGivesMoreLines) {
    const std::string text = "作业提交失败！服务器回复：Request: PostgreSQL: the database server does not "
                             "answer: connection refused";
    std::unique_ptr<TForm> wide(CreateMessageDialog(text, mtError, {mbOK}));
    const TRect whole = Screen->WorkAreaRect();
    Screen->SetWorkArea(TRect::FromBounds(0, 0, 260, 700));
    std::unique_ptr<TForm> narrow(CreateMessageDialog(text, mtError, {mbOK}));
    Screen->SetWorkArea(whole);
    auto lines = [](TForm& dialog) {
        return dynamic_cast<TMessageText&>(*dialog.FindComponent("Message")).Lines().size();
    };
    EXPECT_LE(narrow->Width(), 260);
    EXPECT_GT(lines(*narrow), lines(*wide));
    narrow->Show();
    auto* label = dynamic_cast<TMessageText*>(narrow->FindComponent("Message"));
    EXPECT_EQ(InkIn(RenderClient(*narrow), label->BoundsRect()), InkOfLinesAlone(*label->Font(), label->Lines()));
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
