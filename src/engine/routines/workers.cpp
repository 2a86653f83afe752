/*
 * Runs queued functions on a few threads and hands their outcomes back in whichever thread calls
 * `Deliver`. `Run` files each work in `undelivered`, which owns it, and in `queue`; a thread takes
 * it from there, stores any error and marks it finished, and `Deliver` later moves it out and
 * completes it. One mutex guards the pool, and the functions handed in run without it. A separate
 * announcement flag wakes a caller that sleeps until something is ready.
 */
#include "engine/routines/workers.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/log.h"

namespace tsr::engine {
namespace {

constexpr size_t kThreadCount = 3;

std::atomic<int> tokensHeld = 0;

struct Work {
    std::function<void()> run;
    Workers::Completion done;
    // Held until `Complete`, so `InFlight::Any` stays true while a result is still to be
    // delivered.
    InFlight token = InFlight::Begin();
    std::exception_ptr error = nullptr;
    bool finished = false;
};

struct Pool {
    std::mutex mutex;
    std::condition_variable workAdded;
    std::condition_variable workFinished;
    std::vector<std::unique_ptr<Work>> undelivered;  // In the order handed in.
    std::deque<Work*> queue;
    std::vector<std::function<void()>> posted;
    std::vector<std::thread> threads;
    size_t unfinished = 0;
    bool stopping = false;
};

Pool& ThePool() {
    static Pool& pool = *new Pool;
    return pool;
}

void ServeQueue() {
    Pool& pool = ThePool();
    std::unique_lock lock(pool.mutex);
    while (true) {
        pool.workAdded.wait(lock, [&] { return pool.stopping || !pool.queue.empty(); });
        // Stopping alone doesn't end a thread: the queue is emptied first.
        if (pool.queue.empty()) {
            return;
        }
        Work& work = *pool.queue.front();
        pool.queue.pop_front();
        lock.unlock();
        try {
            work.run();
        } catch (...) {
            work.error = std::current_exception();
        }
        lock.lock();
        // Set under the lock, which makes `error` visible to `Deliver`. Once the lock is given up
        // the work may be destroyed, so it must not be touched after that.
        work.finished = true;
        --pool.unfinished;
        pool.workFinished.notify_all();
        // Takes the announcement mutex inside the pool mutex; code that took them the other way
        // round could deadlock.
        InFlight::Announce();
    }
}

void Complete(Work& work) {
    // Comes first, so the count is right even if the completion throws.
    work.token.End();
    if (work.done) {
        work.done(work.error);
    } else if (work.error) {
        std::rethrow_exception(work.error);
    }
}

}  // namespace

InFlight InFlight::Begin() {
    InFlight token;
    token.held = true;
    ++tokensHeld;
    return token;
}

bool InFlight::Any() {
    return tokensHeld > 0;
}

namespace {

struct Announcements {
    std::mutex mutex;
    std::condition_variable made;
    bool pending = false;
};

Announcements& TheAnnouncements() {
    static Announcements& announcements = *new Announcements;
    return announcements;
}

}  // namespace

void InFlight::Announce() {
    Announcements& announcements = TheAnnouncements();
    const std::lock_guard lock(announcements.mutex);
    // Stays set until somebody waits, so an earlier announcement isn't missed; several in a row
    // count as one.
    announcements.pending = true;
    announcements.made.notify_all();
}

void InFlight::AwaitAnnouncement(double seconds) {
    Announcements& announcements = TheAnnouncements();
    std::unique_lock lock(announcements.mutex);
    announcements.made.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return announcements.pending; });
    announcements.pending = false;
}

void InFlight::End() {
    if (std::exchange(held, false)) {
        --tokensHeld;
    }
}

void Workers::Run(std::function<void()> work, Completion done) {
    Pool& pool = ThePool();
    const std::lock_guard lock(pool.mutex);
    pool.undelivered.push_back(std::make_unique<Work>(std::move(work), std::move(done)));
    pool.queue.push_back(pool.undelivered.back().get());
    // Threads start as needed: a second work gets a second thread only if the first is unfinished,
    // and a fourth has to queue for the three.
    if (++pool.unfinished > pool.threads.size() && pool.threads.size() < kThreadCount) {
        pool.threads.emplace_back(ServeQueue);
    }
    pool.workAdded.notify_one();
}

void Workers::PostToMain(std::function<void()> function) {
    Pool& pool = ThePool();
    {
        const std::lock_guard lock(pool.mutex);
        pool.posted.push_back(std::move(function));
    }
    InFlight::Announce();
}

void Workers::Deliver() {
    Pool& pool = ThePool();
    std::vector<std::unique_ptr<Work>> finished;
    std::vector<std::function<void()>> posted;
    {
        const std::lock_guard lock(pool.mutex);
        posted.swap(pool.posted);
        for (std::unique_ptr<Work>& work : pool.undelivered) {
            if (work->finished) {
                // If the first of three works still runs, the other two are delivered now and it
                // follows later.
                finished.push_back(std::move(work));
            }
        }
        std::erase(pool.undelivered, nullptr);
    }
    for (const auto& function : posted) {
        Guarded("a posted call", function);
    }
    for (const auto& work : finished) {
        Guarded("background work", [&] { Complete(*work); });
    }
}

bool Workers::WaitIdle(double seconds) {
    Pool& pool = ThePool();
    std::unique_lock lock(pool.mutex);
    return pool.unfinished == 0 || pool.workFinished.wait_for(lock, std::chrono::duration<double>(seconds),
                                                              [&] { return pool.unfinished == 0; });
}

void Workers::Finish() {
    Pool& pool = ThePool();
    // Goes round again because delivered calls may hand in more work or post again.
    while (true) {
        {
            std::unique_lock lock(pool.mutex);
            pool.workFinished.wait(lock, [&] { return pool.unfinished == 0; });
            if (pool.undelivered.empty() && pool.posted.empty()) {
                return;
            }
        }
        Deliver();
    }
}

void Workers::StopThreads() {
    Finish();
    JoinThreads();
}

bool Workers::StopThreadsWhenIdle(double seconds) {
    if (!WaitIdle(seconds)) {
        return false;
    }
    // Finished work may still be undelivered; it stays in the pool for a later `Deliver`.
    JoinThreads();
    return true;
}

void Workers::JoinThreads() {
    Pool& pool = ThePool();
    std::unique_lock lock(pool.mutex);
    std::vector<std::thread> threads = std::exchange(pool.threads, {});
    pool.stopping = true;
    // The threads need the mutex to see `stopping` and return, so joining while holding it would
    // never end.
    lock.unlock();
    pool.workAdded.notify_all();
    for (std::thread& thread : threads) {
        thread.join();
    }
    lock.lock();
    // Lets threads that a later `Run` starts wait for work again.
    pool.stopping = false;
}

}  // namespace tsr::engine
