#pragma once

namespace tsr {

// The easing shapes that content can name.
enum class TweenEaseType {
    easeInQuad,
    easeOutQuad,
    easeInOutQuad,
    easeInCubic,
    easeOutCubic,
    easeInOutCubic,
    easeInQuart,
    easeOutQuart,
    easeInOutQuart,
    easeInQuint,
    easeOutQuint,
    easeInOutQuint,
    easeInSine,
    easeOutSine,
    easeInOutSine,
    easeInExpo,
    easeOutExpo,
    easeInOutExpo,
    easeInCirc,
    easeOutCirc,
    easeInOutCirc,
    linear,
    spring,
    easeInBounce,
    easeOutBounce,
    easeInOutBounce,
    easeInBack,
    easeOutBack,
    easeInOutBack,
    easeInElastic,
    easeOutElastic,
    easeInOutElastic,
    punch,
};

// Maps a progress from 0 to 1 onto an eased one.
using EaseCurveDelegate = float (*)(float percentage);

// Robert Penner's easing equations, and three shapes besides.
namespace EaseFunctions {

// A value outside the enumeration gives the linear shape.
EaseCurveDelegate AsDelegate(TweenEaseType type);

float EaseLinear(float v);
// Reaches 1 early and swings around it.
float EaseSpring(float v);
// Jumps to 1, swings around 0 and ends there.
float EaseWobble(float v);

float EaseInQuad(float v);
float EaseOutQuad(float v);
float EaseInOutQuad(float v);
float EaseInCubic(float v);
float EaseOutCubic(float v);
float EaseInOutCubic(float v);
float EaseInQuart(float v);
float EaseOutQuart(float v);
float EaseInOutQuart(float v);
float EaseInQuint(float v);
float EaseOutQuint(float v);
float EaseInOutQuint(float v);
float EaseInSine(float v);
float EaseOutSine(float v);
float EaseInOutSine(float v);
float EaseInExpo(float v);
float EaseOutExpo(float v);
float EaseInOutExpo(float v);
float EaseInCirc(float v);
float EaseOutCirc(float v);
float EaseInOutCirc(float v);
float EaseInBounce(float v);
float EaseOutBounce(float v);
float EaseInOutBounce(float v);
float EaseInBack(float v);
float EaseOutBack(float v);
float EaseInOutBack(float v);
float EaseInElastic(float v);
float EaseOutElastic(float v);
float EaseInOutElastic(float v);

}  // namespace EaseFunctions
}  // namespace tsr
