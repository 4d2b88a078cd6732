// The synchronous HTTP request object "Msxml2.XMLHTTP.3.0" as the report
// forms use it: open("GET", url, False), then send(). Plain http:// only,
// over a TCP socket within a time limit; an answer of any status counts (status,
// statusText, responseText hold it), a transport failure raises.
#pragma once

#include "platform/variant/DispatchObject.h"

#include <string>

namespace xmlhttp {

// The parts of an http:// address; raises EConvertError for any other.
struct THttpAddress {
    std::string Host;
    std::string Port = "80";
    std::string Target = "/"; // path and query, made safe for the request line
    static THttpAddress Parse(const std::string& URL);
};

class TXmlHttpRequest : public vcl::TDispatchObject {
public:
    static constexpr const char* ProgID = "Msxml2.XMLHTTP.3.0";

    // TimeoutMs bounds the whole of send(): connecting, writing the request
    // and reading the answer to its end.
    explicit TXmlHttpRequest(int TimeoutMs = 10000);

    void Open(const std::string& Method, const std::string& URL, bool Async);
    void Send();

    int Status() const { return FStatus; }
    const std::string& StatusText() const { return FStatusText; }
    const std::string& ResponseText() const { return FBody; }

private:
    int FTimeoutMs;
    bool FOpened = false;
    THttpAddress FAddress;
    int FStatus = 0;
    std::string FStatusText;
    std::string FBody;
};

} // namespace xmlhttp
