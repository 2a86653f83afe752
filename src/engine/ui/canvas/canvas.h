#pragma once

#include "engine/base/math.h"
#include "engine/ui/canvas/canvas_component.h"

namespace tsr::engine {

// Makes its rectangle the screen's. A canvas inside another leaves its rectangle alone.
class Canvas : public CanvasComponent {
public:
    // A higher order is drawn over a lower one and is hit first; with 0 a nested canvas keeps its place.
    int sortingOrder = 0;

    Canvas& RootCanvas();
    // Pixels to each of its units.
    float ScaleFactor();
    // Done before every layout.
    void FitToScreen();

protected:
    void OnEnable() override { FitToScreen(); }

private:
    void Join(CanvasNode& node) override;
};

// Gives the root canvas beside it a scale of its own, in place of the camera's.
class CanvasScaler : public Component {
public:
    Vec2 referenceResolution{1080, 1920};
    // With 0 the canvas is as wide as the reference, with 1 as high.
    float matchWidthOrHeight = 0;

    float ScaleFactor() const;
};

// Fades an object and everything below it, and can switch off their input.
class CanvasGroup : public CanvasComponent {
public:
    float alpha = 1;
    // When false, pointers pass through.
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
    // While true, what is below it takes touches and covers what lies under it even where a group has faded it to
    // nothing, as a window just shown does before its fade-in has moved.
    bool coversWhileFaded = false;

    bool Interactable() const { return interactable; }
    // When false, the controls below count as disabled.
    void SetInteractable(bool value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    TSR_REFLECTED(CanvasGroup);

    void Join(CanvasNode& node) override;
    void RefreshControls();

    bool interactable = true;
};

// Hides whatever reaches outside its rectangle, from the eye and from pointers.
class Clip : public CanvasComponent {
private:
    void Join(CanvasNode& node) override;
};

// Lifts an object and everything below it out of the drawing order, as a tutorial does over its dimmer.
class DrawOrder : public CanvasComponent {
public:
    // Compared with the canvases' sorting orders.
    int order = 1000;
    bool escapesClip = false;

private:
    void Join(CanvasNode& node) override;
};

}  // namespace tsr::engine
