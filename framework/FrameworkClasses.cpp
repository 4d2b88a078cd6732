/*
 * Fills the class registry in a single pass, from the lower layers up: localization and control
 * classes come first, then the connection and data set components, the two form classes and last
 * the form files.
 */
#include "framework/FrameworkClasses.h"

#include "controls/ControlClasses.h"
#include "framework/BaseGene.h"
#include "framework/CallWaitForm.h"
#include "framework/ClientDataSet.h"
#include "framework/DispatchConnection.h"
#include "framework/SimpleObjectBroker.h"
#include "framework/SocketConnection.h"
#include "localization/LocalizationClasses.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/ui/FormCreation.h"

void RegisterFormFiles_kqxr_framework();

namespace kqxr {

void RegisterFrameworkClasses() {
    // The initializer of the static runs on the first call only; if a step throws, done stays
    // uninitialized and the next call starts again.
    static const bool done = [] {
        RegisterLocalizationClasses();
        RegisterControlClasses();
        vcl::RegisterClasses({&TDispatchConnection::StaticClassInfo(),
                              &TSocketConnection::StaticClassInfo(),
                              &TSimpleObjectBroker::StaticClassInfo(),
                              &TwwClientDataSet::StaticClassInfo()});
        vcl::RegisterFormClass<TfrmBaseGene>();
        vcl::RegisterFormClass<TfrmCallWait>();
        RegisterFormFiles_kqxr_framework();
        return true;
    }();
    (void)done;
}

} // namespace kqxr
