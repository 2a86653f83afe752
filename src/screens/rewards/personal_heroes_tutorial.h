#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/generic_window.h"

namespace tsr {

class ComicCoverWidget;
class ComicWidgetSmallConfig;
class PersonalHeroesTutorial;
class SimpleAnimator;
class TSRButton;

// Shown once: introduces favourite heroes with up to three of the player's own, picking a first set for a player who
// has none, and records that it was seen. The logic half; its view is `PersonalHeroesTutorial`.
class UIPersonalHeroesTutorial : public GenericWindow<PersonalHeroesTutorial, UIPersonalHeroesTutorial> {
public:
    static constexpr int kMaxShown = 3;

    void OnLoad() override;
    // The favourites to show, at most three; a player without any is given the first set and saved.
    void SelectCharacters(std::vector<std::string>& heroes);
    void GoBack();

private:
    TSR_REFLECTED(UIPersonalHeroesTutorial);
};

// The popup itself: the cover slots, a continue button and a help link.
class PersonalHeroesTutorial : public UIPersonalHeroesTutorial {
public:
    void OnLoad() override;
    void OnBindingDown(std::string_view binding) override;

    void ShowPackBonusShards(bool enabled);
    void AddCharacter(std::shared_ptr<ComicWidgetSmallConfig> config);
    void OnLoadComplete();
    // Null past the last slot.
    ComicCoverWidget* GetCurrentCover() const;
    void OnContinue();
    void SetHelpURL(std::string_view url) { helpURL = url; }
    void OnClickedHelp();
    void SetUIPlatform(bool /*isControllerDriven*/) {}

    const std::string& HelpURL() const { return helpURL; }
    bool Closing() const { return closing; }

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(PersonalHeroesTutorial);

    void OnAnimOutComplete();

    Ref<SimpleAnimator> top;      // "AnimOut"
    Ref<SimpleAnimator> content;  // "PackBonusShards", "BonusHeroes"
    Ref<TSRButton> btnContinue;
    bool closing = false;
    int currentComic = 0;
    int coversAdded = 0;
    std::string helpURL;
    std::vector<Ref<ComicCoverWidget>> contentCovers;
    Ref<SimpleAnimator> covers;  // "Count_1" ...
};

}  // namespace tsr
