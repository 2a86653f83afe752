#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/json/json.h"
#include "engine/net/http.h"
#include "engine/time/date_time.h"
#include "localserver/database.h"
#include "localserver/server_content.h"

// What a file of routes is written with. See docs/server.md.
namespace tsr::server {

enum Status {
    kOk = 200,
    kBadRequest = 400,
    kUnauthorized = 401,
    kForbidden = 403,
    kNotFound = 404,
    kMethodNotAllowed = 405,
    kConflict = 409,
    kTooManyRequests = 429,
    kInternalError = 500,
    kServiceUnavailable = 503,
};

// A request as it arrived.
struct Request {
    std::string method;
    std::string path;     // Decoded, without the query.
    std::string rawPath;  // As it came, without the query: a segment's "%2F" is no separator. Empty for "path".
    HttpHeaders headers;
    std::multimap<std::string, std::string> fields;  // Of the query and of a form.
    std::string body;
};

// What a route answers: JSON, unless it says otherwise.
struct Reply {
    Reply(const Json& json, int status = kOk) : status(status), body(json.Dump()) {}
    static Reply Raw(std::string body);
    static Reply Error(int status, std::string_view message);
    // Nothing to say yet: the server runs the route again once another call has changed something, until the call
    // may be held no longer (`Call::mayHold`). What the route changed stands.
    static Reply Held();

    bool held = false;

    int status;
    std::string body;
    // With the charset, the HTTP library leaves it uncompressed, which is far quicker on loopback.
    std::string contentType = "application/json; charset=utf-8";
};

// Thrown by a route to answer with an error. Whatever the route had changed is taken back.
struct Refusal : std::runtime_error {
    Refusal(int status, const std::string& message) : std::runtime_error(message), status(status) {}

    int status;
};

// One request being answered. What is asked for and is missing or malformed throws a Refusal.
class Call {
public:
    // What stood for the route's "{}" of that index.
    const std::string& Segment(size_t index) const { return segments.at(index); }
    std::string Header(std::string_view name) const;
    const std::string& Field(const std::string& name) const;
    // A whole number from 0 to the largest that the client can hold. `what` names it in the refusal.
    static int Number(std::string_view text, std::string_view what);

    const Request& request;
    std::vector<std::string> segments;
    Database& db;
    ServerContent& content;
    DateTime now;
    bool developerMode = false;
    ByteView signInKey = {};                // Checks the games service's id tokens. A secret: never log it.
    ByteView socialSignInKey = {};          // Checks the social network's access tokens. A secret: never log it.
    ByteView deleteAccountSalt = {};        // Shared with the game for its deletion links. A secret: never log it.
    std::string_view warToken = {};         // What the war server's calls carry. A secret: never log it.
    std::filesystem::path dataFolder = {};  // The database's; the mail that the server sends lies beside it.
    bool mayHold = false;                   // The route may answer `Reply::Held`.
    int timesHeld = 0;                      // How often the route has answered this call with `Reply::Held`.
};

// Defining one at namespace scope adds the route. In a pattern, "{}" stands for one segment that is not empty.
// Handlers run one at a time, each in a transaction.
class Route {
public:
    using Handler = Reply (*)(Call&);

    Route(std::string_view method, std::string_view pattern, Handler handler);

    // Hands the call to the route that fits with the fewest "{}".
    static Reply Dispatch(Call& call);

private:
    // The segments that stand for the "{}", or none when the path is another.
    std::optional<std::vector<std::string>> Match(const std::vector<std::string>& path) const;

    std::string_view method;
    std::vector<std::string> pattern;
    Handler handler;
};

// Defining one at namespace scope has its "CREATE ... IF NOT EXISTS" run whenever a database is opened.
struct Table {
    explicit Table(Sql create);

    static void CreateAll(Database& db);
};

}  // namespace tsr::server
