#pragma once

#include <curl/curl.h>

#include <string>
#include <string_view>

#include "engine/base/ref.h"
#include "engine/net/http.h"
#include "engine/routines/workers.h"

namespace tsr::engine {

// An exchange between its sending and its completion. Only the HTTP client's own files include this.
class HttpTransfer : public Trackable {
public:
    HttpTransfer(HttpExchange& exchange, Delegate<void()> onDone);
    HttpTransfer(const HttpTransfer&) = delete;
    ~HttpTransfer();

    // Moves every transfer along and completes those that have ended.
    static void Poll();

    // Stops the transfer. The first outcome counts, and is handed to the exchange on completion.
    void End(HttpResult result, std::string message);
    void Wait();

private:
    static void Pump();
    static size_t OnHeader(char* data, size_t, size_t size, void* self);
    static size_t OnData(char* data, size_t, size_t size, void* self);

    void Start();
    void SetRequest();
    void OnFinished(CURLcode code);
    void Complete();
    bool HasEnded() const { return outcome != HttpResult::InProgress; }

    HttpExchange& exchange;
    Delegate<void()> onDone;
    InFlight inFlight;
    CURL* easy = nullptr;
    CURLU* address = nullptr;
    curl_slist* headerLines = nullptr;
    std::string statusLine;
    HttpResult outcome = HttpResult::InProgress;
    std::string error;
};

}  // namespace tsr::engine
