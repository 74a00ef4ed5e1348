#pragma once

#include "platform/rtl/classes.h"
#include "platform/rtl/exceptions.h"

#include <QString>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// Threads, events and locks of the platform.
//
// Calls handed to the user-interface (main) thread, by TThread::Synchronize
// and TThread::Queue, wait in one process-wide queue that the main thread
// drains with CheckSynchronize():
//  - when a QCoreApplication exists, every call posted also wakes its event
//    loop, which drains the queue; nothing else is needed;
//  - without one (tests, tools), the main thread calls CheckSynchronize()
//    itself, for example in a loop while it waits;
//  - TThread::WaitFor and the TThread destructor, called on the main thread,
//    drain the queue while they wait, so a thread that synchronizes while it
//    is being waited for does not deadlock.
// The main thread is the thread that started the program (the thread of the
// QCoreApplication when one exists).

LW_EXCEPTION_CLASS(EThread, Exception);

using TThreadMethod = std::function<void()>;

constexpr uint32_t INFINITE = 0xFFFFFFFFu;

enum TWaitResult { wrSignaled, wrTimeout, wrAbandoned, wrError, wrIOCompletion };

enum TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

bool IsMainThread();

// Runs the calls queued for the main thread; waits up to TimeoutMs for the
// first one when none is queued. Returns whether any call ran. Does nothing
// (returns false) on another thread.
bool CheckSynchronize(uint32_t TimeoutMs = 0);

// Where an exception escaping a queued call goes (the call has nobody waiting
// for it). The user interface sets this to its standard error box; by default
// the message is written to the log.
void SetQueuedExceptionHandler(std::function<void(std::exception_ptr)> Handler);

// A thread whose body is the subclass's Execute. It is created suspended and
// runs from Start() (or Resume()). C++ cannot run a subclass's Execute before
// the subclass is constructed, so a thread the design creates running calls
// Start() at the end of its most-derived constructor, or is made with
// StartThread<T>(...).
class TThread : public TObject
{
public:
    TThread();
    // Terminates and waits for a thread that still runs. A subclass whose
    // Execute uses its own members must stop the thread in its own destructor
    // (Terminate(); WaitFor();), because they are gone by the time this runs.
    ~TThread() override;
    LW_CLASSNAME(TThread)

    // Starts a thread created suspended.
    void Start();
    // Starts a thread created suspended, or lets a suspended one go on.
    void Resume();
    // Asks the thread to pause. Cooperative: the thread stops at its next
    // Synchronize, Queue or CheckSuspended call, never in the middle of work.
    void Suspend();
    bool Suspended() const;

    void Terminate();
    bool Terminated() const { return m_terminated.load(); }
    bool Finished() const;
    bool Started() const;

    // Waits for the thread to end and returns ReturnValue. On the main thread
    // the queued calls are served while it waits. Not for a thread with
    // FreeOnTerminate, which may be gone.
    int WaitFor();
    // As WaitFor, for at most TimeoutMs; false when the thread still runs.
    bool WaitFor(uint32_t TimeoutMs);

    int ReturnValue() const { return m_returnValue.load(); }
    void SetReturnValue(int Value) { m_returnValue.store(Value); }

    // The exception that ended Execute, if any.
    std::exception_ptr FatalException() const;

    std::thread::id ThreadID() const;

    TThreadPriority Priority() const { return m_priority; }
    // Kept for the record: raising a thread's priority needs rights the
    // program does not have.
    void SetPriority(TThreadPriority Value) { m_priority = Value; }

    // Deletes the object when Execute has ended (after OnTerminate).
    bool FreeOnTerminate = false;
    // Called on the main thread when Execute has ended.
    TNotifyEvent OnTerminate;

    // Runs Method on the main thread and waits for it; an exception it raises
    // is raised again here. On the main thread it runs at once.
    void Synchronize(const TThreadMethod &Method);
    static void Synchronize(TThread *Thread, const TThreadMethod &Method);
    // Runs Method on the main thread later, without waiting.
    void Queue(const TThreadMethod &Method);
    static void Queue(TThread *Thread, const TThreadMethod &Method);

    static TThread *CurrentThread();

protected:
    virtual void Execute() = 0;
    virtual void DoTerminate();
    // Pauses here while the thread is suspended.
    void CheckSuspended();

private:
    void Run();
    void WaitFinished(uint32_t TimeoutMs, bool &Done);

    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    std::thread m_thread;
    std::atomic<bool> m_terminated{false};
    std::atomic<int> m_returnValue{0};
    bool m_started = false;
    bool m_finished = false;
    bool m_suspended = false;
    std::exception_ptr m_fatal;
    TThreadPriority m_priority = tpNormal;
};

template <class T, class... Args> T *StartThread(Args &&...args)
{
    T *t = new T(std::forward<Args>(args)...);
    t->Start();
    return t;
}

// A waitable event, manual or automatic reset. Events with the same non-empty
// name share one state within the program, as named events do in a session.
class TEvent : public TObject
{
public:
    explicit TEvent(bool ManualReset = true, bool InitialState = false, const QString &Name = QString());
    ~TEvent() override;
    LW_CLASSNAME(TEvent)

    void SetEvent();
    void ResetEvent();
    // wrSignaled when the event was (or became) set within TimeoutMs;
    // an automatic-reset event is then reset again. INFINITE waits for ever.
    TWaitResult WaitFor(uint32_t TimeoutMs = INFINITE);
    bool ManualReset() const;
    QString Name() const { return m_name; }

    struct State;

private:
    std::shared_ptr<State> m_state;
    QString m_name;
};

// An unnamed manual-reset event that starts reset.
class TSimpleEvent : public TEvent
{
public:
    TSimpleEvent() : TEvent(true, false) {}
    LW_CLASSNAME(TSimpleEvent)
};

// A recursive lock: the thread that holds it may enter again.
class TCriticalSection : public TObject
{
public:
    LW_CLASSNAME(TCriticalSection)
    void Enter() { m_mutex.lock(); }
    void Leave() { m_mutex.unlock(); }
    void Acquire() { Enter(); }
    void Release() { Leave(); }
    bool TryEnter() { return m_mutex.try_lock(); }

private:
    std::recursive_mutex m_mutex;
};
