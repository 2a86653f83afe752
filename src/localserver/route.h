#pragma once

#include <any>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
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
    // What the route's `Route::BodyReader` made of the body before the route ran, when it has one and it ran; the route
    // may take it.
    std::shared_ptr<std::any> read = {};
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

// A sum of whole numbers as a 32-bit reader takes it: beyond either end, that end.
int Capped(std::int64_t value);
// A whole number of a stored record that a 32-bit reader takes, or `otherwise` for any other value.
int WholeOr(const Json& value, int otherwise);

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
    ByteView sealKey = {};                  // Seals what the player keeps in their save. A secret: never log it.
    bool handsOutKeys = false;              // The save download gives the game the four keys before the seal's.
    std::filesystem::path dataFolder = {};  // The database's; the mail that the server sends lies beside it.
    bool mayHold = false;                   // The route may answer `Reply::Held`.
    int timesHeld = 0;                      // How often the route has answered this call with `Reply::Held`.
};

// Defining one at namespace scope adds the route. In a pattern, "{}" stands for one segment that is not empty.
// Handlers run one at a time, each in a transaction. `refuses` is the status of the route's answer to what its rules
// do not take: most refuse a request as a bad one, a claim of a prize that the server does not hold as not found, and
// the war's rules within a reply of 200. A route whose refusal is a reply of its own (a purchase's "on cooldown", a
// founding's result) gives it as `refusal`, which makes it from the reason.
class Route {
public:
    using Handler = Reply (*)(Call&);
    using Refuser = Reply (*)(std::string_view reason);
    // Reads the body of a request to the route before the route runs, and away from the thread that runs the routes, so
    // that a large body (a save's upload) holds up no other call: what it answers is the request's `read`. It touches
    // no database, and throws nothing: what it finds wrong it answers for the route to refuse, at the place where the
    // route would refuse it.
    using BodyReader = std::any (*)(const Request& request);

    Route(std::string_view method, std::string_view pattern, Handler handler);
    Route(std::string_view method, std::string_view pattern, int refuses, Handler handler);
    Route(std::string_view method, std::string_view pattern, Refuser refusal, Handler handler);
    Route(std::string_view method, std::string_view pattern, BodyReader reader, Handler handler);

    // Hands the call to the route that fits with the fewest "{}".
    static Reply Dispatch(Call& call);
    // The route's refusal of the request, with that reason, as it would answer it: a path that no route takes is not
    // found, as it is when sent.
    static Reply Refuse(const Request& request, std::string_view reason);
    // Whether the request's route reads its body first (`BodyReader`); and that reading, into `request.read`.
    static bool ReadsBody(const Request& request);
    static void ReadBody(Request& request);

private:
    // The segments that stand for the "{}", or none when the path is another.
    std::optional<std::vector<std::string>> Match(const std::vector<std::string>& path) const;
    // The route that fits the request with the fewest "{}", with its segments; none, with whether another method
    // would fit, when there is no such route.
    static const Route* Find(const Request& request, std::vector<std::string>& segments, bool& isKnownPath);

    std::string_view method;
    std::vector<std::string> pattern;
    Handler handler;
    int refuses;
    Refuser refusal = nullptr;
    BodyReader reader = nullptr;
};

// Defining one at namespace scope has its "CREATE TABLE IF NOT EXISTS" run whenever a database is opened, and then its
// rows checked against what it declares: each value of its column's kind (INTEGER, REAL or TEXT), none NULL where the
// column is NOT NULL or the key and no text there empty unless `Rules::mayBeEmpty` lists the column, a whole number
// within what `Rules::whole` says its readers take (32 bits otherwise), JSON text of its shape (and members) where
// `Rules::json` says so, one of the values that `Rules::oneOf` lists, each name of another table's row (REFERENCES, or
// `Rules::names`) found there, and each name of the content
// (`Rules::known`) of something that it holds. A row that names one that is not there
// has it put back by that table's `Rules::restore` or `Rules::restoreInCode` where it can; a damaged row is rebuilt by
// `Rules::rebuild` and `Rules::rebuildInCode`, else its damaged values emptied where the column may be empty or set to
// its DEFAULT, else it is dropped; each table's with a warning.
class Table {
public:
    // `Texts` is a list whose every item is a text.
    enum class Shape { Any, Object, Array, Texts };
    struct JsonColumn {
        const char* column;
        Shape shape;
        // What a sound value meets besides its shape, as SQL over the column: its members of the kinds read.
        const char* members = nullptr;
    };
    // A column that names a row of another table, by its `key`, though it declares no REFERENCES.
    struct Names {
        const char* column;
        const char* table;
        const char* key;
    };
    // A text column whose value is one of a fixed set, as the routes and the game read it: any other is damage.
    struct OneOf {
        const char* column;
        std::vector<const char*> values;
    };
    // A column that names what the server's content holds (an event, a mission of it, a shield that it offers) or what
    // the row's own record names too (a prize's or a gift's guid, a channel's alliance, the offensive of a war's row):
    // `sound` is SQL over the row, true where the name is of one there (it may call the `ContentFunction`s). Any
    // other is damage, as a name of a row that is not there is, and so is an empty text, unless `mayBeEmpty` lists the
    // column: then `sound` judges it too.
    struct Known {
        const char* column;
        const char* sound;
    };
    // A whole-number column, and the values that the code reading it takes: any other is damage, as a value of another
    // kind is. An INTEGER column that declares none takes those of a 32-bit integer.
    struct Whole {
        const char* column;
        std::int64_t least;
        std::int64_t most;
        // What a damaged value that no rebuild mends becomes, where it is one that nothing may pay twice: rather than
        // the column's DEFAULT, or the row dropped.
        std::optional<std::int64_t> inDoubt = {};
        // A damaged value that no rebuild mends becomes the time of the start, in the column's unit.
        bool inDoubtIsNow = false;
        // What a sound value meets besides its range, as SQL over the row (as a claim that another table tells).
        const char* sound = nullptr;
    };
    // A count, a score, a counter, a level or an index: 0 up to the largest 32-bit integer.
    static Whole Count(const char* column);
    // A count that only grows, of what was won or used up: one in doubt stops at the largest.
    static Whole Tally(const char* column);
    // 0 or 1.
    static Whole Flag(const char* column);
    // A flag set once what it marks is paid (a prize claimed, a gift delivered): one in doubt is set.
    static Whole Claim(const char* column);
    // A time of the server's clock, as Unix milliseconds or seconds, from 1970 to the last that a `DateTime` holds.
    static Whole UnixMilliseconds(const char* column);
    static Whole UnixSeconds(const char* column);
    // When something was done or used up that a limit spaces (a win's time, a result's, a request's), in Unix
    // milliseconds: one in doubt is the start's, so that the limit runs again from then rather than not at all.
    static Whole DoneAt(const char* column);
    struct Rules {
        std::vector<JsonColumn> json = {};
        std::vector<Names> names = {};
        std::vector<OneOf> oneOf = {};
        std::vector<Known> known = {};
        std::vector<Whole> whole = {};
        // The text columns, NOT NULL or of the key, that the routes write empty: in every other, an empty text is
        // damage, as NULL is.
        std::vector<const char*> mayBeEmpty = {};
        // Sets the damaged values of the row whose rowid is its "?" from what the server still holds, where it can.
        std::optional<Sql> rebuild = {};
        // The same, for what SQL cannot say: run as a route, with the server's content and clock, after `rebuild`.
        void (*rebuildInCode)(Call& call, const Json& rowid) = nullptr;
        // Puts back, from what the server still holds and where it can, the row whose key is its "?1" and that a row
        // of another table names, so that the rows naming it stay. Run only for a row found naming it.
        std::optional<Sql> restore = {};
        // The same, from what the server's content says, before `restore`: the key as the row naming it holds it.
        void (*restoreInCode)(Call& call, const Json& key) = nullptr;
        // Puts back, from what the server still holds, the rows that it shows were there and are gone (such as an
        // answer that a count of wins holds and no kept answer does); answers how many. Run after each pass of the
        // mending, until nothing more is put back.
        int (*putBack)(Call& call) = nullptr;
        // A mended row of it is the player's loss: their progress, rewards, alliance or accounts.
        bool told = false;
        // The columns, or lists of them, that rows are looked up by besides the key, each an index of the table: the
        // checks of other tables too.
        std::vector<const char*> indexes = {};
    };

    explicit Table(Sql create);
    Table(Sql create, Rules rules);

    // Makes every table, mends their damaged rows and runs the upgrades that the database has not had. True when a
    // mended row was of a table that `told` marks. What fails throws, naming the file. A rebuild proves what a save
    // holds by the seals of `sealKey`.
    static bool PrepareAll(Database& db, ServerContent& content, DateTime now, ByteView sealKey = {});

    const std::string& Name() const { return name; }
    const Rules& Declared() const { return rules; }

private:
    Sql create;
    std::string name;
    Rules rules;
};

// Defining one at namespace scope gives the checks and rebuilds of the tables, while a start mends them, an SQL
// function `name` of `arguments` values that answers from the server's content and clock.
struct ContentFunction {
    ContentFunction(const char* name, int arguments, Json (*answer)(const Call& call, const std::vector<Json>& values));

    const char* name;
    int arguments;
    Json (*answer)(const Call& call, const std::vector<Json>& values);
};

// Defining one at namespace scope gives the checks of a start, which mend the tables, the TEMP table `name` of the rows
// that `select` selects, so that a check that reads them for each row it checks (what the saves' records hold, say)
// reads them once: it is made before the checks, and again before each step of them that follows a change to a row of
// one of the tables `from`, so that a check reads it as the statement would. `indexes` are the columns, or lists of
// them, that the checks look rows up by. Only the checks read it.
struct CheckedView {
    CheckedView(const char* name, Sql select, std::vector<const char*> from, std::vector<const char*> indexes = {});

    const char* name;
    Sql select;
    std::vector<const char*> from;
    std::vector<const char*> indexes;
};

// Defining one at namespace scope runs it at the start of every call, in the call's transaction, before its route: what
// the server keeps of each call whatever it asks (how far its clock has come).
struct EveryCall {
    explicit EveryCall(void (*run)(Call& call));

    void (*run)(Call& call);
};

// Defining one at namespace scope runs its statement once in a database's life (`PRAGMA user_version` keeps the
// highest `version` run), after the tables are made and mended, in the order of the versions.
struct Upgrade {
    Upgrade(int version, Sql sql);

    int version;
    Sql sql;
};

}  // namespace tsr::server
