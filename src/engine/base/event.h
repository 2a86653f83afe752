#pragma once

#include <memory>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/base/log.h"

namespace tsr::engine {

// Handlers that are called in the order in which they were added. A call goes to those that were there when it began
// and whose targets still live, so handlers may come, go, or destroy the event's owner meanwhile. It allocates nothing.
// An exception from one handler is logged, and the next is called.
template <class... Args>
class Event {
public:
    using Handler = Delegate<void(Args...)>;

    // A handler that is added twice is called twice.
    void Add(Handler handler) {
        if (handler) {
            Edit().push_back(std::move(handler));
        }
    }

    // Removes the latest handler equal to this one.
    bool Remove(const Handler& handler) {
        for (int i = Size() - 1; i >= 0; --i) {
            if ((*handlers)[i] == handler) {
                RemoveAt(i);
                return true;
            }
        }
        return false;
    }

    // Removes the earliest handler equal to this one.
    bool RemoveFirst(const Handler& handler) {
        const int index = IndexOf(handler);
        if (index >= 0) {
            RemoveAt(index);
        }
        return index >= 0;
    }

    template <class T>
    void RemoveTarget(T* target) {
        std::erase_if(Edit(), [target](const Handler& handler) { return handler.HasTarget(target); });
    }

    void operator+=(Handler handler) { Add(std::move(handler)); }
    void operator-=(const Handler& handler) { Remove(handler); }
    void Clear() { handlers.reset(); }

    bool Contains(const Handler& handler) const { return IndexOf(handler) >= 0; }

    // The number of handlers that a call would reach.
    int Count() const {
        int count = 0;
        for (int i = 0; i < Size(); ++i) {
            count += (*handlers)[i] ? 1 : 0;
        }
        return count;
    }
    bool IsEmpty() const { return Count() == 0; }

    void operator()(Args... args) const {
        if (const std::shared_ptr<List> snapshot = handlers) {
            for (const Handler& handler : *snapshot) {
                Guarded("an event handler", [&] { handler(args...); });
            }
        }
    }

    // A call that an exception ends: it skips the remaining handlers and reaches the caller.
    void CallUnguarded(Args... args) const {
        if (const std::shared_ptr<List> snapshot = handlers) {
            for (const Handler& handler : *snapshot) {
                handler(args...);
            }
        }
    }

private:
    using List = std::vector<Handler>;

    int Size() const { return handlers ? static_cast<int>(handlers->size()) : 0; }

    int IndexOf(const Handler& handler) const {
        for (int i = 0; i < Size(); ++i) {
            if ((*handlers)[i] == handler) {
                return i;
            }
        }
        return -1;
    }

    void RemoveAt(int index) {
        List& list = Unshare();
        list.erase(list.begin() + index);
    }

    // The list is copied before a change while a call, or a copy of the event, shares it.
    List& Unshare() {
        if (handlers.use_count() != 1) {
            handlers = std::make_shared<List>(handlers ? *handlers : List());
        }
        return *handlers;
    }

    List& Edit() {
        List& list = Unshare();
        std::erase(list, nullptr);
        return list;
    }

    std::shared_ptr<List> handlers;
};

}  // namespace tsr::engine
