// TDispatchConnection: a component that reaches an application server
// named by ServerName and hands out the server as an automation object
// (AppServer). TSocketConnection adds where the server listens.
#pragma once

#include "platform/classes/Component.h"
#include "platform/variant/Variant.h"

#include <string>

namespace kqxr {

class TDispatchConnection : public vcl::TComponent {
    VCL_CLASS(TDispatchConnection, vcl::TComponent)

public:
    explicit TDispatchConnection(vcl::TComponent* owner);
    ~TDispatchConnection() override;

    virtual const std::string& ServerName() const = 0;
    virtual void SetServerName(const std::string& value) = 0;
    virtual bool Connected() const = 0;
    void SetConnected(bool value);
    virtual void Open() = 0;
    virtual void Close() = 0;
    // The server object: the one handed over with SetAppServer, else the
    // connected remote object, else Unassigned.
    virtual vcl::Variant AppServer() const = 0;
    virtual void SetAppServer(const vcl::Variant& server) = 0;
};

} // namespace kqxr
