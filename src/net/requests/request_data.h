#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/base/bytes.h"
#include "engine/base/ordered_map.h"

namespace tsr {

namespace engine {
class HttpExchange;
class Json;
}  // namespace engine

// The body of a request.
class IAwsRequestData {
public:
    virtual ~IAwsRequestData() = default;

    // Attaches the body and its content type to an exchange that has not been sent.
    virtual void Write(HttpExchange& exchange) const = 0;
};

// An HTML form. The values are encoded and the keys are not; a GET carries none of it.
class AwsFormData final : public IAwsRequestData {
public:
    using Values = OrderedMap<std::string, std::string>;

    explicit AwsFormData(Values formValues) : formValues(std::move(formValues)) {}

    void Write(HttpExchange& exchange) const override;
    // Holds tokens and passwords as they are: not for the log.
    std::string ToString() const;

    Values formValues;
};

// A compressed save, sent with its MD5 digest.
class AwsZlibData final : public IAwsRequestData {
public:
    explicit AwsZlibData(Bytes data) : data(std::move(data)) {}

    // The first 16 bytes, in upper-case digits.
    static std::string ToHex(ByteView bytes);

    void Write(HttpExchange& exchange) const override;

    Bytes data;
};

// A JSON document, sent whatever the method. A record becomes one through `ToJson`.
class AwsJsonData final : public IAwsRequestData {
public:
    // Null sends no body.
    explicit AwsJsonData(const Json& json);

    void Write(HttpExchange& exchange) const override;
    std::string ToString() const { return jsonData.value_or(""); }

    std::optional<std::string> jsonData;
};

}  // namespace tsr
