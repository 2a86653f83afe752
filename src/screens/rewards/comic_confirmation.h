#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "app/ui/generic_window.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class Comic;
class ComicConfirmation;
class SimpleAnimator;
class TSRButton;

// Shows what selling a comic yields and sells it once confirmed. A hero in use, or a rare one, passes a warning dialog
// first. A refused sale closes as a cancel.
class UIComicConfirmation : public GenericWindow<ComicConfirmation, UIComicConfirmation> {
public:
    static constexpr char kCoverImageSymbol[] = "ComicConfirmation_CoverImage";
    static constexpr char kSellResultItemComicSymbol[] = "SellResultItemComicSymbol";

    virtual void InternalLoad();
    virtual void InternalUpdate();
    // False, with nothing changed or saved, when the sale is refused.
    virtual bool SelectedSell();
    virtual void AnimOutComplete();

    const std::shared_ptr<Comic>& SoldComic() const { return comic; }

protected:
    void Update() override { InternalUpdate(); }
    void OnDisable() override;

    std::shared_ptr<Comic> comic;

private:
    TSR_REFLECTED(UIComicConfirmation);
};

// The sell popup's view: the cover, the yields, and the sell and cancel buttons.
class ComicConfirmation : public UIComicConfirmation {
public:
    static constexpr char ksComicCoverImageSymbol[] = "ComicConfirmation_CoverImage";

    void OnLoad() override;
    void OnReleasedToPool() override;
    void OnBindingDown(std::string_view bindingName) override;

    void SetComicInfo(int64_t orix, int64_t heroPoints, int64_t commandPoints, int itemComicCount, bool destroy,
                      bool used, bool rare);
    void OnSellClicked();
    void OnCancelClicked();
    void CompleteSellAnimation();
    void CompleteCancelAnimation();

    bool SellClicked() const { return sellClicked; }
    // The sale was made; false after a refusal or a cancel.
    bool Sold() const { return sold; }

protected:
    void OnCreate() override;
    void InternalUpdate() override;

private:
    TSR_REFLECTED(ComicConfirmation);

    void OnAnimOut();
    void SellNow();

    Ref<TSRButton> btnCancel;
    Ref<TSRButton> btnSell;
    Ref<engine::Image> bmpCoverImage;
    Ref<SimpleAnimator> top;
    Ref<SimpleAnimator> topCurrencyWidgetCurrencyWidgetButton;
    Ref<engine::Label> txtCostOrix;
    Ref<engine::Label> txtCostHeroPoints;
    Ref<engine::Label> txtCostCommandPoints;
    Ref<engine::Label> txtSellItemComic;
    Ref<engine::Image> bmpSellItemComic;
    Ref<SimpleAnimator> topIOSSellButtonPointer;
    Ref<engine::Label> topHeadHead;
    bool usedCharacterComic = false;
    bool rareCharacterComic = false;
    bool sellClicked = false;
    bool sold = false;
};

// The sell popup after a comic pack purchase: once sold it goes on to the pack's next awarded comic.
class UIComicStoreComicConfirmation : public ComicConfirmation {
public:
    void AnimOutComplete() override;

private:
    TSR_REFLECTED(UIComicStoreComicConfirmation);
};

}  // namespace tsr
