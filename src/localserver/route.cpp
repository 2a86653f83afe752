#include "localserver/route.h"

#include <fmt/format.h>

#include "engine/text/encoding.h"
#include "engine/text/strings.h"

namespace tsr::server {
namespace {

template <class T>
std::vector<T>& Registered() {
    static std::vector<T> all;
    return all;
}

}  // namespace

Reply Reply::Raw(std::string body) {
    Reply reply(nullptr);
    reply.body = std::move(body);
    reply.contentType = "application/octet-stream";
    return reply;
}

Reply Reply::Held() {
    Reply reply(nullptr);
    reply.held = true;
    return reply;
}

Reply Reply::Error(int status, std::string_view message) {
    return {Json::Object({{"success", false}, {"message", message}}), status};
}

std::string Call::Header(std::string_view name) const {
    std::string value = request.headers.Find(name).value_or("");
    if (value.empty()) {
        throw Refusal(kBadRequest, fmt::format("The header {} is missing.", name));
    }
    return value;
}

const std::string& Call::Field(const std::string& name) const {
    if (request.fields.count(name) != 1) {
        throw Refusal(kBadRequest, fmt::format("The field {} must be given once.", name));
    }
    return request.fields.find(name)->second;
}

int Call::Number(std::string_view text, std::string_view what) {
    const std::optional<int> number = ParseInt(text);
    if (!number || *number < 0) {
        throw Refusal(kBadRequest, fmt::format("The {} must be a whole number, 0 or more.", what));
    }
    return *number;
}

Route::Route(std::string_view method, std::string_view pattern, Handler handler)
    : method(method), pattern(Split(pattern, '/')), handler(handler) {
    Registered<const Route*>().push_back(this);
}

Reply Route::Dispatch(Call& call) {
    std::vector<std::string> path = Split(call.request.rawPath.empty() ? call.request.path : call.request.rawPath, '/');
    if (!call.request.rawPath.empty()) {
        for (std::string& segment : path) {
            segment = PercentDecode(segment);
        }
    }
    const Route* best = nullptr;
    bool isKnownPath = false;
    for (const Route* route : Registered<const Route*>()) {
        std::optional<std::vector<std::string>> segments = route->Match(path);
        isKnownPath |= segments.has_value();
        if (segments && route->method == call.request.method && (!best || segments->size() < call.segments.size())) {
            best = route;
            call.segments = std::move(*segments);
        }
    }
    if (!best) {
        throw isKnownPath ? Refusal(kMethodNotAllowed, "The path takes another method.")
                          : Refusal(kNotFound, "There is no such path.");
    }
    return best->handler(call);
}

std::optional<std::vector<std::string>> Route::Match(const std::vector<std::string>& path) const {
    if (path.size() != pattern.size()) {
        return std::nullopt;
    }
    std::vector<std::string> segments;
    for (size_t i = 0; i < path.size(); ++i) {
        if (pattern[i] == "{}" && !path[i].empty()) {
            segments.push_back(path[i]);
        } else if (pattern[i] != path[i]) {
            return std::nullopt;
        }
    }
    return segments;
}

Table::Table(Sql create) {
    Registered<Sql>().push_back(create);
}

void Table::CreateAll(Database& db) {
    Transaction transaction(db);
    for (const Sql create : Registered<Sql>()) {
        db.Execute(create);
    }
    transaction.Commit();
}

}  // namespace tsr::server
