// A server library for the runner's tests. Its controller keeps the last
// request (TestLastRequest) and counts the living controllers; the report
// key chooses a failure ("raise": vcl::Exception, "raise-std":
// std::runtime_error), and the message is "done <job>" or empty for an
// empty job number.
#include "interfaces/ServerModuleController.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Unicode.h"

#include <stdexcept>

namespace {

vcl::Variant LastRequest;
int LiveControllers = 0;
int Requests = 0;

class TTestController : public kqxr::TSvrController {
public:
    TTestController() { ++LiveControllers; }
    ~TTestController() override { --LiveControllers; }
    void GetLastMessage(vcl::WideString& Msg) override { Msg = vcl::Utf8ToWide(FMessage); }
    void ExecuteRequest(const vcl::Variant& Request) override {
        ++Requests;
        LastRequest = Request;
        const std::string job = vcl::VarToStr(Request[kqxr::sriJobNo]);
        FMessage = job.empty() ? std::string() : "done " + job;
        const std::string key = vcl::VarToStr(Request[kqxr::sriReportKey]);
        if (key == "raise") throw vcl::Exception("the report engine failed");
        if (key == "raise-std") throw std::runtime_error("out of report paper");
    }

private:
    std::string FMessage;
};

} // namespace

extern "C" kqxr::TSvrController* GetSvrController() {
    return new TTestController();
}
extern "C" const vcl::Variant* TestLastRequest() {
    return &LastRequest;
}
extern "C" int TestLiveControllers() {
    return LiveControllers;
}
extern "C" int TestRequests() {
    return Requests;
}
