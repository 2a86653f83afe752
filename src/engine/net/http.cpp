/*
 * Keeps the state of one request and its reply, and leaves the transfer to `HttpTransfer`, which
 * writes the outcome back as a friend. `Send` creates the transfer, and completion stores the
 * result before destroying it. So a set `transfer` means sent but not completed, and a result
 * other than `InProgress` means done.
 */
#include "engine/net/http.h"

#include <strings.h>

#include <algorithm>

#include "engine/base/checked.h"
#include "engine/net/http_transfer.h"

namespace tsr::engine {
namespace {

auto Named(std::string_view name) {
    return [name](const HttpHeaders::Entry& entry) {
        // The sizes must match first, or `Content` would match the start of `Content-Type`.
        return entry.first.size() == name.size() && strncasecmp(entry.first.data(), name.data(), name.size()) == 0;
    };
}

bool IsToken(std::string_view text) {
    // Bytes above 126 fail whether `char` is signed or not: as signed values they are negative.
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c > ' ' && c < 127 && c != ':'; });
}

}  // namespace

std::string_view ToString(HttpResult result) {
    static constexpr std::string_view kNames[] = {"InProgress", "Success", "ConnectionError", "ProtocolError",
                                                  "DataProcessingError"};
    return At(kNames, static_cast<int>(result));
}

bool HttpHeaders::IsWellFormed(std::string_view name, std::string_view value) {
    return IsToken(name) && std::ranges::none_of(value, [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

void HttpHeaders::Set(std::string_view name, std::string_view value) {
    if (!IsWellFormed(name, value)) {
        ThrowMisuse("the header '" + std::string(name) + "' holds a character that is not allowed");
    }
    if (const auto found = std::ranges::find_if(entries, Named(name)); found != entries.end()) {
        // Only the value changes, so setting `accept` after `Accept` keeps the first spelling.
        found->second = value;
    } else {
        entries.emplace_back(name, value);
    }
}

std::optional<std::string> HttpHeaders::Find(std::string_view name) const {
    const auto found = std::ranges::find_if(entries, Named(name));
    return found == entries.end() ? std::nullopt : std::optional(found->second);
}

HttpExchange::HttpExchange(std::string method, std::string url) : method(std::move(method)), url(std::move(url)) {
    // The parameter of the same name has been moved from, so `this->` is needed to reach the
    // member.
    if (!IsToken(this->method)) {
        ThrowMisuse("'" + this->method + "' is not an HTTP method");
    }
}

// Defined here because destroying the `unique_ptr` needs the complete `HttpTransfer`.
HttpExchange::~HttpExchange() = default;

void HttpExchange::SetBody(ByteView body, std::string_view contentType) {
    requestBody.assign(body.begin(), body.end());
    requestHeaders.Set("Content-Type", contentType);
}

void HttpExchange::Send(Delegate<void()> onDone) {
    if (transfer || IsDone()) {
        ThrowMisuse("an HTTP exchange can be sent only once");
    }
    // A refused URL ends the transfer at once, but the result and the callback still wait for a
    // later poll or `Wait`.
    transfer = std::make_unique<HttpTransfer>(*this, std::move(onDone));
}

Future<> HttpExchange::SendAsync() {
    const Promise<void> done;
    Send([done] { done.SetResult(); });
    return done.GetFuture();
}

void HttpExchange::Abort() {
    if (transfer) {
        // `IsDone` stays false until the completion runs. If the transfer has already ended, its
        // first outcome stands.
        transfer->End(HttpResult::ConnectionError, "Request aborted");
    }
}

size_t HttpExchange::BytesReceived() const {
    return transfer ? transfer->BytesReceived() : replyBody.size();
}

void HttpExchange::Wait() {
    if (transfer) {
        // This destroys the transfer, and the callback may destroy the exchange, so no member may
        // be touched afterwards.
        transfer->Wait();
    }
}

}  // namespace tsr::engine
