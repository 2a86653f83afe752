/*
 * Creates Image objects under a parent, sized and placed by a spec or by plain numbers. Both
 * routes start in AddImage. The Spawn route then applies the spec's scale, flip, rotation and
 * alpha, while SetDynamicImage mirrors by negative sizes and sets a local position.
 */
#include "core/display/dynamic_images.h"

#include <cstdlib>

#include "core/clips/sprite_references.h"
#include "core/hierarchy/scene_objects.h"
#include "engine/content/asset_reference.h"
#include "engine/ui/graphics/image.h"

namespace tsr {
namespace {

Image& AddImage(std::string name, Transform& parent, const AssetReference& sprite, Vec2 size) {
    Image& image = SceneObject::Create(std::move(name), &parent).AddComponent<Image>();
    // The picture fills the given size exactly, even if that stretches it.
    image.SetPreserveAspect(false);
    image.GetTransform().SetSizeDelta(size);
    SpriteReferences::Show(image, sprite);
    return image;
}

// `corner` is the picture's top left, in the substitution's units.
Image& Spawn(const DynamicTextureSubstitutionSpec& spec, Transform& parent, float customScale, Vec2 corner,
             float degrees) {
    const float scale = customScale * (spec.ignoreEngineCorrectiveScale ? 1 : spec.kScale);
    Image& image = AddImage("image", parent, spec.imagePath.Get(), scale * Vec2(spec.imageWidth, spec.imageHeight));
    Transform& rect = image.GetTransform();
    // With the pivot at the top left, the anchored position places that corner, and flip and
    // rotation turn about it.
    rect.SetPivot({0, 1});
    rect.SetLocalScale({spec.flippedX ? -1 : 1, 1, 1});
    rect.SetAnchoredPosition(scale * corner);
    rect.SetRotation(degrees);
    // An invalid spec still yields an image, but an invisible one. An alpha of 0 counts as unset
    // and shows fully; 0.5 stays 0.5.
    image.SetAlpha(!spec.IsValid() ? 0 : spec.alphaValue == 0 ? 1 : spec.alphaValue);
    return image;
}

}  // namespace

Image& DynamicTextureSubstitutionSpec::SpawnImage(Transform& parent, float customScale) const {
    return Spawn(*this, parent, customScale, {imageOffsetX, -imageOffsetY}, rotation);
}

Image& DynamicTextureSubstitutionSpec::SpawnImageCenter(Transform& parent, float customScale) const {
    // Offsets count y downwards. For a 100 by 60 picture at offset (10, 5) the corner is (-40,
    // 25), which puts the centre of an unflipped, unrotated picture at (10, -5).
    const Vec2 corner(imageOffsetX - imageWidth / 2, imageHeight / 2 - imageOffsetY);
    return Spawn(*this, parent, customScale, corner, flippedX ? -rotation : rotation);
}

Image* UIUtilities::SetDynamicImage(const AssetReference& sprite, int iWidth, int iHeight, int iOffsetX, int iOffsetY,
                                    std::string sBitmapName, Transform& mcImageParent) {
    if (!sprite.IsSet()) {
        return nullptr;
    }
    Image& image = AddImage(std::move(sBitmapName), mcImageParent, sprite, {std::abs(iWidth), std::abs(iHeight)});
    image.GetTransform().SetLocalPosition({iOffsetX, iOffsetY, 0});
    // A size of -40 by 20 gives a 40 by 20 picture mirrored in x.
    image.GetTransform().SetLocalScale({iWidth < 0 ? -1 : 1, iHeight < 0 ? -1 : 1, 1});
    return &image;
}

Image* UIUtilities::SetDynamicImage(const DynamicTextureSubstitutionSpec& spec, std::string sBitmapName,
                                    Transform& mcImageParent) {
    // Only the path, size and offsets are passed on; the spec's flip, rotation, alpha and scale
    // play no part.
    return SetDynamicImage(spec.imagePath.Get(), spec.imageWidth, spec.imageHeight, spec.imageOffsetX,
                           spec.imageOffsetY, std::move(sBitmapName), mcImageParent);
}

Image* UIUtilities::ReplacePlaceholderWithDynamicImage(const AssetReference& sprite, Transform& mcImageParent,
                                                       std::string sBitmapName) {
    const Transform& placeholder = Deref(mcImageParent.GetComponentInChildren<Image>()).GetTransform();
    const Vec2 size = placeholder.Size();
    const Vec3 place = placeholder.Position();
    // Size and place are read before this, since the placeholder may be among the children
    // destroyed. An unset sprite gives null after they are gone.
    SceneObjects::DestroyChildren(mcImageParent);
    return SetDynamicImage(sprite, TruncateToInt(size.x), TruncateToInt(size.y), TruncateToInt(place.x),
                           TruncateToInt(place.y), std::move(sBitmapName), mcImageParent);
}

}  // namespace tsr
