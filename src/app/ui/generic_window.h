#pragma once

#include "app/ui/window.h"
#include "app/ui/window_manager.h"

namespace tsr {

// The base of a screen that is split in two: its logic derives from `GenericWindow<View, Logic>`, and its view from the
// logic. They are one object.
template <class TFrontEnd, class TBackEnd>
class GenericWindow : public Window {
public:
    // The first open window of each class, for code outside it. Null while none is open, and perhaps the wrong one
    // while two are: inside a window use `View()` and `this`.
    static TFrontEnd* FrontEnd() { return FirstOpen<TFrontEnd>(); }
    static TBackEnd* BackEnd() { return FirstOpen<TBackEnd>(); }

protected:
    // This very window as its view. Throws when the template names the logic class alone.
    TFrontEnd& View() { return CheckedCast<TFrontEnd>(this); }
    const TFrontEnd& View() const { return CheckedCast<TFrontEnd>(this); }

private:
    template <class T>
    static T* FirstOpen() {
        const WindowManager* manager = WindowManager::GetInstance();
        return manager ? manager->GetWindowByType<T>() : nullptr;
    }
};

}  // namespace tsr
