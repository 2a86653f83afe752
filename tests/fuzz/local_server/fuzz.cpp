// The local server's routes, as its threads run them: each input is one or more requests, written
//
//     METHOD /path?query
//     Header: value
//                                  (an empty line)
//     the body
//
// with a line "%%" before each further request. A malformed request must be refused (any Refusal, a 4xx); whatever
// else a route throws would be a 500, which is a fault. The requests of one input share a transaction that is taken
// back at its end, so that each input starts from the same database.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/encoding.h"
#include "engine/text/strings.h"
#include "fuzz/fuzz_support.h"
#include "localserver/database.h"
#include "localserver/route.h"
#include "localserver/server_content.h"

using namespace tsr::engine;
using namespace tsr::server;

namespace {

// One instance serves every input, so whatever it holds has to be put back after each. The
// database and the content are members, built before the constructor's body, which needs both to
// prepare the tables.
struct World {
    World() : db(tsr::fuzz::PlayerFolder() / "server.db"), content(Folders::ShippedData()) {
        // The same instant as the `now` of every call, so that requests run at the moment the
        // tables were prepared for, whatever the real date.
        Table::PrepareAll(db, content, DateTime::FromUnixSeconds(1'780'000'000));
    }

    Database db;
    ServerContent content;
    const Bytes signInKey = Bytes(32, 7);
    const Bytes deleteAccountSalt = Bytes(10, 9);
};

// Set once at initialisation, before the first input, and used unchecked from then on.
World* world = nullptr;

// Serves the query and a form body alike, and both add to the same fields.
void AddFields(Request& request, std::string_view encoded) {
    for (const std::string& pair : Split(encoded, '&')) {
        if (pair.empty()) {
            continue;
        }
        const size_t equals = pair.find('=');
        // Only the first equals sign divides: "a=b=c" gives "a" the value "b=c". A pair without
        // one is all name, with an empty value.
        std::string name = pair.substr(0, equals), value = equals == std::string::npos ? "" : pair.substr(equals + 1);
        // Plus signs turn into spaces before the decoding, so that an escaped plus survives:
        // "a+b%2Bc" becomes "a b+c".
        std::ranges::replace(name, '+', ' ');
        std::ranges::replace(value, '+', ' ');
        request.fields.emplace(PercentDecode(name), PercentDecode(value));
    }
}

// Refuses nothing itself: a missing part is left empty and goes on to the routes, whose refusals
// are under test.
Request ReadRequest(std::string_view text) {
    Request request;
    const size_t headEnd = text.find("\n\n");
    const std::string_view head = text.substr(0, headEnd);
    request.body = headEnd == std::string_view::npos ? "" : std::string(text.substr(headEnd + 2));
    const std::vector<std::string> lines = Split(head, '\n');
    // Both branches yield a temporary string, which the reference keeps alive to the end of the
    // function.
    const std::string& first = lines.empty() ? std::string() : lines[0];
    const size_t space = first.find(' ');
    request.method = first.substr(0, space);
    const std::string target = space == std::string::npos ? "" : first.substr(space + 1);
    const size_t query = target.find('?');
    request.rawPath = target.substr(0, query);
    // Decoded only after the cut at the question mark, so that an escaped one, %3F, stays in the
    // path.
    request.path = PercentDecode(request.rawPath);
    if (query != std::string::npos) {
        AddFields(request, std::string_view(target).substr(query + 1));
    }
    for (size_t i = 1; i < lines.size(); ++i) {
        const size_t colon = lines[i].find(':');
        if (colon == std::string::npos) {
            continue;
        }
        const std::string name = lines[i].substr(0, colon);
        const std::string value(Trim(std::string_view(lines[i]).substr(colon + 1)));
        // An ill-formed header is dropped here, so no route ever sees one from an input.
        if (HttpHeaders::IsWellFormed(name, value)) {
            request.headers.Set(name, value);
        }
    }
    if (request.headers.Find("Content-Type").value_or("").starts_with("application/x-www-form-urlencoded")) {
        AddFields(request, request.body);
    }
    return request;
}

void Answer(const Request& request) {
    world->db.Execute("SAVEPOINT request");
    Call call{.request = request,
              .segments = {},
              .db = world->db,
              .content = world->content,
              .now = DateTime::FromUnixSeconds(1'780'000'000),
              .developerMode = true,
              .signInKey = world->signInKey,
              .deleteAccountSalt = world->deleteAccountSalt,
              .warToken = "war-token",
              .dataFolder = tsr::fuzz::PlayerFolder(),
              .mayHold = false,
              .timesHeld = 0};
    try {
        Route::Dispatch(call);
        world->db.Execute("RELEASE request");
    } catch (const Refusal&) {
        // Rolling back undoes the request's changes but leaves the savepoint open; the release
        // then removes it, so that the next request starts at the same depth.
        world->db.Execute("ROLLBACK TO request");
        world->db.Execute("RELEASE request");
    } catch (const std::exception& error) {
        fprintf(stderr, "%s %s answered 500: %s\n", request.method.c_str(), request.path.c_str(), error.what());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tsr::fuzz::SetUp();
    world = new World;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = tsr::fuzz::AsText(data, size);
    // Opened before the first savepoint, so that a released request is seen by the next one but is
    // not yet permanent.
    Transaction transaction(world->db);
    // Runs at least once, even for empty input, and ignores whatever follows the eighth request.
    for (size_t count = 0; count < 8; ++count) {
        const size_t next = text.find("\n%%\n");
        Answer(ReadRequest(text.substr(0, next)));
        if (next == std::string_view::npos) {
            break;
        }
        text.remove_prefix(next + 4);
    }
    return 0;
}
