/*
 * Reads and writes a value that may differ between two screen shapes. ReadJson tries the two named
 * variants first and, if the holder is still null, takes the entry as one shared value. WriteJson
 * picks the form by whether `both` is set. The record in the TypeTrait describes the form with two
 * keys.
 */
#pragma once

#include <memory>

#include "core/json/converter_support.h"
#include "core/values/aspect_ratio_dependent.h"
#include "engine/base/log.h"
#include "engine/json/json_writer.h"
#include "engine/reflect/describe.h"

namespace tsr {

// Stores an AspectRatioDependent<T> as {"Mobile": ..., "Widescreen": ...}, or as one bare T for both shapes.
template <class T>
class AspectRatioDependentConverter final : public ConverterOf<AspectRatioDependent<T>> {
    using Holder = AspectRatioDependent<T>;

public:
    void ReadJson(const Json& json, Holder& holder, const ReadOptions& options) const override {
        try {
            // A bare list is accepted only when T is itself a list; other bare values are refused.
            if (!json.IsObject() && !(json.IsArray() && TypeOf<T>().Kind() == TypeKind::List)) {
                json.Fail("Invalid JSON entry for AspectRatioDependent object");
            }
            const auto read = [nested = NestedOptions(options)](const Json& variant) {
                return FromJson<std::shared_ptr<T>>(variant, nested);
            };
            holder = {};
            holder.mobile = read(json[Holder::kMobileJsonName]);
            holder.widescreen = read(json[Holder::kWidescreenJsonName]);
            if (holder.IsNull()) {
                Json shared = json;
                // Reached also when the keys are there but gave no value; T must not meet them as
                // fields of its own.
                shared.Remove(Holder::kMobileJsonName);
                shared.Remove(Holder::kWidescreenJsonName);
                holder.both = read(shared);
            }
        } catch (const JsonError& error) {
            Log::Error("{}", error.Reason());
            // The caller still sees the error, and the holder may be partly filled by then.
            throw;
        }
    }

    void WriteJson(JsonWriter& writer, const Holder& holder, const WriteOptions& options) const override {
        // A shared value wins: variants set beside it are not written.
        if (holder.both) {
            WriteValue(writer, TypeOf<std::shared_ptr<T>>(), &holder.both, options);
        } else {
            WriteValue(writer, TypeOf<Holder>(), &holder, options);
        }
    }
};

template <class T>
struct engine::TypeTrait<AspectRatioDependent<T>> {
    static const ValueType& Get() {
        using Holder = AspectRatioDependent<T>;
        static const RecordType record(RecordFacts<Holder, [](auto& type) {
            // The converter handles `both` as the bare value, so it gets no key in the record.
            TSR_FIELD(both).NeverRead().NeverWritten();
            TSR_FIELD(mobile).Key(Holder::kMobileJsonName);
            TSR_FIELD(widescreen).Key(Holder::kWidescreenJsonName);
        }>("AspectRatioDependent"));
        return record;
    }
};

}  // namespace tsr
