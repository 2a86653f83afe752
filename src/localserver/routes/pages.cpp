#include <fmt/format.h>

#include "engine/text/strings.h"
#include "localserver/route.h"

// The pages that the game links to, in the player's language: English, or French with "?lang=fr" or a French browser.
namespace tsr::server {
namespace {

std::string HtmlEscaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string LanguageOf(const Call& call) {
    const auto asked = call.request.fields.find("lang");
    const std::string wanted =
        asked != call.request.fields.end() ? asked->second : call.request.headers.Find("Accept-Language").value_or("");
    return ToLowerAscii(wanted).starts_with("fr") ? "fr" : "en";
}

Reply Page(Call& call, const std::string& name) {
    const std::string language = LanguageOf(call);
    const Json& page = call.content.File("pages")[name][language];
    std::string body;
    for (const Json& paragraph : page["paragraphs"].Items()) {
        body += fmt::format("<p>{}</p>\n", HtmlEscaped(paragraph.AsText()));
    }
    const std::string title = HtmlEscaped(page["title"].AsText());
    Reply reply = Reply::Raw(fmt::format(
        "<!DOCTYPE html>\n<html lang=\"{}\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>{}</title>\n"
        "<style>body {{font-family: sans-serif; max-width: 40em; margin: 2em auto; padding: 0 1em; line-height: 1.5;"
        " color: #1d1a3a;}}</style>\n</head>\n<body>\n<h1>{}</h1>\n{}</body>\n</html>\n",
        language, title, title, body));
    reply.contentType = "text/html; charset=utf-8";
    return reply;
}

const Route kPrivacy("GET", "/privacy", [](Call& call) -> Reply { return Page(call, "privacy"); });
const Route kTerms("GET", "/terms", [](Call& call) -> Reply { return Page(call, "terms"); });
const Route kSupport("GET", "/support", [](Call& call) -> Reply { return Page(call, "support"); });

}  // namespace
}  // namespace tsr::server
