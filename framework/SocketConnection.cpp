/*
 * Publishes the connection's properties by name and keeps its reference to the object broker from
 * outliving the broker. Address, host, port and timeouts go straight to the FClient member.
 */
#include "framework/SocketConnection.h"

#include "framework/SimpleObjectBroker.h"
#include "platform/classes/ClassBuilder.h"

namespace kqxr {

using namespace vcl;

const TClassInfo& TSocketConnection::StaticClassInfo() {
    using C = TSocketConnection;
    static const TClassInfo info = TClassBuilder<C>("TSocketConnection")
        .Property<&C::Address, &C::SetAddress>("Address")
        .Property<&C::Host, &C::SetHost>("Host")
        .Property<&C::ObjectBroker, &C::SetObjectBroker>("ObjectBroker")
        .Property<&C::Port, &C::SetPort>("Port")
        .Property<&C::SupportCallbacks, &C::SetSupportCallbacks>("SupportCallbacks")
        .Property<&C::ConnectTimeout, &C::SetConnectTimeout>("ConnectTimeout")
        .Property<&C::CallTimeout, &C::SetCallTimeout>("CallTimeout")
        .Build();
    return info;
}

TSocketConnection::TSocketConnection(TComponent* owner) : TDispatchConnection(owner) {
    FClient.SetPort(211);
}

TSocketConnection::~TSocketConnection() = default;

void TSocketConnection::SetObjectBroker(TSimpleObjectBroker* value) {
    if (value == FObjectBroker) return;
    // The free notice moves with the reference: withdrawn from the old broker before the new one
    // is asked. Null on either side skips its half, so null clears the broker.
    if (FObjectBroker != nullptr) RemoveFreeNotification(FObjectBroker);
    FObjectBroker = value;
    if (FObjectBroker != nullptr) FreeNotification(FObjectBroker);
}

void TSocketConnection::Notification(TComponent* component, TOperation operation) {
    // The broker is only referenced; without this reset a later SetObjectBroker would call
    // RemoveFreeNotification with a destroyed component.
    if (operation == opRemove && component == FObjectBroker) FObjectBroker = nullptr;
    TDispatchConnection::Notification(component, operation);
}

} // namespace kqxr
