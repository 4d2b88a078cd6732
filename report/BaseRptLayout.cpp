// TfrmBaseRpt: the layout of the system page once it is first shown.
#include "report/BaseRpt.h"

#include "controls/BtChkBox.h"
#include "controls/DBLabel.h"
#include "controls/F2Button.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/GroupBox.h"
#include "platform/stdctrls/MaskEdit.h"

namespace kqxr {

using namespace vcl;

namespace {

// Because -1 is the marker, this table cannot place a control at coordinate -1.
constexpr int Keep = -1; // the control keeps this coordinate or size

struct TPlace {
    TControl* Control;
    // Left and Top have no default, so a row has to give both, even if only as Keep. Members left
    // off the end fall back to Keep: {lblToday, 8, 9} moves the label to 8, 9 and leaves its size
    // and tab order alone.
    int Left, Top, Width = Keep, Height = Keep, Tab = Keep;
};

// Dereferences the control without a null test, so the components must be bound before the page is
// laid out.
void Place(const TPlace& p) {
    TControl* c = p.Control;
    c->SetBounds(p.Left == Keep ? c->Left() : p.Left, p.Top == Keep ? c->Top() : p.Top,
                 p.Width == Keep ? c->Width() : p.Width, p.Height == Keep ? c->Height() : p.Height);
    // Only windowed controls have a tab order; for others, such as labels, the cast gives null and
    // the number is ignored.
    if (p.Tab != Keep)
        if (auto* windowed = dynamic_cast<TWinControl*>(c)) windowed->SetTabOrder(p.Tab);
}

} // namespace

// The inherited layout runs first, so the places set here are the ones that last.
void TfrmBaseRpt::InitSystemPage() {
    TfrmBaseOpt::InitSystemPage();
    // These are minimum sizes: a height of 400 grows to 460, while 500 stays as it is.
    if (Height() < 460) SetHeight(460);
    if (Width() < 585) SetWidth(585);
    const TPlace places[] = {
        {lblToday, 8, 9},
        {edPrintDate, 70, 5, 75, Keep, 0},
        {lblDateType, 224, 9},
        {cboDateType, 280, 5, Keep, Keep, 1},
        {grpGenTime, Keep, 31, 225, Keep, 2},
        {grpGenType, 242, 31, 146, 62, 3},
        {chkView, 8, 13},
        {chkHTML, 8, 28},
        {chkDirectPrint, 8, 43},
        {chkNotify, 241, 120, Keep, Keep, 4},
        {btnNotify, 350, 116},
        {grpAlarm, 242, 98, 146, 50}, // the earlier release line's notice
        {chkAlarm, 8, 14},
        {chkVkPager, 8, 30},
        {grpNote, 8, 152, 420, 99, 5},
        {lblNoteID, 22, 16},
        {lblNote1, 10, 39},
        {lblNote2, 10, 59},
        {lblNote3, 10, 79},
        {edNoteID, 53, 12, 65},
        {edNote1, 53, 34, 365},
        {edNote2, 53, 54, 365},
        {edNote3, 53, 74, 365},
        {chkNoteEPPrint, 148, 15, 261},
        {grpSignIn, 8, 256, 420, 99, 6},
        {lblSignInID, 22, 16},
        {lblSignIn1, 9, 38},
        {lblSignIn2, 9, 58},
        {lblSignIn3, 9, 78},
        {edSignInID, 53, 12, 65},
        {edSignIn1, 53, 34, 365},
        {edSignIn2, 53, 54, 365},
        {edSignIn3, 53, 74, 365},
        {chkSignInEPPrint, 148, 16},
    };
    for (const TPlace& p : places) Place(p);
    // The lookup buttons follow their edits to the new places.
    btnPrintDate->SetF2Control(edPrintDate);
    btnNote->SetF2Control(edNoteID);
    btnSignIn->SetF2Control(edSignInID);
}

} // namespace kqxr
