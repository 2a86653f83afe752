/*
 * Answers the game's content requests: a fixed version, then the catalogue or its hash, then
 * single files, the last two taken from what `Published()` returns.
 */
#include "engine/files/files.h"
#include "localserver/route.h"

namespace tsr::server {
namespace {

// Older than every build's own, so that the game takes the latest catalogue.
constexpr std::string_view kChangelist = "0";

const Route kVersion("GET", "/v3/content_version/",
                     [](Call&) -> Reply { return Json::Object({{"changelist", kChangelist}}); });

const Route kCatalog("GET", "/content/{}", [](Call& call) -> Reply {
    const Publication& published = call.content.Published();
    // Either name gives the same text: "catalog_latest.json" and "catalog_0.json" both return the
    // catalogue, and the ".hash" pair its hash.
    for (const std::string_view version : {std::string_view("latest"), kChangelist}) {
        const std::string stem = "catalog_" + std::string(version);
        if (call.Segment(0) == stem + ".json") {
            return Reply::Raw(published.catalog);
        }
        if (call.Segment(0) == stem + ".hash") {
            return Reply::Raw(published.hash);
        }
    }
    throw Refusal(kNotFound, "There is no such catalogue.");
});

const Route kFile("GET", "/content/files/{}", [](Call& call) -> Reply {
    const auto& files = call.content.Published().files;
    // The requested name is only a key: the path read is the one stored under it, never one built
    // from the request.
    if (const auto found = files.find(call.Segment(0)); found != files.end()) {
        if (const Result<std::string> content = Files::ReadText(found->second)) {
            return Reply::Raw(*content);
        }
    }
    // A listed file that cannot be read ends here too, answered like an unknown name.
    throw Refusal(kNotFound, "There is no such file.");
});

}  // namespace
}  // namespace tsr::server
