#include "framework/DispatchConnection.h"

#include "platform/classes/ClassBuilder.h"

namespace kqxr {

using namespace vcl;

const TClassInfo& TDispatchConnection::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TDispatchConnection>("TDispatchConnection")
        .Property<&TDispatchConnection::Connected, &TDispatchConnection::SetConnected>("Connected")
        .Property<&TDispatchConnection::ServerName, &TDispatchConnection::SetServerName>("ServerName")
        .Build();
    return info;
}

TDispatchConnection::TDispatchConnection(TComponent* owner) : TComponent(owner) {}

TDispatchConnection::~TDispatchConnection() = default;

void TDispatchConnection::SetConnected(bool value) {
    if (value == Connected()) return;
    // A form file only records the design state; the form opens the
    // connection itself during its start-up.
    if (ComponentState().Contains(csLoading)) return;
    if (value) Open();
    else Close();
}

} // namespace kqxr
