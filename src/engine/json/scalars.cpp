/*
 * Defines how basic types are read from a `Json` node, written through `JsonWriter` and, for some,
 * hashed or turned into key text. Each form is a set of static functions, which the `TSR_SCALAR`
 * lines at the end pair with a type. Reads lean on the coercing `As...` methods, and a value that
 * does not fit raises a JsonError at the node's line. Small structs of numbers share one template
 * that treats them as an array.
 */
#include <array>
#include <bit>
#include <functional>
#include <limits>
#include <utility>

#include "engine/base/math.h"
#include "engine/reflect/scalar.h"
#include "engine/time/date_time.h"

namespace tsr::engine {
namespace {

struct BoolForm {
    static bool Read(const Json& json) { return json.AsBool(); }
    static void Write(JsonWriter& writer, bool value) { writer.Bool(value); }
    static bool Hash(bool value) { return value; }
};

template <class T>
struct IntegerForm {
    // Reads the widest type of the same signedness, so the range check sees the whole value. For
    // unsigned char, 300 is refused with "from 0 to 255" instead of wrapping to 44.
    static T Read(const Json& json) {
        if constexpr (std::is_signed_v<T>) {
            return Narrow(json, json.AsInt64());
        } else {
            return Narrow(json, json.AsUInt64());
        }
    }

    static void Write(JsonWriter& writer, T value) { std::is_signed_v<T> ? writer.Int(value) : writer.UInt(value); }
    // `std::to_string` promotes the char types to int, so 65 gives "65" and not "A".
    static std::string KeyText(T value) { return std::to_string(value); }
    static T Hash(T value) { return value; }

private:
    static T Narrow(const Json& json, auto value) {
        if (!std::in_range<T>(value)) {
            using Limits = std::numeric_limits<T>;
            json.FailExpecting("an integer from " + KeyText(Limits::min()) + " to " + KeyText(Limits::max()));
        }
        return static_cast<T>(value);
    }
};

struct FloatForm {
    static float Read(const Json& json) { return json.AsFloat(); }
    static void Write(JsonWriter& writer, float value) { writer.Float(value); }
    // 0.0 and -0.0 are equal and so must hash alike, which `std::hash` ensures and hashing the
    // bits would not.
    static std::size_t Hash(float value) { return std::hash<float>()(value); }
};

struct DoubleForm {
    static double Read(const Json& json) { return json.AsDouble(); }
    static void Write(JsonWriter& writer, double value) { writer.Double(value); }
    static std::size_t Hash(double value) { return std::hash<double>()(value); }
};

struct TextForm {
    // Null reads as an empty text, although `AsText` refuses it; numbers and booleans become their
    // JSON text.
    static std::string Read(const Json& json) { return json.IsNull() ? "" : json.AsText(); }
    static void Write(JsonWriter& writer, const std::string& value) { writer.Text(value); }
    static const std::string& KeyText(const std::string& value) { return value; }
    static std::size_t Hash(const std::string& value) { return std::hash<std::string>()(value); }
};

struct TreeForm {
    // Returns the node itself, not a copy, so the result lasts no longer than the tree.
    static const Json& Read(const Json& json) { return json; }
    static void Write(JsonWriter& writer, const Json& value) { writer.Tree(value); }
};

// A text that T::Parse understands.
template <class T>
T ReadParsed(const Json& json, std::string_view expected) {
    // A node that is no text fails with the same message as a text that does not parse.
    const std::optional<T> value = json.IsText() ? T::Parse(json.Text()) : std::nullopt;
    if (!value) {
        json.FailExpecting(expected);
    }
    return *value;
}

struct DateTimeForm {
    static DateTime Read(const Json& json) { return ReadParsed<DateTime>(json, "a date"); }
    static void Write(JsonWriter& writer, DateTime value) { writer.Text(value.ToIsoString()); }
    static std::int64_t Hash(DateTime value) { return value.Ticks(); }
    static bool IsDefault(DateTime) { return false; }
};

struct TimeSpanForm {
    static TimeSpan Read(const Json& json) { return ReadParsed<TimeSpan>(json, "a length of time"); }
    static void Write(JsonWriter& writer, TimeSpan value) { writer.Text(value.ToString()); }
    static std::int64_t Hash(TimeSpan value) { return value.Ticks(); }
};

// A few numbers side by side, written as an array. An object with the names of `Shape::kNames` is read as well.
template <class T, class Shape>
struct NumbersForm {
    using Number = typename Shape::Number;
    using Form = std::conditional_t<std::is_integral_v<Number>, IntegerForm<Number>, FloatForm>;
    using Numbers = std::array<Number, sizeof(T) / sizeof(Number)>;

    static T Read(const Json& json) {
        // Starting from `T()` gives numbers absent from the input their default. `bit_cast`
        // compiles only if T is trivially copyable and exactly as large as the array.
        auto numbers = std::bit_cast<Numbers>(T());
        const std::size_t least = numbers.size() - Shape::kOptional;
        // A scalar has size 0 and fails here. An object skips the test, so it may omit names, and
        // `{}` reads as `T()`.
        if (!json.IsObject() && (json.Size() < least || json.Size() > numbers.size())) {
            json.FailExpecting("an array of " + std::to_string(numbers.size()) + " numbers");
        }
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            // For a colour given as [1, 0, 0], index 3 is past the end; `Find` on an array returns
            // null, so alpha keeps its default.
            if (const Json* number = json.IsArray() && i < json.Size() ? &json.At(i) : json.Find(Shape::kNames[i])) {
                numbers[i] = Form::Read(*number);
            }
        }
        return std::bit_cast<T>(numbers);
    }

    static void Write(JsonWriter& writer, const T& value) {
        writer.BeginArray();
        for (const Number number : std::bit_cast<Numbers>(value)) {
            Form::Write(writer, number);
        }
        writer.EndArray();
    }
};

template <class N>
struct VectorShape {
    using Number = N;
    // A shape needs at least as many names as T has numbers; a shorter T uses the first few.
    static constexpr const char* kNames[] = {"x", "y", "z", "w"};
    static constexpr std::size_t kOptional = 0;
};

struct RectShape : VectorShape<float> {
    static constexpr const char* kNames[] = {"x", "y", "width", "height"};
};

struct ColorShape : VectorShape<float> {
    static constexpr const char* kNames[] = {"r", "g", "b", "a"};
    static constexpr std::size_t kOptional = 1;
};

template <class T>
using VectorForm = NumbersForm<T, VectorShape<typename T::value_type>>;
using RectForm = NumbersForm<Rect, RectShape>;

struct ColorForm : NumbersForm<Color, ColorShape> {
    static Color Read(const Json& json) {
        // The qualified call reaches the hidden base `Read`; unqualified, it would call itself
        // without end. `Write` is inherited, so a colour read from text is written back as an
        // array.
        return json.IsText() ? ReadParsed<Color>(json, "a colour") : NumbersForm::Read(json);
    }
};

}  // namespace

TSR_SCALAR(bool, BoolForm);
TSR_SCALAR(signed char, IntegerForm<signed char>);
TSR_SCALAR(unsigned char, IntegerForm<unsigned char>);
TSR_SCALAR(short, IntegerForm<short>);
TSR_SCALAR(unsigned short, IntegerForm<unsigned short>);
TSR_SCALAR(int, IntegerForm<int>);
TSR_SCALAR(unsigned, IntegerForm<unsigned>);
// `long` is a type of its own even where it is as wide as `int` or `long long`, so all three need
// an entry.
TSR_SCALAR(long, IntegerForm<long>);
TSR_SCALAR(unsigned long, IntegerForm<unsigned long>);
TSR_SCALAR(long long, IntegerForm<long long>);
TSR_SCALAR(unsigned long long, IntegerForm<unsigned long long>);
TSR_SCALAR(float, FloatForm);
TSR_SCALAR(double, DoubleForm);
TSR_SCALAR(std::string, TextForm);
TSR_SCALAR(Json, TreeForm);
TSR_SCALAR(DateTime, DateTimeForm);
TSR_SCALAR(TimeSpan, TimeSpanForm);
TSR_SCALAR(Vec2, VectorForm<Vec2>);
TSR_SCALAR(Vec3, VectorForm<Vec3>);
TSR_SCALAR(Vec4, VectorForm<Vec4>);
TSR_SCALAR(Vec2i, VectorForm<Vec2i>);
TSR_SCALAR(Rect, RectForm);
TSR_SCALAR(Color, ColorForm);

}  // namespace tsr::engine
