#pragma once

#include "core/ids/file_path.h"
#include "engine/json/converter.h"

namespace tsr {

struct DynamicTextureSubstitutionSpec;

// Reads a picture's path as a FilePath of one type. It never fails: what is no path gives an empty key, and a list
// keeps only the paths that have a sprite. Cannot write.
class AssetLocatorConverter final : public JsonConverter {
public:
    explicit AssetLocatorConverter(TextureType type) : textureType(type) {}

    bool Accepts(const ValueType& type) const override;
    void Read(const Json& json, const ValueType& type, void* value, const ReadOptions& options) const override;
    void Write(JsonWriter& writer, const ValueType& type, const void* value,
               const WriteOptions& options) const override;

private:
    FilePath Locate(const Json& json) const;

    TextureType textureType;
};

// Reads a DynamicTextureSubstitutionSpec whose picture is of one type, a list of them or a list of lists. Cannot write.
class DynamicTextureConverter final : public JsonConverter {
public:
    explicit DynamicTextureConverter(TextureType type) : textureType(type) {}

    bool Accepts(const ValueType& type) const override;
    void Read(const Json& json, const ValueType& type, void* value, const ReadOptions& options) const override;
    void Write(JsonWriter& writer, const ValueType& type, const void* value,
               const WriteOptions& options) const override;

    // From an object, or from a text that holds one.
    DynamicTextureSubstitutionSpec CreateObject(const Json& json) const;

private:
    TextureType textureType;
};

}  // namespace tsr
