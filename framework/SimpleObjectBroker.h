// TSimpleObjectBroker: the list of application servers a connection may
// choose from. The condition forms clear the connection's broker and
// address the server directly, so the list is kept but never consulted.
#pragma once

#include "platform/classes/Component.h"

#include <string>
#include <vector>

namespace kqxr {

class TSimpleObjectBroker : public vcl::TComponent {
    VCL_CLASS(TSimpleObjectBroker, vcl::TComponent)

public:
    explicit TSimpleObjectBroker(vcl::TComponent* owner);
    ~TSimpleObjectBroker() override;

    struct TServer {
        std::string ComputerName;
        int Port = 211;
    };
    std::vector<TServer> Servers;
};

} // namespace kqxr
