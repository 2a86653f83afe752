#pragma once

#include <string_view>

namespace tsr {

// The names of the bindings.
namespace KelmConstants::InputBinding {
inline constexpr std::string_view kAction = "UI.Action";
inline constexpr std::string_view kCancel = "UI.Cancel";
inline constexpr std::string_view kUp = "UI.Up";
inline constexpr std::string_view kDown = "UI.Down";
inline constexpr std::string_view kLeft = "UI.Left";
inline constexpr std::string_view kRight = "UI.Right";
inline constexpr std::string_view kOtherAction = "UI.OtherAction";
inline constexpr std::string_view kStart = "UI.Start";
inline constexpr std::string_view kSelect = "UI.Select";
inline constexpr std::string_view kMoreInformation = "UI.MoreInformation";
inline constexpr std::string_view kPageLeft = "UI.PageLeft";
inline constexpr std::string_view kPageRight = "UI.PageRight";
inline constexpr std::string_view kGameBoardPause = "UI.GameBoard.Pause";
}  // namespace KelmConstants::InputBinding

// A panel drawn over the top window without taking its place, as a lesson's "Tap to continue", is offered a binding
// before the top window: true when it took it, which the top window then does not hear.
class IOverlayBindingHandler {
public:
    virtual bool TakeOverlayBinding(std::string_view bindingName) = 0;

protected:
    ~IOverlayBindingHandler() = default;
};

// A component of the top window hears of key bindings such as "UI.Cancel" going down.
class IBindingDownHandler {
public:
    virtual void OnBindingDown(std::string_view bindingName) = 0;

protected:
    ~IBindingDownHandler() = default;
};

// And of their coming up.
class IBindingUpHandler {
public:
    virtual void OnBindingUp(std::string_view bindingName) = 0;

protected:
    ~IBindingUpHandler() = default;
};

}  // namespace tsr
