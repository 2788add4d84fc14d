// Worker threads, events and waiting for a thread's end.
#include "platform/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

namespace {
struct Worker {
    CEvent go;
    std::atomic<int> ran{0};
};

UINT WaitForGo(LPVOID p)
{
    auto* w = static_cast<Worker*>(p);
    if (!w->go.Lock(5000)) return 2;
    ++w->ran;
    return 7;
}
}  // namespace

TEST(SysThread, WaitForTheEndOfAThreadWithATimeLimit)
{
    Worker w;
    CWinThread* t = AfxBeginThread(WaitForGo, &w, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(t, nullptr);
    t->m_bAutoDelete = FALSE;
    t->ResumeThread();

    EXPECT_EQ(WaitForSingleObject(t->m_hThread, 30), WAIT_TIMEOUT);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(t->m_hThread, &code));
    EXPECT_EQ(code, STILL_ACTIVE);

    w.go.SetEvent();
    EXPECT_EQ(WaitForSingleObject(t->m_hThread, 5000), WAIT_OBJECT_0);
    // A finished thread stays signalled for every later wait.
    EXPECT_EQ(WaitForSingleObject(t->m_hThread, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeThread(t->m_hThread, &code));
    EXPECT_EQ(code, 7u);
    EXPECT_EQ(w.ran, 1);
    delete t;
}

TEST(SysThread, SelfDeletingThreadLeavesNoDanglingHandle)
{
    CEvent done;
    CWinThread* t = AfxBeginThread(
        [](LPVOID p) -> UINT {
            static_cast<CEvent*>(p)->SetEvent();
            return 0;
        },
        &done, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(t, nullptr);
    HANDLE h = t->m_hThread;  // t itself must not be touched once it runs: it deletes itself
    t->ResumeThread();
    ASSERT_TRUE(done.Lock(5000));
    // Once the object is gone its handle is closed: a wait fails instead of hanging or crashing.
    // The thread may still be finishing (WAIT_TIMEOUT) or just ended (WAIT_OBJECT_0) before it
    // deletes itself, so keep asking until the handle is gone.
    DWORD r = WAIT_OBJECT_0;
    for (int i = 0; i < 1000 && r != WAIT_FAILED; ++i) {
        r = WaitForSingleObject(h, 0);
        if (r != WAIT_FAILED) Sleep(2);
    }
    EXPECT_EQ(r, WAIT_FAILED);
}

TEST(SysThread, AutoAndManualResetEvents)
{
    struct Case {
        BOOL manual;
        DWORD secondWait;
    };
    for (Case c : {Case{FALSE, WAIT_TIMEOUT}, Case{TRUE, WAIT_OBJECT_0}}) {
        HANDLE e = CreateEvent(nullptr, c.manual, FALSE, nullptr);
        EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_TIMEOUT);
        EXPECT_TRUE(SetEvent(e));
        EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_OBJECT_0) << c.manual;
        EXPECT_EQ(WaitForSingleObject(e, 0), c.secondWait) << c.manual;
        EXPECT_TRUE(ResetEvent(e));
        EXPECT_EQ(WaitForSingleObject(e, 10), WAIT_TIMEOUT);
        EXPECT_TRUE(CloseHandle(e));
        EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_FAILED);
        EXPECT_FALSE(SetEvent(e));
    }
}
