#include "net/requests/request_data.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/crypto/digest.h"
#include "engine/json/json.h"
#include "engine/net/http.h"
#include "engine/text/encoding.h"
#include "engine/text/strings.h"

namespace tsr {
namespace {

constexpr size_t kMd5Size = 16;

bool NeedsNoEscape(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           Contains("!()*-._", std::string_view(&c, 1));
}

void AppendFormValue(std::string& body, std::string_view value) {
    for (const char c : value) {
        if (NeedsNoEscape(c)) {
            body += c;
        } else if (c == ' ') {
            body += '+';
        } else {
            body += fmt::format("%{:02X}", static_cast<uint8_t>(c));
        }
    }
}

}  // namespace

void AwsFormData::Write(HttpExchange& exchange) const {
    if (formValues.empty() || exchange.method == "GET") {
        return;
    }
    std::string body;
    for (const auto& [key, value] : formValues) {
        body += (body.empty() ? "" : "&") + key + "=";
        AppendFormValue(body, value);
    }
    exchange.SetBody(AsBytes(body), "application/x-www-form-urlencoded");
}

std::string AwsFormData::ToString() const {
    std::vector<std::string> pairs;
    for (const auto& [key, value] : formValues) {
        pairs.push_back(key + ":" + value);
    }
    return Join(pairs, ", ");
}

std::string AwsZlibData::ToHex(ByteView bytes) {
    return ToUpperAscii(engine::ToHex(bytes.first(std::min(bytes.size(), kMd5Size))));
}

void AwsZlibData::Write(HttpExchange& exchange) const {
    exchange.SetBody(data, "application/zlib");
    exchange.requestHeaders.Set("X-Halvix-Save-MD5", ToHex(Md5(data)));
}

AwsJsonData::AwsJsonData(const Json& json) {
    if (!json.IsNull()) {
        jsonData = json.Dump();
    }
}

void AwsJsonData::Write(HttpExchange& exchange) const {
    if (jsonData) {
        exchange.SetBody(AsBytes(*jsonData), "application/json");
    }
}

}  // namespace tsr
