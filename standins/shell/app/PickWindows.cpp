/*
 * Switches the lookup service between the shell's pick windows and no choosers at all. The lookup,
 * date and phrase choosers are set or cleared together, so a call leaves no mixture.
 */
#include "standins/shell/app/PickWindows.h"

#include "standins/shell/app/DatePickForm.h"
#include "standins/shell/app/LookupPickForm.h"
#include "standins/shell/app/PhrasePickForm.h"

#include "standins/shell/LookupService.h"

namespace kqxr::shell {

void UsePickWindows(kqxr::TLookupService& lookup, bool on) {
    if (!on) {
        lookup.SetLookupChooser({});
        lookup.SetDateChooser({});
        lookup.SetPhraseChooser({});
        return;
    }
    lookup.SetLookupChooser(&TLookupPickForm::Choose);
    lookup.SetDateChooser(&TDatePickForm::Choose);
    lookup.SetPhraseChooser(&TPhrasePickForm::Choose);
}

} // namespace kqxr::shell
