/*
 * Checks the JSON helpers around replies, lists and comparison. Replies come from a local test
 * server that echoes the request body, so each test chooses the exact bytes that are parsed. The
 * list parser has its own format, in which plain values are quoted, and its reader scans for
 * quotes and braces. The comparer walks two documents and returns one line for each difference.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "core/json/json_comparer.h"
#include "core/json/json_utility_custom.h"
#include "core/json/list_json_parser.h"
#include "engine/net/http.h"
#include "engine/reflect/describe.h"
#include "support/engine/expect_log.h"
#include "support/engine/test_engine.h"
#include "support/engine/test_server.h"

namespace tsr {
namespace {

using testing::ElementsAre;

struct Score {
    int points = 0;

    bool operator==(const Score&) const = default;
};

TSR_TYPE(Score) {
    // The member is called "p" in JSON, so the texts below use that name.
    TSR_FIELD(points).Key("p");
}

TEST(JsonUtilityCustom, ReadsAReplyWhateverItsStatusAndLogsWhatDoesNotFit) {
    TestEngine engine;
    TestServer server;
    server.Post("/echo", [](const httplib::Request& request, httplib::Response& reply) {
        // Every reply carries an error status, which shows that the body is read regardless of it.
        reply.status = 500;
        reply.set_content(request.body, "application/json");
    });
    server.Start();
    const auto read = [&](std::string_view body) {
        HttpExchange exchange("POST", server.Url("/echo"));
        exchange.SetBody(AsBytes(body), "application/json");
        exchange.Send();
        // The body can be read only once the exchange has finished.
        exchange.Wait();
        return JsonUtilityCustom::DeserializeResponseAs<std::optional<Score>>(exchange);
    };
    // The three bytes before the brace are a UTF-8 byte order mark, which the parser must skip.
    EXPECT_EQ(read("\xEF\xBB\xBF{\"p\":4}"), Score{4});
    EXPECT_EQ(read("null"), std::nullopt);

    ExpectError specific("Failed to convert Json with a JSON specific exception: ");
    for (const char* body : {"<html>", "{\"p\":", "{\"p\":[]}", ""}) {
        EXPECT_THROW(read(body), JsonError) << body;
    }
    // Each bad body, the empty one included, is logged once and then thrown on.
    EXPECT_EQ(specific.Count(), 4);

    ExpectError generic("Failed to convert Json with a Generic exception: ");
    // An exchange that was never sent has no reply to parse. That is a Misuse and not a JSON
    // error, so it is logged under the other message.
    const HttpExchange unsent("GET", server.Url("/"));
    EXPECT_THROW(JsonUtilityCustom::DeserializeResponseAs<Score>(unsent), Misuse);
}

TEST(JsonUtilityCustom, AStreamFailsWithoutALogLine) {
    std::istringstream good("{\"p\":2}"), cut("{\"p\":2");
    EXPECT_EQ(JsonUtilityCustom::DeserializeStreamResponseAs<Score>(&good), Score{2});
    // No stream at all gives a default value, while a stream that ends too early throws.
    EXPECT_EQ(JsonUtilityCustom::DeserializeStreamResponseAs<Score>(nullptr), Score());
    EXPECT_THROW(JsonUtilityCustom::DeserializeStreamResponseAs<Score>(&cut), JsonError);
}

TEST(ListJsonParser, WritesValuesAsTextsAndRecordsAsObjects) {
    EXPECT_EQ(ListJsonParser::ToJson(std::vector<int>{}), "[]");
    EXPECT_EQ(ListJsonParser::ToJson(std::vector{1, 2}), R"(["1","2"])");
    EXPECT_EQ(ListJsonParser::ToJson(std::vector<std::string>{"a\"b"}), R"(["a\"b"])");
    EXPECT_EQ(ListJsonParser::ToJson(std::vector<Score>{{1}, {2}}), R"([{"p":1},{"p":2}])");
    // Brackets, quotes and separators are percent-encoded so that they cannot split the query, and
    // é becomes its two UTF-8 bytes.
    EXPECT_EQ(ListJsonParser::ToQueryValue(std::vector<std::string>{"a&b#é"}), "%5B%22a%26b%23%C3%A9%22%5D");
    EXPECT_THROW(ListJsonParser::ToJson(std::vector<std::shared_ptr<Score>>(1)), Misuse);
}

TEST(ListJsonParser, ScansForQuotedValuesAndBracedRecords) {
    // The bare 2 and the empty text yield nothing. Quoted pieces without a comma between them run
    // together, so "3" and "4" give 34.
    EXPECT_THAT(ListJsonParser::ToList<int>(R"(["1",2,"","3""4"])"), ElementsAre(1, 34));
    // The inner braces must not end the first record early, and the unknown member "x" is ignored.
    EXPECT_THAT(ListJsonParser::ToList<Score>(R"([{"p":1,"x":{}}, {"p":2}])"), ElementsAre(Score{1}, Score{2}));
    EXPECT_THROW(ListJsonParser::ToList<Score>(R"({"p":1})"), JsonError);
    // An argument that already holds a list is used as it is, and one that holds a single number
    // is refused.
    EXPECT_THAT(ListJsonParser::ToList<int>(Arg(std::vector{5, 6})), ElementsAre(5, 6));
    EXPECT_THROW(ListJsonParser::ToList<int>(Arg(5)), Misuse);
}

TEST(JsonComparer, ListsMissingThenExtraThenChanged) {
    const Json expected = Json::Parse(R"({"same":1,"n":1,"b":2,"short":[1,2],"long":[],"kind":"x"})");
    const Json actual = Json::Parse(R"({"c":2,"same":1,"n":5,"short":[1],"long":[0],"kind":null})");
    // Missing and extra names come first, then the shared ones in the order of the expected
    // document. The moved "same" is no difference, and null counts as another type, not as a
    // missing property.
    EXPECT_THAT(JsonComparer::PrintDifferences(expected, actual, "root"),
                ElementsAre("➖ Missing property at root.b", "➕ Extra property at root.c",
                            "~ Value mismatch at root.n: expected '1', got '5'",
                            "➖ Missing item at array index root.short[1]", "➕ Extra item at array index root.long[0]",
                            "❌ Type mismatch at root.kind: expected String, got Null"));
}

}  // namespace
}  // namespace tsr
