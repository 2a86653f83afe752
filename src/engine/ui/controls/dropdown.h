#pragma once

#include <string>
#include <vector>

#include "engine/ui/controls/floating_list.h"
#include "engine/ui/controls/selectable.h"

namespace tsr::engine {

class Label;

// Chooses one of several texts from a list that opens over everything else. A tap outside closes it.
class Dropdown : public Selectable, public IClickHandler, public IFloatingList {
public:
    // Shows the chosen option.
    Ref<Label> caption;
    // An inactive child, anchored where it is to open. It opens upward instead when it would leave the screen.
    Ref<SceneObject> list;
    // Somewhere in the list, with a label; copied for each option, and on for the chosen one.
    Ref<Toggle> item;
    Event<int> onValueChanged;

    Dropdown() { pressedScale = 1; }

    const std::vector<std::string>& Options() const { return options; }
    // Keeps the value, as far as the new options allow, and tells nobody.
    void SetOptions(std::vector<std::string> value);
    void AddOption(std::string option);
    void ClearOptions() { SetOptions({}); }

    // The index of the chosen option.
    int Value() const { return value; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);

    bool IsOpen() const { return openList != nullptr; }
    void Open();
    void Close();

    void OnPointerClick(PointerEvent& event) override;
    void OnSubmit() override { Open(); }

    bool IsFloatingListOpen() const override { return IsOpen(); }
    Rect FloatingListArea() const override;
    void CloseFloatingList() override { Close(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    TSR_REFLECTED(Dropdown);

    void CreateBlocker();
    Toggle* CreateItems(Toggle& model);
    void KeepOnScreen(Transform& rect) const;
    void ShowValue();

    std::vector<std::string> options;
    int value = 0;
    Ref<SceneObject> openList;
    Ref<SceneObject> blocker;
};

}  // namespace tsr::engine
