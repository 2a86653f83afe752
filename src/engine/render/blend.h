#pragma once

#include <cstdint>

#include "engine/base/math.h"

namespace tsr::engine {

// The numbers are those of the material properties "_SrcBlend" and "_DstBlend".
enum class BlendFactor : uint8_t {
    Zero = 0,
    One = 1,
    DstColor = 2,
    SrcColor = 3,
    OneMinusDstColor = 4,
    SrcAlpha = 5,
    OneMinusSrcColor = 6,
    DstAlpha = 7,
    OneMinusDstAlpha = 8,
    SrcAlphaSaturate = 9,
    OneMinusSrcAlpha = 10,
};

enum class BlendMode {
    Normal,
    Additive,
    InvSrcAlphaOne,
    InvSrcColorOne,
    Lighten,
    InvertedAlpha,
    OneSrcColor,
    CrispyAlpha,
    SrcAlphaInvSrcColor,
    AdditivewCrispyAlpha,
    SrcAlphaSrcAlpha,
    Vibrant,
    SrcColorInvSrcColor,
    AdditiveVibrant,
    Darken,
    Tint,
};

// How a drawn colour, already multiplied by its alpha, is combined with what lies beneath.
struct Blend {
    BlendFactor source = BlendFactor::One;
    BlendFactor destination = BlendFactor::OneMinusSrcAlpha;

    // A value outside the enumeration counts as Normal.
    static Blend Of(BlendMode mode);

    bool operator==(const Blend&) const = default;
};

// Recolours what is drawn: multiplies, then adds, then fades towards a colour. Only `multiply` affects alpha.
struct ColorEffect {
    Color multiply{1, 1, 1, 1};
    Color add{0, 0, 0, 0};
    Color fadeColor{1, 1, 1, 1};
    float fadeAmount = 0;
};

}  // namespace tsr::engine
