#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/ref.h"
#include "engine/net/http.h"
#include "engine/routines/workers.h"

namespace tsr::engine {

struct Wire;

// An exchange between its sending and its completion. Only the HTTP client's own files include this.
//
// The bytes travel on a thread of their own, so that connecting, sending, receiving and decoding take nothing from a
// frame: the main thread hands it a prepared request and takes back the whole reply, and the exchange itself is only
// ever touched on the main thread.
class HttpTransfer : public Trackable {
public:
    HttpTransfer(HttpExchange& exchange, Delegate<void()> onDone);
    HttpTransfer(const HttpTransfer&) = delete;
    ~HttpTransfer();

    // Completes the transfers that have ended.
    static void Poll();
    // Waits at most `seconds` for every transfer handed in to end, then stops the thread that carries them and leaves
    // their completion to the next poll, as ever. A wait for news that has heard nothing yet is not waited for: it is
    // sent again from the start. The next poll or transfer starts the thread again, also in a copy of this process
    // (fork), which carries no thread. False, with the thread running, when one is still on its way.
    static bool StopThreadWhenIdle(double seconds);

    // Stops the transfer. The first outcome counts, and is handed to the exchange on completion.
    void End(HttpResult result, std::string message);
    void Wait();

    // Of the reply's body, as far as the last poll saw it.
    size_t BytesReceived() const;

private:
    void Start();
    curl_slist* RequestHeaders() const;
    void SetRequest(CURL* easy);
    // Takes the reply from the thread once it has come; false while it is on its way.
    bool Collect();
    void Complete();
    bool HasEnded() const { return outcome != HttpResult::InProgress; }

    HttpExchange& exchange;
    Delegate<void()> onDone;
    InFlight inFlight;
    std::shared_ptr<Wire> wire;  // While the thread has it.
    size_t bytesSeen = 0;        // Of the reply's body, at the last poll.
    HttpResult outcome = HttpResult::InProgress;
    std::string error;
};

}  // namespace tsr::engine
