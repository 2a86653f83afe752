/*
 * Maps each blend mode to the two factors that scale the drawn colour and the colour beneath
 * before they are summed.
 */
#include "engine/render/blend.h"

namespace tsr::engine {

Blend Blend::Of(BlendMode mode) {
    using enum BlendFactor;
    switch (mode) {
        // Normal shares the default pair below with values outside the enumeration. Having no
        // default label lets a compiler warn when a new mode is not handled.
        case BlendMode::Normal: break;
        case BlendMode::Additive: return {One, One};
        case BlendMode::InvSrcAlphaOne: return {OneMinusSrcAlpha, One};
        case BlendMode::InvSrcColorOne: return {OneMinusSrcColor, One};
        case BlendMode::Lighten: return {One, OneMinusSrcColor};
        case BlendMode::InvertedAlpha: return {One, SrcAlpha};
        case BlendMode::OneSrcColor: return {One, SrcColor};
        case BlendMode::CrispyAlpha: return {SrcAlpha, OneMinusSrcAlpha};
        case BlendMode::SrcAlphaInvSrcColor: return {SrcAlpha, OneMinusSrcColor};
        case BlendMode::AdditivewCrispyAlpha: return {SrcAlpha, One};
        case BlendMode::SrcAlphaSrcAlpha: return {SrcAlpha, SrcAlpha};
        case BlendMode::Vibrant: return {SrcColor, OneMinusSrcAlpha};
        case BlendMode::SrcColorInvSrcColor: return {SrcColor, OneMinusSrcColor};
        case BlendMode::AdditiveVibrant: return {SrcColor, One};
        // With a source factor of Zero the drawn colour only scales what lies beneath: here a
        // channel of 0.25 keeps 0.75 of it.
        case BlendMode::Darken: return {Zero, OneMinusSrcColor};
        case BlendMode::Tint: return {Zero, SrcColor};
    }
    return {};
}

}  // namespace tsr::engine
