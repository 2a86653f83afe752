/*
 * Resolves the names that templates use against one YAML document, which is read on first use and
 * then kept. Colours, styles, presets and sets of states go through `Entry`, which fails at the
 * value where the unknown name was written. Sprites are looked up among the content keys instead,
 * and a role's class among the record types.
 */
#include "engine/templates/theme.h"

#include <fmt/format.h>

#include "engine/content/asset_loader.h"
#include "engine/content/content.h"
#include "engine/reflect/record_type.h"
#include "engine/render/sprite.h"
#include "engine/templates/template_source.h"
#include "engine/text/strings.h"
#include "engine/typography/rich_text.h"

namespace tsr::engine::Theme {
namespace {

// The folders are tried in order, so "art/coin" wins over "art/icons/coin". A key counts when
// `Content::Keys` lists it and nothing else.
SpritePtr FindSprite(std::string_view name) {
    for (const std::string_view folder : {"art/", "art/icons/", ""}) {
        if (const std::string key = std::string(folder).append(name); Content::Keys(key) == std::vector{key}) {
            return Content::Get<Sprite>(key).shared_from_this();
        }
    }
    return nullptr;
}

const Json& Document() {
    // A throw in here leaves the static unset, so the next use tries again. Just a reference is
    // kept: what `Read` returns must outlive every use of the theme.
    static const Json& document = []() -> const Json& {
        const AssetFile file = LocateAssetFile(std::string(kKey));
        RichText::SetSpriteResolver(FindSprite);
        return TemplateSource::Read(file.path, file.name);
    }();
    return document;
}

const Json& Entry(std::string_view section, std::string_view kind, const Json& where, std::string_view name) {
    const Json& entries = Document()[section];
    const Json* entry = entries.Find(name);
    if (!entry) {
        TemplateSource::FailUnknown(where, kind, name, TemplateSource::KeysOf(entries));
    }
    return *entry;
}

}  // namespace

std::vector<Color> ReadColors(const Json& value) {
    if (value.IsArray() && value.Size() == 2) {
        return {ReadColor(value.At(0)), ReadColor(value.At(1))};
    }
    if (!value.IsText()) {
        value.FailExpecting("a colour's name, a quoted \"#RRGGBB\", or a list of two");
    }
    const std::vector<std::string> words = Split(value.Text(), ' ');
    const std::optional<Color> literal = Color::Parse(words[0]);
    // A name's value is read by the same rules, so it may be a gradient or carry its own opacity.
    // Opacities multiply: if "shade" is "#000000 60%", then "shade 50%" has an alpha of 0.3.
    std::vector<Color> colors =
        literal ? std::vector{*literal} : ReadColors(Entry("colors", "colour", value, words[0]));
    if (words.size() > 1) {
        const std::optional<float> percent = ParseFloat(TrimEnd(words[1], "%"));
        if (!percent || words.size() > 2 || !words[1].ends_with('%')) {
            value.FailExpecting("an opacity such as \"black 60%\"");
        }
        for (Color& color : colors) {
            color.a *= *percent / 100;
        }
    }
    return colors;
}

Color ReadColor(const Json& value) {
    return ReadColors(value).front();
}

Color GetColor(std::string_view name) {
    return ReadColor(name);
}

SpritePtr ReadSprite(const Json& key) {
    SpritePtr sprite = key.IsNull() ? nullptr : FindSprite(key.AsText());
    // A null key means no sprite and is no error.
    if (!sprite && !key.IsNull()) {
        TemplateSource::FailUnknown(key, "sprite", "art/" + key.AsText(), Content::Keys("art"));
    }
    return sprite;
}

const Json& Style(const Json& name) {
    return Entry("styles", "style", name, name.AsText());
}

const Json& Preset(const Json& name) {
    return Entry("presets", "preset", name, name.AsText());
}

const Json& StateSet(const Json& name) {
    return Entry("stateSets", "set of states", name, name.AsText());
}

const RecordType* ClassFor(std::string_view role) {
    const Json& name = Document()["classes"][role];
    return name.IsNull() ? nullptr : RecordType::Find(name.Text());
}

}  // namespace tsr::engine::Theme
