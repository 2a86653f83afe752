/*
 * Turns an effect's XML text into plain records and answers a few questions about them. One reader
 * per kind of element walks down the parsed tree, from track groups to tangents and from phases to
 * their data, and two shared helpers apply these readers to optional and repeated children. The
 * records own copies of their texts, so nothing points into the tree after loading. Component
 * times, phase durations and play counts are parsed while loading, so a bad one fails the whole
 * load; key frames, tangents and datums parse their texts at each getter call.
 */
#include "content/records/fx_studio.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/markup/xml.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"

namespace tsr {

namespace {

// `text` serves the error message alone; the caller has already parsed it.
template <class T>
T Number(std::optional<T> parsed, std::string_view text) {
    if (!parsed) {
        throw std::invalid_argument(Format("\"{0}\" is not a number", text));
    }
    return *parsed;
}

float ToFloat(std::string_view text) {
    return Number(ParseFloat(text), text);
}

// The fallback stands in for an absent attribute only; one that is present but empty comes back
// empty.
std::string Attribute(const XmlElement& element, std::string_view name, const char* fallback = "") {
    return element.attributes.Find(name).value_or(fallback);
}

// An absent child gives nullopt, which keeps it distinct from a child that is there without
// attributes.
template <class T>
std::optional<T> ReadChild(const XmlElement& parent, std::string_view name, T (*read)(const XmlElement&)) {
    const XmlElement* child = parent.Child(name);
    return child ? std::optional(read(*child)) : std::nullopt;
}

// `parent` may be null, so callers can pass the result of Child unchecked: a missing wrapper and
// an empty one both give an empty vector.
template <class T>
std::vector<T> ReadChildren(const XmlElement* parent, std::string_view name, T (*read)(const XmlElement&)) {
    std::vector<T> records;
    if (parent) {
        for (const XmlElement* child : parent->Children(name)) {
            records.push_back(read(*child));
        }
    }
    return records;
}

FXStudioKeyframeTangent ReadTangent(const XmlElement& xml) {
    return {Attribute(xml, "changed"), Attribute(xml, "time"), Attribute(xml, "value")};
}

// The names cross: a frame is entered at the end of one segment and left at the start of the next.
FXStudioKeyFrame ReadKeyFrame(const XmlElement& xml) {
    return {Attribute(xml, "time"), Attribute(xml, "value"), ReadChild(xml, "endcp", ReadTangent),
            ReadChild(xml, "startcp", ReadTangent)};
}

FXStudioRampChannel ReadRampChannel(const XmlElement& xml) {
    // The values fill the struct by position, maximum before minimum; all three are strings, so
    // the compiler would not notice a swap.
    return {Attribute(xml, "type"), Attribute(xml, "MaxDisplayVal"), Attribute(xml, "MinDisplayVal"),
            ReadChildren(xml.Child("keyframes"), "keyframe", ReadKeyFrame)};
}

FXStudioDatum ReadDatum(const XmlElement& xml) {
    return {Attribute(xml, "value"), ReadChildren(xml.Child("rampchanneldata"), "rampchannel", ReadRampChannel)};
}

FXStudioData ReadData(const XmlElement& xml) {
    return {ReadChild(xml, "datum", ReadDatum)};
}

FXStudioProperty ReadProperty(const XmlElement& xml) {
    return {Attribute(xml, "id"), ReadChild(xml, "data", ReadData)};
}

FXStudioComponent ReadComponent(const XmlElement& xml) {
    return {Attribute(xml, "class"), ToFloat(Attribute(xml, "start", "0")), ToFloat(Attribute(xml, "end", "0")),
            ReadChildren(xml.Child("properties"), "property", ReadProperty)};
}

FXStudioTrack ReadTrack(const XmlElement& xml) {
    // Components lie directly under the track, without a wrapper element, hence `&xml`. The
    // closing 0 and {} fill the two fields that the file does not hold.
    return {Attribute(xml, "globalindex"),
            Attribute(xml, "name"),
            Attribute(xml, "muted"),
            ReadChildren(&xml, "component", ReadComponent),
            0,
            {}};
}

FXStudioTrackGroup ReadTrackGroup(const XmlElement& xml) {
    return {Attribute(xml, "name"), ReadChildren(&xml, "track", ReadTrack)};
}

FXStudioPhaseData ReadPhaseData(const XmlElement& xml) {
    const std::string playCount = Attribute(xml, "playcount", "0");
    return {ToFloat(Attribute(xml, "duration", "0")), Number(ParseInt(playCount), playCount)};
}

FXStudioPhase ReadPhase(const XmlElement& xml) {
    return {ReadChild(xml, "data", ReadPhaseData)};
}

}  // namespace

float FXStudioKeyframeTangent::GetTime() const {
    return ToFloat(time);
}

float FXStudioKeyframeTangent::GetValue() const {
    return ToFloat(value);
}

float FXStudioKeyFrame::GetTime() const {
    return ToFloat(time);
}

float FXStudioKeyFrame::GetValue() const {
    return ToFloat(value);
}

std::vector<float> FXStudioDatum::GetFloatArrayValues() const {
    std::vector<float> numbers;
    // "1,0.5,0" gives {1, 0.5, 0}; a single bad piece throws and no list is returned.
    for (const std::string& piece : Split(value, ',')) {
        numbers.push_back(ToFloat(piece));
    }
    return numbers;
}

// A first match without data or datum gives null, even if a later property has the same id. The
// pointer leads into this component's own `properties`, so it must not outlive them or a change to
// them.
const FXStudioDatum* FXStudioComponent::GetDatum(std::string_view id) const {
    const auto property = std::ranges::find(properties, id, &FXStudioProperty::id);
    return property != properties.end() && property->data && property->data->datum ? &*property->data->datum : nullptr;
}

FXStudioEffect FXStudioEffect::FromXml(std::string_view text) {
    const XmlElement root = ParseXml(text);
    if (root.name != "effect") {
        throw std::invalid_argument(Format("Expected an effect, found <{0}>", root.name));
    }
    // Either list may be missing and is then empty. The phases are stored as elements named
    // "object".
    return {ReadChildren(root.Child("trackgroups"), "trackgroup", ReadTrackGroup),
            ReadChildren(root.Child("phases"), "object", ReadPhase)};
}

}  // namespace tsr
