/*
 * Turns texts into ids and ids back into texts. The hash alone fixes the id; Create also stores
 * the text in the GlobalStringCache, which ToString reads later. The JSON form stores the text
 * rather than the number, so writing an id needs its text to be cached.
 */
#include "core/ids/hstring.h"

#include "core/ids/global_string_cache.h"
#include "engine/base/log.h"
#include "engine/reflect/scalar.h"
#include "engine/text/utf16.h"

namespace tsr {
namespace {

// An id is stored as its text, and reading caches the text.
struct HStringForm {
    static HString Read(const Json& json) { return json.IsNull() ? HString() : HString::Create(json.AsText()); }
    static void Write(JsonWriter& writer, HString id) { writer.Text(KeyText(id)); }
    static int Hash(HString id) { return id.ID; }

    static const std::string& KeyText(HString id) {
        const std::string& text = id.ToString();
        if (text.empty() && !id.IsEmpty()) {
            Log::Error("The id {} has no text in the string cache, and is written as the empty one", id.ID);
        }
        return text;
    }
};

}  // namespace

TSR_SCALAR(HString, HStringForm);

int HStringUtils::GetDeterministicHashCode(std::string_view text) {
    if (text.empty()) {
        // The lanes start from a non-zero seed, so without this the empty text would not get 0,
        // the id that IsEmpty tests for.
        return 0;
    }
    // The even code units go into one lane and the odd ones into the other.
    uint32_t lanes[2] = {352654597, 352654597};
    size_t count = 0;
    // Counts UTF-16 units, not UTF-8 bytes. For "abc", 'a' and 'c' go into lane 0 and 'b' into
    // lane 1.
    ForEachUtf16Unit(text, [&](char16_t unit) {
        uint32_t& lane = lanes[count++ % 2];
        lane = (lane * 33) ^ unit;
    });
    return static_cast<int>(lanes[0] + lanes[1] * 1566083941u);
}

HString HString::Create(std::string_view text) {
    return GlobalStringCache::Instance().Add(text);
}

std::vector<HString> HString::CreateList(const std::vector<std::string>& texts) {
    std::vector<HString> ids;
    ids.reserve(texts.size());
    for (const std::string& text : texts) {
        ids.push_back(Create(text));
    }
    return ids;
}

void HString::DeleteFromCache(std::string_view text) {
    GlobalStringCache::Instance().Remove(text);
}

void HString::DeleteFromCache(HString id) {
    GlobalStringCache::Instance().Remove(id);
}

const std::string& HString::ToString() const {
    return GlobalStringCache::Instance().Get(ID);
}

bool HString::Equals(std::string_view text) const {
    // An id without cached text also reads back as empty, so the empty text is matched by id 0
    // alone.
    return text.empty() ? IsEmpty() : ToString() == text;
}

}  // namespace tsr
