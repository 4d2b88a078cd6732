// TfrmBaseOpt: the environment items of the job record that say when the
// job runs and who is told when it is done.
#include "scheduling/BaseOpt.h"

#include "controls/BtChkBox.h"
#include "controls/VkRadioButton.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Text.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/SpeedButton.h"
#include "platform/stdctrls/SpinEdit.h"
#include "services/DateStyles.h"

namespace kqxr {

using namespace vcl;

namespace {

// Environment items.
constexpr int kProgramKind = 9;
constexpr int kGenerationMode = 10;
constexpr int kRunMoment = 11;
constexpr int kRecipients = 12;

// Job queue, real time, at a given moment.
constexpr int kModeQueue = 0;
constexpr int kModeRealTime = 1;
constexpr int kModeGivenTime = 2;

// The hourly cycle runs from the moment of submission.
constexpr int kHourlyCycle = 3;

} // namespace

bool TfrmBaseOpt::GetEnvironment(Variant& Env) {
    bool result = TfrmBaseGene::GetEnvironment(Env);
    // The run-time library is shared with the shell, which sees this too.
    FormatSettings().SetShortDateFormat("YYYY/MM/DD");
    const bool periodic = btnPeriod->Down();
    Env[kProgramKind] = periodic ? LowerCase(FProgramKind) : UpperCase(FProgramKind);
    Env[kRunMoment] = Variant::FromDate(Now());
    if (rdoQueue->Checked()) {
        Env[kGenerationMode] = kModeQueue;
    } else if (rdoRealTime->Checked()) {
        Env[kGenerationMode] = kModeRealTime;
    } else {
        Env[kGenerationMode] = kModeGivenTime;
        try {
            TDateTime runDate = 0;
            if (periodic) {
                runDate = PeriodicRunDate();
            } else {
                runDate = ParseDateByStyle(edDate->Text(), DateStyle(), DateSeparator());
                if (runDate == 0)
                    throw EConvertError("'" + edDate->Text() + "' is not a valid date");
            }
            bool hourly = periodic && VarIsArray(FCycleInfo) && FCycleInfo[0].AsInteger() == kHourlyCycle;
            if (!hourly) {
                TDateTime time = EncodeTime(StrToInt(Trim(edHour->Text())), StrToInt(Trim(edMin->Text())),
                                            StrToInt(Trim(edSec->Text())), 0);
                Env[kRunMoment] = Variant::FromDate(ComposeDateTime(runDate, time));
            }
        } catch (const std::exception&) {
            Env[kGenerationMode] = kModeQueue;
            ShowMsg("E;000005;" + GetMessageText("I", "000009") + GetMessageText("I", "000010"));
            result = false;
        }
    }
    Env[kRecipients] = NoticeItem();
    return result;
}

} // namespace kqxr
