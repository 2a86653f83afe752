#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tsr::engine {

class Json;

// Writes JSON text value by value, placing the commas itself. Whatever it writes can be parsed again: it replaces
// broken UTF-8, and throws JsonError rather than nest deeper than the parser goes.
class JsonWriter {
public:
    explicit JsonWriter(bool indented = false) : indented(indented) {}

    void BeginObject() { Open('{'); }
    void Key(std::string_view key);
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }

    void Null() { Literal("null"); }
    void Bool(bool value) { Literal(value ? "true" : "false"); }
    void Int(std::int64_t value);
    void UInt(std::uint64_t value);
    // The shortest text that reads back equal; "NaN", "Infinity" and "-Infinity" are written as texts.
    void Float(float value);
    void Double(double value);
    void Text(std::string_view value);
    void Tree(const Json& json);

    std::string TakeText() { return std::move(out); }

private:
    template <class T>
    void Real(T value);
    void Literal(std::string_view text);
    void Open(char bracket);
    void Close(char bracket);
    void StartValue();
    void BreakLine();

    std::string out;
    int depth = 0;
    bool indented;
    bool needsComma = false;
    bool afterKey = false;
};

}  // namespace tsr::engine
