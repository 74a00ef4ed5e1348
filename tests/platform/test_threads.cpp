#include "platform/rtl/threads.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

// Most of these tests serve queued calls with CheckSynchronize(), which works
// with or without an application object; the last one lets the event loop
// serve them.

namespace {

using Clock = std::chrono::steady_clock;

long long MsSince(Clock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
}

// A thread whose body is given as a function of the thread.
class TFnThread : public TThread
{
public:
    explicit TFnThread(std::function<void(TFnThread *)> body) : m_body(std::move(body)) {}
    ~TFnThread() override
    {
        if (Started() && !Finished()) {
            Terminate();
            Resume();
            WaitFor();
        }
    }
    using TThread::CheckSuspended;

protected:
    void Execute() override { m_body(this); }

private:
    std::function<void(TFnThread *)> m_body;
};

// Pumps queued calls until Done() holds or a few seconds pass.
template <class F> bool PumpUntil(F Done)
{
    const auto start = Clock::now();
    while (!Done()) {
        if (MsSince(start) > 5000)
            return false;
        CheckSynchronize(5);
    }
    return true;
}

} // namespace

TEST(Threads, WaitForReturnsValueAndOnTerminateRunsOnMainThread)
{
    const auto mainId = std::this_thread::get_id();
    std::thread::id bodyId, terminateId;
    int loops = 0;
    std::atomic<bool> running{false};
    TFnThread t([&](TFnThread *self) {
        bodyId = std::this_thread::get_id();
        while (!self->Terminated()) {
            ++loops;
            running = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        self->SetReturnValue(42);
    });
    t.OnTerminate = [&](TObject *Sender) {
        EXPECT_EQ(Sender, &t);
        terminateId = std::this_thread::get_id();
    };
    EXPECT_TRUE(t.Suspended());
    EXPECT_THROW(t.WaitFor(), EThread); // never started
    t.Start();
    EXPECT_THROW(t.Start(), EThread);
    // A loaded machine may start the body late: wait for it, not for a time.
    const auto start = Clock::now();
    while (!running && MsSince(start) < 5000)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(t.Finished());
    t.Terminate();
    EXPECT_EQ(t.WaitFor(), 42);
    EXPECT_TRUE(t.Finished());
    EXPECT_GT(loops, 0);
    EXPECT_NE(bodyId, mainId);
    EXPECT_EQ(terminateId, mainId);
    EXPECT_EQ(t.WaitFor(), 42); // waiting again is harmless
}

TEST(Threads, SynchronizeRunsOnMainThreadInOrderAndRaisesBack)
{
    const auto mainId = std::this_thread::get_id();
    std::vector<int> seen; // touched only on the main thread
    bool allOnMain = true;
    bool raisedBack = false;
    TFnThread t([&](TFnThread *self) {
        for (int i = 0; i < 50; ++i)
            self->Synchronize([&, i] {
                allOnMain = allOnMain && std::this_thread::get_id() == mainId;
                seen.push_back(i);
            });
        try {
            self->Synchronize([] { throw EConvertError(QStringLiteral("bad value")); });
        } catch (const EConvertError &e) {
            raisedBack = e.Message == QStringLiteral("bad value");
        }
    });
    t.Start();
    t.WaitFor(); // serves the calls while it waits
    ASSERT_EQ(seen.size(), 50u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(seen[i], i);
    EXPECT_TRUE(allOnMain);
    EXPECT_TRUE(raisedBack);

    // On the main thread Synchronize runs at once.
    bool ran = false;
    TThread::Synchronize(nullptr, [&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST(Threads, QueuedCallsWaitForTheMainThreadAndErrorsGoToTheHandler)
{
    std::vector<int> seen;
    std::atomic<bool> posted{false};
    TFnThread t([&](TFnThread *self) {
        for (int i = 0; i < 3; ++i)
            self->Queue([&seen, i] { seen.push_back(i); });
        self->Queue([] { throw Exception(QStringLiteral("queued failure")); });
        posted = true;
    });
    QString reported;
    SetQueuedExceptionHandler([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const Exception &ex) {
            reported = ex.Message;
        }
    });
    t.Start();
    while (!posted)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(seen.empty()) << "a queued call ran off the main thread";
    EXPECT_TRUE(PumpUntil([&] { return seen.size() == 3 && !reported.isEmpty(); }));
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(reported, QStringLiteral("queued failure"));
    SetQueuedExceptionHandler(nullptr);
    t.WaitFor();
    EXPECT_FALSE(CheckSynchronize());
}

TEST(Threads, ExecuteExceptionEndsThreadAndIsKept)
{
    TFnThread t([](TFnThread *) { throw EListError(QStringLiteral("List index out of bounds (3)")); });
    t.Start();
    t.WaitFor();
    ASSERT_TRUE(t.FatalException());
    EXPECT_THROW(std::rethrow_exception(t.FatalException()), EListError);
}

TEST(Threads, FreeOnTerminateDeletesTheThread)
{
    static std::atomic<int> destroyed{0};
    class TSelfFreeing : public TThread
    {
    public:
        ~TSelfFreeing() override { ++destroyed; }

    protected:
        void Execute() override { Synchronize([] {}); }
    };
    destroyed = 0;
    bool terminated = false;
    auto *t = new TSelfFreeing;
    t->FreeOnTerminate = true;
    t->OnTerminate = [&](TObject *) { terminated = true; };
    t->Start();
    EXPECT_TRUE(PumpUntil([&] { return destroyed.load() == 1; }));
    EXPECT_TRUE(terminated);
}

TEST(Threads, DestructorStopsRunningThreadWhileServingSynchronize)
{
    // The fade thread of a button: it hands a step to the main thread every
    // few milliseconds; destroying it must not deadlock.
    std::atomic<int> steps{0};
    auto t = std::make_unique<TFnThread>([&](TFnThread *self) {
        while (!self->Terminated()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            self->Synchronize([&] { ++steps; });
        }
    });
    t->Start();
    EXPECT_TRUE(PumpUntil([&] { return steps.load() >= 3; }));
    const auto start = Clock::now();
    t.reset();
    EXPECT_LT(MsSince(start), 2000);
}

TEST(Threads, SuspendPausesAtTheNextSynchronizeAndResumeGoesOn)
{
    int fadeStep = 0;
    int ticks = 0;
    TFnThread *self = nullptr;
    TFnThread t([&](TFnThread *th) {
        while (!th->Terminated()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            th->Synchronize([&] {
                ++ticks;
                if (--fadeStep <= 0) {
                    fadeStep = 0;
                    self->Suspend();
                }
            });
        }
    });
    self = &t;
    fadeStep = 8;
    t.Resume(); // starts the thread created suspended
    EXPECT_TRUE(PumpUntil([&] { return t.Suspended(); }));
    EXPECT_EQ(ticks, 8);
    for (int i = 0; i < 10; ++i)
        CheckSynchronize(5);
    EXPECT_EQ(ticks, 8) << "a suspended thread went on";

    fadeStep = 3;
    t.Resume();
    EXPECT_TRUE(PumpUntil([&] { return ticks == 11 && t.Suspended(); }));
}

TEST(Events, ManualAndAutomaticReset)
{
    TEvent manual(true, false);
    EXPECT_EQ(manual.WaitFor(0), wrTimeout);
    manual.SetEvent();
    EXPECT_EQ(manual.WaitFor(0), wrSignaled);
    EXPECT_EQ(manual.WaitFor(0), wrSignaled); // stays set
    manual.ResetEvent();
    EXPECT_EQ(manual.WaitFor(0), wrTimeout);

    TEvent autoReset(false, true);
    EXPECT_EQ(autoReset.WaitFor(0), wrSignaled);
    EXPECT_EQ(autoReset.WaitFor(0), wrTimeout); // the wait reset it

    TSimpleEvent simple;
    EXPECT_TRUE(simple.ManualReset());
    const auto start = Clock::now();
    EXPECT_EQ(simple.WaitFor(30), wrTimeout);
    EXPECT_GE(MsSince(start), 29);
}

TEST(Events, SetWakesWaitersOnOtherThreads)
{
    // Automatic reset: one SetEvent releases exactly one waiter.
    TEvent autoReset(false, false);
    std::atomic<int> woke{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 2; ++i)
        waiters.emplace_back([&] {
            if (autoReset.WaitFor(300) == wrSignaled)
                ++woke;
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    autoReset.SetEvent();
    for (auto &w : waiters)
        w.join();
    EXPECT_EQ(woke.load(), 1);

    // Manual reset: every waiter goes, also one waiting for ever.
    TEvent manual(true, false);
    woke = 0;
    waiters.clear();
    for (int i = 0; i < 3; ++i)
        waiters.emplace_back([&] {
            if (manual.WaitFor(INFINITE) == wrSignaled)
                ++woke;
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    manual.SetEvent();
    for (auto &w : waiters)
        w.join();
    EXPECT_EQ(woke.load(), 3);
}

TEST(Events, NamedEventsShareTheirState)
{
    TEvent first(false, false, QStringLiteral("HandleCed"));
    {
        // Opening the name again shares the state and keeps automatic reset.
        TEvent second(true, true, QStringLiteral("HandleCed"));
        EXPECT_FALSE(second.ManualReset());
        EXPECT_EQ(second.WaitFor(0), wrTimeout);
        first.SetEvent();
        EXPECT_EQ(second.WaitFor(0), wrSignaled);
        EXPECT_EQ(first.WaitFor(0), wrTimeout);
    }
    TEvent other(true, false, QStringLiteral("EVENT_SCAN_DECODE_MBUS"));
    other.SetEvent();
    EXPECT_EQ(first.WaitFor(0), wrTimeout);
}

TEST(CriticalSection, RecursiveAndExclusive)
{
    TCriticalSection cs;
    long long counter = 0;
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w)
        workers.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                cs.Enter();
                cs.Acquire(); // the holder may enter again
                ++counter;
                cs.Release();
                cs.Leave();
            }
        });
    for (auto &w : workers)
        w.join();
    EXPECT_EQ(counter, 80000);
    EXPECT_TRUE(cs.TryEnter());
    cs.Leave();
}

TEST(Threads, EventLoopServesSynchronizeWhenAnApplicationExists)
{
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "test_platform";
        static char *argv[] = {name, nullptr};
        static QCoreApplication *app = new QCoreApplication(argc, argv);
        (void)app;
    }
    const auto mainId = std::this_thread::get_id();
    std::atomic<int> served{0};
    bool onMain = true;
    TFnThread t([&](TFnThread *self) {
        for (int i = 0; i < 5; ++i)
            self->Synchronize([&] {
                onMain = onMain && std::this_thread::get_id() == mainId;
                ++served;
            });
        self->Queue([&] { ++served; });
    });
    t.Start();
    // Only the event loop runs here; nobody calls CheckSynchronize.
    const auto start = Clock::now();
    while (served.load() < 6 && MsSince(start) < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(served.load(), 6);
    EXPECT_TRUE(onMain);
    t.WaitFor();
}
