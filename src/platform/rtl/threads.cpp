#include "platform/rtl/threads.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <QtGlobal>

#include <chrono>
#include <deque>
#include <map>

namespace {

const std::thread::id g_startThread = std::this_thread::get_id();

struct SyncCall
{
    TThreadMethod method;
    bool waited = false;
    bool done = false;
    std::exception_ptr error;
};

struct SyncQueue
{
    std::mutex mutex;
    std::condition_variable posted;
    std::condition_variable done;
    std::deque<std::shared_ptr<SyncCall>> calls;
    std::function<void(std::exception_ptr)> onQueuedError;
};

SyncQueue &SyncQ()
{
    static SyncQueue q;
    return q;
}

void Post(const std::shared_ptr<SyncCall> &call)
{
    SyncQueue &q = SyncQ();
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        q.calls.push_back(call);
    }
    q.posted.notify_all();
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [] { CheckSynchronize(); }, Qt::QueuedConnection);
}

void ReportQueuedError(std::exception_ptr e)
{
    std::function<void(std::exception_ptr)> handler;
    {
        std::lock_guard<std::mutex> lock(SyncQ().mutex);
        handler = SyncQ().onQueuedError;
    }
    if (handler) {
        handler(e);
        return;
    }
    try {
        std::rethrow_exception(e);
    } catch (const std::exception &ex) {
        qWarning("Exception in a queued call: %s", ex.what());
    } catch (...) {
        qWarning("Exception in a queued call");
    }
}

thread_local TThread *t_current = nullptr;

std::chrono::milliseconds Ms(uint32_t ms)
{
    return std::chrono::milliseconds(ms);
}

} // namespace

bool IsMainThread()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        return QThread::currentThread() == app->thread();
    return std::this_thread::get_id() == g_startThread;
}

bool CheckSynchronize(uint32_t TimeoutMs)
{
    if (!IsMainThread())
        return false;
    SyncQueue &q = SyncQ();
    std::deque<std::shared_ptr<SyncCall>> calls;
    {
        std::unique_lock<std::mutex> lock(q.mutex);
        auto any = [&] { return !q.calls.empty(); };
        if (TimeoutMs == INFINITE)
            q.posted.wait(lock, any);
        else if (TimeoutMs > 0)
            q.posted.wait_for(lock, Ms(TimeoutMs), any);
        calls.swap(q.calls);
    }
    if (calls.empty())
        return false;
    for (const std::shared_ptr<SyncCall> &call : calls) {
        std::exception_ptr error;
        try {
            call->method();
        } catch (...) {
            error = std::current_exception();
        }
        if (call->waited) {
            {
                std::lock_guard<std::mutex> lock(q.mutex);
                call->error = std::move(error);
                call->done = true;
            }
            q.done.notify_all();
        } else if (error) {
            ReportQueuedError(error);
        }
    }
    return true;
}

void SetQueuedExceptionHandler(std::function<void(std::exception_ptr)> Handler)
{
    std::lock_guard<std::mutex> lock(SyncQ().mutex);
    SyncQ().onQueuedError = std::move(Handler);
}

// ---------------------------------------------------------------- TThread

TThread::TThread()
{
    m_suspended = true;
}

TThread::~TThread()
{
    bool running;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        running = m_started && !m_finished;
    }
    if (m_thread.joinable() && m_thread.get_id() == std::this_thread::get_id()) {
        // Deleted from its own Execute: nobody is left to join it.
        m_thread.detach();
        return;
    }
    if (running) {
        Terminate();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_suspended = false;
        }
        m_cv.notify_all();
        bool done = false;
        WaitFinished(INFINITE, done);
    }
    if (m_thread.joinable())
        m_thread.join();
}

void TThread::Start()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_started)
        throw EThread(QStringLiteral("Cannot call Start on a running or terminated thread"));
    m_started = true;
    m_suspended = false;
    // Run() takes the lock first, so the thread cannot end (and, with
    // FreeOnTerminate, delete this object) before m_thread is set.
    m_thread = std::thread(&TThread::Run, this);
}

void TThread::Resume()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_started) {
            m_suspended = false;
            m_cv.notify_all();
            return;
        }
    }
    Start();
}

void TThread::Suspend()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_finished)
        m_suspended = true;
}

bool TThread::Suspended() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_suspended;
}

void TThread::CheckSuspended()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_cv.wait(lock, [&] { return !m_suspended; });
}

void TThread::Terminate()
{
    m_terminated.store(true);
}

bool TThread::Finished() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_finished;
}

bool TThread::Started() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_started;
}

std::exception_ptr TThread::FatalException() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_fatal;
}

std::thread::id TThread::ThreadID() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_thread.get_id();
}

void TThread::Run()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
    }
    t_current = this;
    std::exception_ptr fatal;
    try {
        Execute();
    } catch (...) {
        fatal = std::current_exception();
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_fatal = fatal;
    }
    try {
        DoTerminate();
    } catch (...) {
    }
    bool freeSelf;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_finished = true;
        freeSelf = FreeOnTerminate;
        if (freeSelf)
            m_thread.detach();
    }
    m_cv.notify_all();
    // A main thread waiting in WaitFor looks again at once.
    SyncQ().posted.notify_all();
    t_current = nullptr;
    if (freeSelf)
        delete this;
}

void TThread::DoTerminate()
{
    if (OnTerminate)
        Synchronize([this] { OnTerminate(this); });
}

void TThread::WaitFinished(uint32_t TimeoutMs, bool &Done)
{
    const auto deadline = std::chrono::steady_clock::now() + Ms(TimeoutMs);
    if (IsMainThread()) {
        // Serve the thread's Synchronize calls while waiting for it.
        for (;;) {
            if (Finished()) {
                Done = true;
                return;
            }
            uint32_t slice = 5;
            if (TimeoutMs != INFINITE) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now());
                if (left.count() <= 0) {
                    Done = Finished();
                    return;
                }
                slice = uint32_t(std::min<long long>(slice, left.count()));
            }
            CheckSynchronize(slice);
        }
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    if (TimeoutMs == INFINITE)
        m_cv.wait(lock, [&] { return m_finished; });
    else
        m_cv.wait_until(lock, deadline, [&] { return m_finished; });
    Done = m_finished;
}

bool TThread::WaitFor(uint32_t TimeoutMs)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_started)
            throw EThread(QStringLiteral("Cannot wait for a thread that was never started"));
        if (m_thread.get_id() == std::this_thread::get_id())
            throw EThread(QStringLiteral("A thread cannot wait for itself"));
    }
    bool done = false;
    WaitFinished(TimeoutMs, done);
    if (done) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_thread.joinable())
            m_thread.join();
    }
    return done;
}

int TThread::WaitFor()
{
    WaitFor(INFINITE);
    return ReturnValue();
}

void TThread::Synchronize(const TThreadMethod &Method)
{
    Synchronize(this, Method);
}

void TThread::Synchronize(TThread *Thread, const TThreadMethod &Method)
{
    if (IsMainThread()) {
        Method();
        return;
    }
    auto call = std::make_shared<SyncCall>();
    call->method = Method;
    call->waited = true;
    Post(call);
    std::exception_ptr error;
    {
        SyncQueue &q = SyncQ();
        std::unique_lock<std::mutex> lock(q.mutex);
        q.done.wait(lock, [&] { return call->done; });
        error = std::move(call->error);
    }
    if (Thread && Thread == t_current)
        Thread->CheckSuspended();
    if (error)
        std::rethrow_exception(error);
}

void TThread::Queue(const TThreadMethod &Method)
{
    Queue(this, Method);
}

void TThread::Queue(TThread *Thread, const TThreadMethod &Method)
{
    if (IsMainThread()) {
        Method();
        return;
    }
    auto call = std::make_shared<SyncCall>();
    call->method = Method;
    Post(call);
    if (Thread && Thread == t_current)
        Thread->CheckSuspended();
}

TThread *TThread::CurrentThread()
{
    return t_current;
}

// ---------------------------------------------------------------- TEvent

struct TEvent::State
{
    std::mutex mutex;
    std::condition_variable cv;
    bool manualReset = true;
    bool signaled = false;
};

namespace {

std::mutex g_namedMutex;
std::map<QString, std::weak_ptr<TEvent::State>> &NamedEvents()
{
    static std::map<QString, std::weak_ptr<TEvent::State>> events;
    return events;
}

} // namespace

TEvent::TEvent(bool ManualReset, bool InitialState, const QString &Name) : m_name(Name)
{
    if (!Name.isEmpty()) {
        // Opening an existing name shares its state; the settings given here
        // then do not apply, as with named events of the system.
        std::lock_guard<std::mutex> lock(g_namedMutex);
        auto &events = NamedEvents();
        auto it = events.find(Name);
        if (it != events.end())
            m_state = it->second.lock();
        if (!m_state) {
            m_state = std::make_shared<State>();
            m_state->manualReset = ManualReset;
            m_state->signaled = InitialState;
            events[Name] = m_state;
        }
        return;
    }
    m_state = std::make_shared<State>();
    m_state->manualReset = ManualReset;
    m_state->signaled = InitialState;
}

TEvent::~TEvent()
{
    if (m_name.isEmpty())
        return;
    std::lock_guard<std::mutex> lock(g_namedMutex);
    auto &events = NamedEvents();
    m_state.reset();
    auto it = events.find(m_name);
    if (it != events.end() && it->second.expired())
        events.erase(it);
}

void TEvent::SetEvent()
{
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->signaled = true;
    }
    if (m_state->manualReset)
        m_state->cv.notify_all();
    else
        m_state->cv.notify_one();
}

void TEvent::ResetEvent()
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->signaled = false;
}

TWaitResult TEvent::WaitFor(uint32_t TimeoutMs)
{
    std::unique_lock<std::mutex> lock(m_state->mutex);
    auto set = [&] { return m_state->signaled; };
    if (TimeoutMs == INFINITE)
        m_state->cv.wait(lock, set);
    else if (!m_state->cv.wait_for(lock, Ms(TimeoutMs), set))
        return wrTimeout;
    if (!m_state->manualReset)
        m_state->signaled = false;
    return wrSignaled;
}

bool TEvent::ManualReset() const
{
    return m_state->manualReset;
}
