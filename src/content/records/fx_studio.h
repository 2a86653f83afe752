#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tsr {

// The effect tool's XML description of an effect. Most numbers stay the file's texts; an operation that parses one
// throws std::invalid_argument when it is no number.

// A tangent of a key frame.
struct FXStudioKeyframeTangent {
    float GetTime() const;
    float GetValue() const;

    std::string changed, time, value;
};

// A point of a ramp.
struct FXStudioKeyFrame {
    float GetTime() const;
    float GetValue() const;

    std::string time, value;
    std::optional<FXStudioKeyframeTangent> inTangent, outTangent;
};

// The animation curve of one channel.
struct FXStudioRampChannel {
    std::string type, maxDisplayValue, minDisplayValue;
    std::vector<FXStudioKeyFrame> keyframes;
};

// A property's value: numbers with commas between them, or ramps.
struct FXStudioDatum {
    std::vector<float> GetFloatArrayValues() const;

    std::string value;
    std::vector<FXStudioRampChannel> rampchannel;
};

struct FXStudioData {
    std::optional<FXStudioDatum> datum;
};

struct FXStudioProperty {
    std::string id;
    std::optional<FXStudioData> data;
};

// One timed piece of a track.
struct FXStudioComponent {
    // Of the first property with that id; null when it has none.
    const FXStudioDatum* GetDatum(std::string_view id) const;

    std::string className;
    float start = 0;
    float end = 0;
    std::vector<FXStudioProperty> properties;
};

struct FXStudioTrack {
    std::string globalIndex, name, muted;
    std::vector<FXStudioComponent> component;
    // The importer's own; not in the file.
    int trackNumber = 0;
    std::string toolName;
};

struct FXStudioTrackGroup {
    std::string name;
    std::vector<FXStudioTrack> tracks;
};

struct FXStudioPhaseData {
    float duration = 0;
    int playCount = 0;
};

struct FXStudioPhase {
    std::optional<FXStudioPhaseData> data;
};

// A whole file.
struct FXStudioEffect {
    static FXStudioEffect FromXml(std::string_view text);

    std::vector<FXStudioTrackGroup> trackgroups;
    std::vector<FXStudioPhase> phases;
};

}  // namespace tsr
