#pragma once

#include <optional>

#include "core/components/ossa_behaviour.h"
#include "core/ids/file_path.h"
#include "engine/reflect/fwd.h"

namespace tsr::engine {
class Image;
}

namespace tsr {

class TSRButton;

// The base of the tiles that choose a team-up or a boost: a picture, a button, and a button for more information.
class SelectionWidget : public OssaBehaviour {
public:
    // Gets the widget's id.
    using IdCallback = Delegate<void(const std::string&)>;

    // How the picture sits, measured from where the template put it. Offsets are in half units, with y downwards.
    struct BitmapPlacement {
        float offsetX = 0;
        float offsetY = 0;
        bool flippedX = false;
        float rotation = 0;
        float alpha = 1;
    };

    virtual void Init(IdCallback /*callback*/, IdCallback /*callbackInfo*/, IdCallback /*callbackAddStack*/,
                      IdCallback /*callbackRemove*/) {}
    virtual void UpdateInternal(const Arg& /*inData*/) {}
    virtual void ShowDeleteButton(bool /*bShow*/) {}
    virtual Rect GetHitShapeBounds() const { return {}; }

    void OnSelect() { fnCallback(std::string(id)); }
    void OnSelectInfo() { fnCallbackInfo(std::string(id)); }

    void SetBitmapVisible(bool visible);
    // The picture that the UI manager has, or will get, under that name. With no name or sprite it is only placed.
    void SetBitmap(std::string_view sId, const BitmapPlacement& placement);
    void SetBitmap(const SpriteReference& sprite, const BitmapPlacement& placement);

    void SetButtonManagerAcceptInput(bool bAccept);
    TSRButton* GetButtonManager() const { return btnMgr; }
    TSRButton* GetInfoButtonManager() const { return btnMgrInfo; }

    std::string id;

protected:
    Ref<TSRButton> btnMgr;
    Ref<TSRButton> btnMgrInfo;
    Ref<Image> bitmap;
    IdCallback fnCallback;
    IdCallback fnCallbackInfo;

private:
    TSR_REFLECTED(SelectionWidget);

    void PlaceBitmap(const BitmapPlacement& placement);

    std::optional<Vec2> originalPosition;
};

}  // namespace tsr
