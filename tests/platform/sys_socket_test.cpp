// Blocking sockets: error codes the programs show, blocking send and receive, cancelling and
// bounding a wait. Loopback addresses 127.0.1.x only.
#include "platform/cstring.h"
#include "platform/msgloop.h"
#include "platform/socket.h"
#include "platform/thread.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <sys/socket.h>

namespace {

// A listener on an ephemeral port of one loopback address, and a connected client/server pair.
struct Pair {
    CSocket listener, client, server;
    UINT port = 0;

    explicit Pair(const char* address, bool connect = true)
    {
        EXPECT_TRUE(listener.Create(0, SOCK_STREAM, ALL_SOCKET_EVENTS, address));
        EXPECT_TRUE(listener.Listen());
        CString a;
        EXPECT_TRUE(listener.GetSockName(a, port));
        EXPECT_EQ(a, address);
        if (connect) {
            EXPECT_TRUE(client.Create());
            EXPECT_TRUE(client.Connect(address, port));
            EXPECT_TRUE(listener.Accept(server));
        }
    }
};

void ResetOnClose(CSocket& s)
{
    linger l{1, 0};
    ::setsockopt(s.m_hSocket, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    s.Close();
}

struct ErrorCase {
    const char* name;
    std::function<int()> act;  // returns the call's result
    int result;
    int code;
};

}  // namespace

TEST(SysSocket, FailuresReportTheWindowsSocketsCodes)
{
    const std::vector<ErrorCase> cases = {
        {"refused: bound but not listening",
         [] {
             CSocket quiet, c;
             quiet.Create(0, SOCK_STREAM, ALL_SOCKET_EVENTS, "127.0.1.2");
             std::string a;
             UINT port = 0;
             quiet.GetSockName(a, port);
             c.Create();
             return c.Connect("127.0.1.2", port);
         },
         FALSE, WSAECONNREFUSED},
        {"connect to a name, not a dotted address",
         [] {
             CSocket c;
             c.Create();
             return c.Connect("localhost", 5000);
         },
         FALSE, WSAEINVAL},
        {"peer closed: receive returns 0",
         [] {
             Pair p("127.0.1.3");
             p.server.Close();
             char b;
             return p.client.Receive(&b, 1);
         },
         0, WSAECONNRESET},
        {"peer reset: receive fails",
         [] {
             Pair p("127.0.1.4");
             ResetOnClose(p.server);
             char b;
             return p.client.Receive(&b, 1);
         },
         SOCKET_ERROR, WSAECONNRESET},
        {"receive before connecting",
         [] {
             CSocket c;
             c.Create();
             char b;
             return c.Receive(&b, 1);
         },
         SOCKET_ERROR, WSAENOTCONN},
        {"receive on a closed socket",
         [] {
             CSocket c;
             c.Create();
             c.Close();
             char b;
             return c.Receive(&b, 1);
         },
         SOCKET_ERROR, WSAENOTSOCK},
        {"send after our own shutdown",
         [] {
             Pair p("127.0.1.5");
             p.client.ShutDown(CAsyncSocket::sends);
             return p.client.Send("x", 1);
         },
         SOCKET_ERROR, WSAESHUTDOWN},
        {"listen port already taken",
         [] {
             Pair p("127.0.1.6", false);
             CSocket other;
             return other.Create(p.port, SOCK_STREAM, ALL_SOCKET_EVENTS, "127.0.1.6");
         },
         FALSE, WSAEADDRINUSE},
    };
    for (const ErrorCase& c : cases) {
        WSASetLastError(0);
        EXPECT_EQ(c.act(), c.result) << c.name;
        EXPECT_EQ(WSAGetLastError(), c.code) << c.name;
    }
}

TEST(SysSocket, SendOnAClosedPeerFailsWithoutKillingTheProcess)
{
    Pair p("127.0.1.7");
    ResetOnClose(p.server);
    const std::string line = "INST:SEL \"KU9:1\"\r\n";
    int result = 0;
    for (int i = 0; i < 100 && result != SOCKET_ERROR; ++i)
        result = p.client.Send(line.data(), static_cast<int>(line.size()));
    EXPECT_EQ(result, SOCKET_ERROR);
    EXPECT_EQ(CSocket::GetLastError(), WSAECONNRESET);
}

TEST(SysSocket, SendDeliversEverythingInOneCallWhileThePeerReads)
{
    Pair p("127.0.1.8");
    std::string data(8 << 20, '\0');
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7 + i / 4096);
    std::string received;
    std::thread reader([&] {
        char buf[65536];
        for (;;) {
            int n = p.server.Receive(buf, sizeof buf);
            if (n <= 0) break;
            received.append(buf, static_cast<size_t>(n));
        }
    });
    EXPECT_EQ(p.client.Send(data.data(), static_cast<int>(data.size())), static_cast<int>(data.size()));
    p.client.Close();
    reader.join();
    EXPECT_TRUE(received == data);
}

TEST(SysSocket, CancelledReceiveFailsWithEintrAndTheSocketStaysUsable)
{
    Pair p("127.0.1.9");
    std::thread canceller([&] {
        while (!p.client.IsBlocking()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        p.client.CancelBlockingCall();
    });
    char b = 0;
    EXPECT_EQ(p.client.Receive(&b, 1), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEINTR);
    canceller.join();

    // A cancel with nothing waiting is dropped; the next call receives normally.
    p.client.CancelBlockingCall();
    ASSERT_EQ(p.server.Send("A\n", 2), 2);
    EXPECT_EQ(p.client.Receive(&b, 1), 1);
    EXPECT_EQ(b, 'A');
}

TEST(SysSocket, BlockingTimeoutBoundsReceiveAndAccept)
{
    Pair p("127.0.1.10");
    p.client.SetBlockingTimeout(40);
    p.listener.SetBlockingTimeout(40);
    char b;
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(p.client.Receive(&b, 1), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAETIMEDOUT);
    CSocket none;
    EXPECT_FALSE(p.listener.Accept(none));
    EXPECT_EQ(WSAGetLastError(), WSAETIMEDOUT);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

    // Data that is there is taken at once, whatever the limit.
    ASSERT_EQ(p.server.Send("Z", 1), 1);
    EXPECT_EQ(p.client.Receive(&b, 1), 1);
}

// A blocking receive lets the system do the waiting; the calls that must not wait still return
// at once afterwards (a link drops stale input with them), and a late byte still ends a wait.
TEST(SysSocket, CallsThatDoNotWaitStillReturnAtOnceAfterABlockingReceive)
{
    Pair p("127.0.13.32");
    ASSERT_EQ(p.server.Send("Q", 1), 1);
    char b = 0;
    ASSERT_EQ(p.client.Receive(&b, 1), 1);

    // Five tries: a try that waited would take a whole receive slice (10 ms) each.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(p.client.CAsyncSocket::Receive(&b, 1), SOCKET_ERROR);
        EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(40));

    std::thread late([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(35));  // a few slices
        p.server.Send("R", 1);
    });
    EXPECT_EQ(p.client.Receive(&b, 1), 1);
    EXPECT_EQ(b, 'R');
    late.join();
}

TEST(SysSocket, AcceptOnAWorkerThreadAndPeerAddresses)
{
    // The shape of a data-connection listener: a worker thread accepts one connection on a
    // fixed port and collects everything until the peer closes. This thread is the UI thread;
    // the worker's wait must not touch its queue or clock.
    ASSERT_TRUE(AfxIsUiThread());
    CSocket listener;
    ASSERT_TRUE(listener.Create(0, SOCK_STREAM, ALL_SOCKET_EVENTS, "127.0.1.11"));
    ASSERT_TRUE(listener.Listen(5));
    CString address;
    UINT port = 0;
    ASSERT_TRUE(listener.GetSockName(address, port));
    std::string listing;
    struct Ctx {
        CSocket* listener;
        std::string* out;
    } ctx{&listener, &listing};
    CWinThread* t = AfxBeginThread(
        [](LPVOID p) -> UINT {
            auto* c = static_cast<Ctx*>(p);
            CSocket data;
            if (!c->listener->Accept(data)) return 1;
            char b;
            while (data.Receive(&b, 1) == 1) c->out->push_back(b);
            return 0;
        },
        &ctx, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    t->m_bAutoDelete = FALSE;
    t->ResumeThread();

    CSocket sender;
    ASSERT_TRUE(sender.Create());
    ASSERT_TRUE(sender.Connect(address, port));
    CString peer;
    UINT peerPort = 0;
    ASSERT_TRUE(sender.GetPeerName(peer, peerPort));
    EXPECT_EQ(peer, "127.0.1.11");
    EXPECT_EQ(peerPort, port);
    ASSERT_EQ(sender.Send("a\r\nb\r\n", 6), 6);
    sender.Close();

    ASSERT_EQ(WaitForSingleObject(t->m_hThread, 5000), WAIT_OBJECT_0);
    DWORD code = 99;
    EXPECT_TRUE(GetExitCodeThread(t->m_hThread, &code));
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(listing, "a\r\nb\r\n");
    delete t;
}

namespace {
// The instrument link's socket: a thread timer bounds one receive; when its WM_TIMER shows up
// while the receive waits, the call is cancelled.
class TimedSocket : public CSocket {
public:
    UINT_PTR SetReceiveTimer(UINT ms) { return m_nTimerID = SetTimer(nullptr, 0, ms, nullptr); }
    void KillReceiveTimer() { KillTimer(nullptr, m_nTimerID); }
    UINT_PTR m_nTimerID = 0;

protected:
    BOOL OnMessagePending() override
    {
        MSG msg;
        if (PeekMessage(&msg, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE) && msg.wParam == m_nTimerID) {
            PeekMessage(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE);
            CancelBlockingCall();
            return FALSE;
        }
        return CSocket::OnMessagePending();
    }
};
}  // namespace

TEST(SysSocket, ReceiveTimerOnTheFakeClockCancelsTheWaitAtOnce)
{
    ASSERT_TRUE(AfxIsUiThread());
    AfxUseFakeClock(true);
    Pair p("127.0.1.12");
    TimedSocket link;
    ASSERT_TRUE(link.Create());
    ASSERT_TRUE(link.Connect("127.0.1.12", p.port));
    CSocket instrument;
    ASSERT_TRUE(p.listener.Accept(instrument));

    // A reply that is there in time is read, and the timer does not fire.
    ASSERT_EQ(instrument.Send("1\n", 2), 2);
    link.SetReceiveTimer(30000);
    char b = 0;
    EXPECT_EQ(link.Receive(&b, 1), 1);
    link.KillReceiveTimer();

    // No reply: 30 s of fake time pass within well under a second of real time.
    const auto realStart = std::chrono::steady_clock::now();
    const std::int64_t fakeStart = AfxClockNowMs();
    link.SetReceiveTimer(30000);
    EXPECT_EQ(link.Receive(&b, 1), 1);  // the rest of the first reply
    EXPECT_EQ(link.Receive(&b, 1), SOCKET_ERROR);
    EXPECT_EQ(CSocket::GetLastError(), WSAEINTR);
    link.KillReceiveTimer();
    EXPECT_GE(AfxClockNowMs() - fakeStart, 30000);
    EXPECT_LT(std::chrono::steady_clock::now() - realStart, std::chrono::seconds(3));

    // The link stays open: a late reply is read by the next receive.
    ASSERT_EQ(instrument.Send("L", 1), 1);
    link.SetReceiveTimer(30000);
    EXPECT_EQ(link.Receive(&b, 1), 1);
    EXPECT_EQ(b, 'L');
    link.KillReceiveTimer();
    AfxUseFakeClock(false);
}
