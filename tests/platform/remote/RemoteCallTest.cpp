// Member calls across a loopback socket: by-reference arguments, errors,
// refusals, a server that carries on after one connection's bad frame, and a
// client that reconnects once and otherwise fails clearly.
#include "platform/remote/RemoteServer.h"
#include "platform/remote/SocketConnection.h"

#include "platform/remote/FrameIO.h"
#include "platform/remote/Frames.h"
#include "platform/remote/RemoteError.h"
#include "platform/rtl/Exception.h"
#include "platform/variant/DispatchObject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <chrono>
#include <thread>

namespace vcl {
namespace {

// Shared by every object: one connection waits, another releases it.
std::atomic<bool> gWaiting{false}, gReleased{false};

// FCalls and FCaption belong to one object, so their values show whether two calls reached the
// same one. The waiting methods use the globals instead, so that calls on different connections
// can meet.
class TEcho : public TDispatchObject {
public:
    TEcho() : TDispatchObject("Test.Echo") {
        AddMethod("Swap", 2, [](Args& a) {
            std::swap(a[0], a[1]);
            return Variant("swapped");
        });
        // Works on the caller's array in place: with bounds 1 to 3, element 1 becomes "stamped"
        // and the result is 3.
        AddMethod("Stamp", 1, [](Args& a) {
            VarArrayPut(a[0], "stamped", {VarArrayLowBound(a[0], 1)});
            return Variant(VarArrayHighBound(a[0], 1));
        });
        AddMethod("Fail", 0, [](Args&) -> Variant { throw EConvertError("no such number"); });
        // An object cannot be encoded, so this fails after the method has run. shared_from_this
        // needs an object owned by a shared_ptr, as MakeEcho makes it.
        AddMethod("Self", 0, [this](Args&) { return Variant(shared_from_this()); });
        AddMethod("Sleep", 1, [](Args& a) {
            std::this_thread::sleep_for(std::chrono::milliseconds(a[0].AsInteger()));
            return Variant();
        });
        // Polls for at most 500 rounds of 10 ms, about 5 s, so a release that does not come ends
        // in False instead of a hang. gWaiting goes up first to tell the test that the call is
        // running on the server.
        AddMethod("WaitForRelease", 0, [](Args&) {
            gWaiting = true;
            for (int i = 0; i < 500 && !gReleased; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return Variant(gReleased.load());
        });
        AddMethod("Release", 0, [](Args&) {
            gReleased = true;
            return Variant();
        });
        // Counts before returning, so a new object answers 1; the tests read a fall back to 1 as a
        // reconnection.
        AddMethod("Calls", 0, [this](Args&) { return Variant(++FCalls); });
        AddProperty("Caption", [this] { return Variant(FCaption); },
                    [this](const Variant& v) { FCaption = v.AsString(); });
    }
    int FCalls = 0;
    std::string FCaption;
};

std::shared_ptr<IDispatch> MakeEcho(const std::string& name) {
    return name == "Test.Echo" ? std::make_shared<TEcho>() : nullptr;
}

// A running server and a client set up for it but not yet opened, so that a test can change either
// first. Server is declared before Client and therefore outlives it on destruction.
struct TLoopback {
    TRemoteServer Server{MakeEcho};
    TSocketConnection Client;
    TLoopback() {
        // Short enough that a stalled frame is dropped well within the 3000 ms that ClosedByServer
        // waits.
        Server.SetFrameTimeout(500);
        Server.Start("127.0.0.1", 0);
        Client.SetAddress("127.0.0.1");
        // Port 0 let the system pick a free port, so the real number is known only after Start.
        // The client keeps this copy and goes on aiming at it when the server stops.
        Client.SetPort(Server.Port());
        Client.SetServerName("Test.Echo");
        Client.SetConnectTimeout(2000);
        Client.SetCallTimeout(5000);
    }
};

// Hands back a copy of the exception for the caller to inspect. Another exception type passes
// through and fails the test; no exception records a failure and returns an empty one, so the
// caller's checks still run.
EOleException CatchOle(const std::function<void()>& action) {
    try {
        action();
    } catch (const EOleException& e) {
        return e;
    }
    ADD_FAILURE() << "no EOleException";
    return EOleException("", "");
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(RemoteCall, ArgumentsComeBackByReference) {
    TLoopback t;
    t.Client.Open();
    ASSERT_TRUE(t.Client.Connected());
    const Variant server = t.Client.AppServer();
    Variant a = "left", b = VarArrayOf({1, 2});
    EXPECT_EQ(server.CallRef("Swap", a, b).AsString(), "swapped");
    EXPECT_TRUE(a.IsArray());
    EXPECT_EQ(b.AsString(), "left");

    Variant record = VarArrayCreate({1, 3});
    EXPECT_EQ(server.CallRef("Stamp", record).AsInteger(), 3);
    EXPECT_EQ(record[1].AsString(), "stamped");

    server.Set("Caption", Variant(u"标题"));
    EXPECT_EQ(server.Get("Caption").AsString(), "标题");
}

TEST(RemoteCall, FailuresArriveAsOleExceptions) {
    TLoopback t;
    t.Client.Open();
    const Variant server = t.Client.AppServer();
    // The rows fail at different stages: in the method, the member lookup, the argument check
    // (Swap wants 2 and gets 1), the encoding of the result and the encoding of an argument.
    // Member must name the call wherever it failed.
    const struct {
        const char* Name;
        std::function<void()> Action;
        const char* Member;
        const char* Part;
    } cases[] = {
        {"callee raises", [&] { server.Call("Fail"); }, "Fail", "no such number"},
        {"unknown member", [&] { server.Call("Nope"); }, "Nope", "Unknown name"},
        {"too few arguments", [&] { server.Call("Swap", 1); }, "Swap", "needs at least 2"},
        {"object in the result", [&] { server.Call("Self"); }, "Self",
         "cannot be sent over the remote connection (the result)"},
        {"object as an argument", [&] { server.Call("Swap", server, 1); }, "Swap", "argument 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const EOleException e = CatchOle(c.Action);
        EXPECT_EQ(e.Member, c.Member);
        EXPECT_TRUE(Contains(e.Message(), c.Part)) << e.Message();
    }
    EXPECT_EQ(server.Call("Calls").AsInteger(), 1); // the same connection is still good
}

TEST(RemoteCall, OpenFailsClearly) {
    TLoopback t;
    t.Client.SetServerName("Test.Other");
    // The server answers this Open with a refusal, hence an EOleException. The two failures below
    // get no answer and raise ESocketError.
    const EOleException refused = CatchOle([&] { t.Client.Open(); });
    EXPECT_TRUE(Contains(refused.Message(), "does not serve \"Test.Other\"")) << refused.Message();
    EXPECT_FALSE(t.Client.Connected());
    EXPECT_TRUE(t.Client.AppServer().IsEmpty());

    TSocketConnection nowhere;
    EXPECT_THROW(nowhere.Open(), ESocketError); // neither host nor address

    t.Server.Stop();
    t.Client.SetServerName("Test.Echo");
    try {
        t.Client.Open();
        ADD_FAILURE() << "connected to a stopped server";
    } catch (const ESocketError& e) {
        EXPECT_TRUE(Contains(e.Message(), "Cannot connect to 127.0.0.1:")) << e.Message();
    }
}

// A raw connection that has opened Test.Echo.
TSocket OpenRaw(int port) {
    TSocket s = TSocket::Connect("127.0.0.1", port, 2000);
    WriteFrame(s, EncodeOpen("Test.Echo"), TDeadline::After(2000));
    std::string payload;
    // The Opened answer is consumed here, which leaves the next read for what the server does
    // afterwards. The checks are EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    EXPECT_EQ(ReadFrame(s, payload, 1000, TDeadline::After(2000)), TFrameRead::Frame);
    EXPECT_EQ(PeekFrameKind(payload), TFrameKind::Opened);
    return s;
}

// The server ends a connection: the next read sees the end of the stream.
bool ClosedByServer(TSocket& s) {
    std::string payload;
    try {
        // A frame or a timeout gives false. The end may also show up as a reset, for instance when
        // the server closes with bytes still unread, and that counts as closed too.
        return ReadFrame(s, payload, 1000, TDeadline::After(3000)) == TFrameRead::Closed;
    } catch (const ESocketError&) {
        return true; // reset
    }
}

TEST(RemoteCall, ABadFrameClosesOnlyItsConnection) {
    TLoopback t;
    std::atomic<int> logged{0};
    t.Server.SetLog([&](const std::string&) { ++logged; });
    t.Client.Open();
    const Variant server = t.Client.AppServer();
    EXPECT_EQ(server.Call("Calls").AsInteger(), 1);

    // A frame is a little-endian 32-bit length followed by that many bytes. The oversized row
    // announces 2147483647, and the stalled row announces 16 but sends 1, which ends when the 500
    // ms frame limit passes.
    const struct {
        const char* Name;
        std::string Bytes;
    } cases[] = {
        {"garbage payload", std::string("\x03\x00\x00\x00\x09\x09\x09", 7)},
        {"oversized frame", std::string("\xFF\xFF\xFF\x7F", 4)},
        {"stalled frame", std::string("\x10\x00\x00\x00\x01", 5)},
        {"truncated call", // a whole frame whose Call payload stops after 3 bytes
         std::string("\x03\x00\x00\x00", 4) + EncodeCall({"Calls", TInvokeKind::Method, {}}).substr(0, 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TSocket raw = OpenRaw(t.Server.Port());
        raw.SendAll(c.Bytes.data(), c.Bytes.size(), TDeadline::After(1000));
        EXPECT_TRUE(ClosedByServer(raw));
        // &c - cases is the row index, 0 to 3. The count was 1 before the loop, so the rows expect
        // 2, 3, 4 and 5, which needs the good client to keep its object throughout.
        EXPECT_EQ(server.Call("Calls").AsInteger(), 2 + (&c - cases));
    }
    TSocket early = TSocket::Connect("127.0.0.1", t.Server.Port(), 2000);
    // A well-formed Call, refused for its place: the first frame of a connection has to be an
    // Open.
    WriteFrame(early, EncodeCall({"Calls", TInvokeKind::Method, {}}), TDeadline::After(1000));
    EXPECT_TRUE(ClosedByServer(early)); // a call before Open
    EXPECT_GE(logged.load(), 5);
}

TEST(RemoteCall, ALostServerFailsOnceThenTheClientReconnects) {
    TLoopback t;
    t.Client.Open();
    const Variant server = t.Client.AppServer();
    EXPECT_EQ(server.Call("Calls").AsInteger(), 1);
    // Saved before Stop, because the replacement server must listen where the client will look for
    // it.
    const int port = t.Server.Port();

    t.Server.Stop();
    // The call finds the connection gone and tries to connect again. With nothing listening that
    // fails too, and the message reports both causes.
    const EOleException lost = CatchOle([&] { server.Call("Calls"); });
    EXPECT_EQ(lost.ErrorCode, RPC_E_DISCONNECTED);
    EXPECT_EQ(lost.Member, "Calls");
    EXPECT_TRUE(Contains(lost.Message(), "was lost (closed by the server) and could not be made "
                                         "again: Cannot connect to 127.0.0.1:"))
        << lost.Message();

    TRemoteServer again(MakeEcho);
    again.Start("127.0.0.1", port);
    // The same Variant still works: it goes through the connection and is not tied to the object
    // that was lost.
    EXPECT_EQ(server.Call("Calls").AsInteger(), 1); // a new connection, a new object
    EXPECT_TRUE(t.Client.Connected());

    // A deliberate Close is not a loss, so the next call reports it instead of reconnecting,
    // although the second server is still running.
    t.Client.Close();
    const EOleException closed = CatchOle([&] { server.Call("Calls"); });
    EXPECT_TRUE(Contains(closed.Message(), "is closed")) << closed.Message();
}

TEST(RemoteCall, ASlowAnswerTimesOut) {
    TLoopback t;
    t.Client.Open();
    t.Client.SetCallTimeout(100); // takes effect on an open connection
    const Variant server = t.Client.AppServer();
    const EOleException late = CatchOle([&] { server.Call("Sleep", 1000); });
    EXPECT_TRUE(Contains(late.Message(), "did not answer \"Sleep\" within 100 ms")) << late.Message();
    // The timed-out connection is given up, so the late answer to Sleep cannot be taken for the
    // answer to this call.
    EXPECT_EQ(server.Call("Calls").AsInteger(), 1); // reconnected: a fresh object
}

TEST(RemoteCall, ConnectionsAreServedAtTheSameTime) {
    TLoopback t;
    TSocketConnection second;
    second.SetAddress("127.0.0.1");
    second.SetPort(t.Server.Port());
    second.SetServerName("Test.Echo");
    t.Client.Open();
    second.Open();
    Variant released;
    // The first connection blocks inside WaitForRelease on its own thread, leaving the test's
    // thread to release it through the second.
    std::thread waiter([&] { released = t.Client.AppServer().Call("WaitForRelease"); });
    // Waits up to 5 s for the first call to be running; a release before that would prove nothing
    // about two calls at once.
    for (int i = 0; i < 500 && !gWaiting; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    second.AppServer().Call("Release"); // would wait behind the first call if serialized
    waiter.join();
    EXPECT_TRUE(released.AsBoolean());
}

TEST(RemoteCall, AFullServerRefusesAsBusyUntilASlotIsFree) {
    TLoopback t;
    t.Server.SetMaxConnections(2);
    t.Client.Open();
    TSocket silent = TSocket::Connect("127.0.0.1", t.Server.Port(), 2000); // holds the second slot

    // A raw client reads the refusal, then the end of the stream.
    const auto refusedAsBusy = [&](bool sendOpen) {
        TSocket raw = TSocket::Connect("127.0.0.1", t.Server.Port(), 2000);
        // The refusal does not wait for an Open, so both forms must give the same result.
        if (sendOpen) WriteFrame(raw, EncodeOpen("Test.Echo"), TDeadline::After(1000));
        std::string payload;
        if (ReadFrame(raw, payload, 1000, TDeadline::After(3000)) != TFrameRead::Frame) return false;
        const TAnswerFrame refusal = DecodeAnswer(payload);
        return refusal.IsError && refusal.Code == RPC_E_SERVERCALL_RETRYLATER && ClosedByServer(raw);
    };
    EXPECT_TRUE(refusedAsBusy(true));

    TSocketConnection third;
    third.SetAddress("127.0.0.1");
    third.SetPort(t.Server.Port());
    third.SetServerName("Test.Echo");
    const EOleException busy = CatchOle([&] { third.Open(); });
    EXPECT_EQ(busy.ErrorCode, RPC_E_SERVERCALL_RETRYLATER);
    EXPECT_TRUE(Contains(busy.Message(), "busy: 2 connections are open")) << busy.Message();
    EXPECT_EQ(t.Client.AppServer().Call("Calls").AsInteger(), 1); // the served one goes on

    // A flood of refusals is summed up in the log, not a line each.
    std::atomic<int> lines{0};
    t.Server.SetLog([&](const std::string& line) {
        if (Contains(line, "refused as busy")) ++lines;
    });
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(refusedAsBusy(false));
    EXPECT_LT(lines.load(), 20);

    silent.Close(); // its slot is freed once the server has seen the end
    bool opened = false;
    // Up to 200 tries, 10 ms apart, about 2 s. Busy is the one refusal that is retried; another
    // code stops the test at once. The same TSocketConnection can be opened again after a refusal.
    for (int i = 0; i < 200 && !opened; ++i) {
        try {
            third.Open();
            opened = true;
        } catch (const EOleException& e) {
            ASSERT_EQ(e.ErrorCode, RPC_E_SERVERCALL_RETRYLATER) << e.Message();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ASSERT_TRUE(opened);
    EXPECT_EQ(third.AppServer().Call("Calls").AsInteger(), 1);
}

TEST(RemoteCall, SilentConnectionsAreClosed) {
    const struct {
        const char* Name;
        bool Opened; // sends the Open first
    } cases[] = {{"no Open within the first-frame time", false}, {"no call within the idle time", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TLoopback t;
        std::mutex lock;
        std::string lines;
        t.Server.SetLog([&](const std::string& line) {
            std::lock_guard<std::mutex> hold(lock);
            lines += line + "\n";
        });
        // The limit under test is 100 ms and the other 60 s, so the close can be put down to the
        // reason the row names.
        t.Server.SetFirstFrameTimeout(c.Opened ? 60000 : 100);
        t.Server.SetIdleTimeout(c.Opened ? 100 : 60000);
        TSocket s = c.Opened ? OpenRaw(t.Server.Port())
                             : TSocket::Connect("127.0.0.1", t.Server.Port(), 2000);
        EXPECT_TRUE(ClosedByServer(s));
        std::lock_guard<std::mutex> hold(lock);
        EXPECT_TRUE(Contains(lines, c.Opened ? "idle for 100 ms" : "no Open within 100 ms")) << lines;
    }
}

TEST(RemoteCall, AClientWhoseIdleConnectionWasClosedCallsAgain) {
    TLoopback t;
    std::atomic<bool> closed{false};
    t.Server.SetLog([&](const std::string& line) {
        if (Contains(line, "idle for")) closed = true;
    });
    t.Server.SetIdleTimeout(50);
    t.Client.Open();
    const Variant server = t.Client.AppServer();
    EXPECT_EQ(server.Call("Calls").AsInteger(), 1);
    for (int i = 0; i < 300 && !closed; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(closed);
    EXPECT_EQ(server.Call("Calls").AsInteger(), 1); // reconnected before sending: a new object
}

TEST(RemoteCall, ASlowAnswerIsToldToTheWaitHook) {
    const struct {
        const char* Name;
        int Moment;      // ms before Begin
        int CallTimeout; // ms
        const char* Member;
        bool TimesOut;
    } cases[] = {
        {"an answer within the moment", 60000, 5000, "Calls", false},
        {"an answer after the moment", 20, 5000, "WaitForRelease", false},
        // Room for the moment to pass before the limit on a loaded machine.
        {"no answer at all", 20, 1500, "WaitForRelease", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // An earlier test or row can leave both flags true. Without the reset WaitForRelease would
        // return at once, before the 20 ms moment, and the hook would stay silent.
        gWaiting = false;
        gReleased = false;
        TLoopback t;
        TSocketConnection releaser;
        releaser.SetAddress("127.0.0.1");
        releaser.SetPort(t.Server.Port());
        releaser.SetServerName("Test.Echo");
        releaser.Open();
        std::vector<TCallWait> heard;
        t.Client.SetCallTimeout(c.CallTimeout);
        // Begin releases the server, so the second row ends with an answer, while the last row
        // holds the release back until the call has timed out after 1500 ms.
        t.Client.SetWaitHook(
            [&](TCallWait what) {
                heard.push_back(what);
                // The waiting call is released once the hook has heard of it.
                if (what == TCallWait::Begin && !c.TimesOut) releaser.AppServer().Call("Release");
            },
            c.Moment);
        t.Client.Open();
        bool timedOut = false;
        try {
            t.Client.AppServer().Call(c.Member);
        } catch (const EOleException& e) {
            timedOut = Contains(e.Message(), "did not answer");
        }
        // In the last row nobody has released the call yet; without this it would keep polling
        // until its 5 s run out.
        gReleased = true; // the server's thread ends its wait
        EXPECT_EQ(timedOut, c.TimesOut);
        if (c.Moment > 1000) {
            EXPECT_TRUE(heard.empty());
        } else {
            ASSERT_GE(heard.size(), 2u);
            EXPECT_EQ(heard.front(), TCallWait::Begin);
            EXPECT_EQ(heard.back(), TCallWait::End);
            // What lies between Begin and End must be ticks. There may be none: with two entries,
            // i + 1 < 2 is false at once.
            for (std::size_t i = 1; i + 1 < heard.size(); ++i)
                EXPECT_EQ(heard[i], TCallWait::Tick);
        }
    }
}

} // namespace
} // namespace vcl
