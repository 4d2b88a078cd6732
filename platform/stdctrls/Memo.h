// TMemo: an edit of several lines. Lines is a string list view of the text
// (line breaks are CR LF; a final line break adds no line); Text is the
// whole text, lines joined with CR LF. The caret position counts a line
// break as two characters; CaretPos gives it as column and line.
//
// Enter types a line break when WantReturns is on (the memo then takes
// Enter and Escape from the form, as on the platform); Tab types a tab
// when WantTabs is on (otherwise it moves the focus). Up and Down move the
// caret between lines, keeping the column where the line is long enough.
#pragma once

#include "platform/classes/Strings.h"
#include "platform/render/Geometry.h"
#include "platform/stdctrls/CustomEdit.h"

#include <memory>
#include <string>
#include <vector>

namespace vcl {

class TMemo : public TCustomEdit {
    VCL_CLASS(TMemo, TCustomEdit)

public:
    explicit TMemo(TComponent* owner);
    ~TMemo() override;

    TStrings* Lines() const;
    // Copies the lines of another list.
    void SetLines(TStrings* lines);

    bool WantReturns() const { return FWantReturns; }
    void SetWantReturns(bool value) { FWantReturns = value; }
    bool WantTabs() const { return FWantTabs; }
    void SetWantTabs(bool value) { FWantTabs = value; }
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);

    // X: the caret's column, Y: its line (both from 0).
    TPoint CaretPos() const;
    void SetCaretPos(TPoint pos);

    // For the line view.
    std::vector<std::string> TextLines() const;
    void SetTextLines(const std::vector<std::string>& lines);

protected:
    // Draws the control (rendering layer), then its windowless children.
    void WMPaint(TMessage& message) override;
    bool AcceptsChar(char32_t ch) const override;
    void TypeChar(char32_t ch) override;
    void EditKey(Word key, TShiftState shift) override;
    void WMGetDlgCode(TMessage& message) override;

private:
    // The start of each line in the text (positions in characters).
    std::vector<int> LineStarts() const;

    std::unique_ptr<TStrings> FLines;
    bool FWantReturns = true;
    bool FWantTabs = false;
    TScrollStyle FScrollBars = ssNone;
    bool FWordWrap = true;
    TAlignment FAlignment = taLeftJustify;
};

} // namespace vcl
