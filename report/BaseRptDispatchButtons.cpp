// TfrmBaseRpt: which run buttons are usable (the application server's
// place, the periodic toggle, the program master, "SYS181") and their
// pictures.
#include "report/BaseRpt.h"

#include "controls/GlyphLibrary.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Text.h"
#include "platform/stdctrls/BitBtn.h"
#include "platform/stdctrls/SpeedButton.h"
#include "services/AlertLog.h"
#include "services/ReleaseLine.h"

namespace kqxr {

using namespace vcl;

namespace {

// Pictures of the glyph library: direct query, design, web report.
constexpr int kQueryGlyph = 108;
constexpr int kDesignGlyph = 109;
constexpr int kWebGlyph = 110;

void LoadButtonGlyph(TBitBtn* button, int number) {
    const TGlyphLibrary& library = GlyphLibrary();
    TBitmap bitmap;
    if (number > library.GetMaxBmpID() || !bitmap.LoadGlyph(library.LoadBmp, number)) return;
    button->SetGlyph(bitmap.Pixmap());
}

} // namespace

void TfrmBaseRpt::PrepareRunButtons() {
    // The form file cannot carry pictures: the buttons take theirs from the
    // glyph library. Without the library they keep their captions only.
    try {
        LoadButtonGlyph(btnQuery, kQueryGlyph);
        LoadButtonGlyph(btnDesign, kDesignGlyph);
        LoadButtonGlyph(btnWebDesign, kWebGlyph);
    } catch (const std::exception&) {
        LogIgnoredFailure("BaseRpt", "PrepareRunButtons: the run buttons' pictures");
    }
    // The periodic toggle keeps its own handler, which runs first.
    const TNotifyEvent periodClick = MakeEvent<&TfrmBaseRpt::PeriodClick>(this);
    if (btnPeriod != nullptr && !(btnPeriod->OnClick == periodClick)) {
        FPeriodOwnClick = btnPeriod->OnClick;
        btnPeriod->OnClick = periodClick;
    }
}

void TfrmBaseRpt::PeriodClick(TObject* Sender) {
    if (FPeriodOwnClick) FPeriodOwnClick(Sender);
    PeriodToggled();
}

void TfrmBaseRpt::EnableRunButtons() {
    btnQuery->SetEnabled(FIsLocalServer);
    btnDesign->SetEnabled(FIsLocalServer);
    ApplyProgramMasterRule();
}

void TfrmBaseRpt::PeriodToggled() {
    if (btnPeriod != nullptr && btnPeriod->Down()) {
        btnQuery->SetEnabled(false);
        btnDesign->SetEnabled(false);
        btnWebDesign->SetEnabled(false);
    } else {
        btnQuery->SetEnabled(FIsLocalServer);
        btnDesign->SetEnabled(FIsLocalServer);
        btnWebDesign->SetEnabled(true);
    }
    ApplyProgramMasterRule();
}

void TfrmBaseRpt::ApplyProgramMasterRule() {
    // On the earlier release line the program master does not withhold it.
    if (!ReleaseLine().ProgramMasterWithholdsQuery) return;
    Variant entry;
    const bool found =
        CheckValue("ADMMB", "11", false, entry, VarArrayOf({Variant(UpperCase(FProgramCode))}));
    if (!found || !VarIsArray(entry)) return;
    const int column = VarArrayLowBound(entry, 1) + 3;
    if (column <= VarArrayHighBound(entry, 1) && VarToStr(entry[column]) == "Y") btnQuery->SetEnabled(false);
}

void TfrmBaseRpt::ShowWebButtonByOption() {
    btnWebDesign->SetVisible(ReleaseLine().WebReport && GetSysOption("SYS181") != "N");
}

} // namespace kqxr
