/*
 * Turns the JSON text of a deep link into an AttributionDeepLink whose parameters keep their JSON
 * types.
 */
#include "services/attribution_service.h"

#include "engine/json/json.h"
#include "engine/reflect/enum.h"

namespace tsr {

TSR_ENUM(AttributionDeepLink::Status, FOUND, NOT_FOUND, ERROR);
TSR_ENUM(AttributionDeepLink::Error, TIMEOUT, NETWORK, HTTP_STATUS_CODE, UNEXPECTED);

namespace {

// A nested object or array falls to the default case and is kept as its JSON text.
Arg ToArg(const Json& value) {
    switch (value.GetKind()) {
        case Json::Kind::Text: return Arg(value.Text());
        case Json::Kind::Bool: return Arg(value.AsBool());
        case Json::Kind::Integer: return Arg(value.AsInt64());
        case Json::Kind::Float: return Arg(value.AsDouble());
        case Json::Kind::Null: return Arg();
        default: return Arg(value.Dump());
    }
}

}  // namespace

AttributionDeepLink AttributionDeepLink::FromJson(std::string_view json) {
    const Json outer = Json::Parse(json);
    if (!outer.IsObject()) {
        throw std::runtime_error("A deep link is no JSON object.");
    }
    const Json* inner = outer.Find("deepLink");
    // A text is parsed a second time: {"deepLink": "{\"a\": 1}"} gives the parameter a = 1.
    // Without such a text, the outer object's own members become the parameters.
    const Json object = inner && inner->IsText() ? Json::Parse(inner->Text()) : outer;
    if (!object.IsObject()) {
        throw std::runtime_error("A deep link's parameters are no JSON object.");
    }
    // The struct starts as NOT_FOUND, so success has to be stated here.
    AttributionDeepLink link{.status = Status::FOUND};
    for (const auto& [key, value] : object.Members()) {
        link.parameters.Set(key, ToArg(value));
    }
    return link;
}

}  // namespace tsr
