#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

#include "engine/base/build.h"

namespace tsr::engine {

// A document that is malformed or does not fit its type. It gathers its place while it travels outward, and reads
// like `heroes/vex.json:12: abilities[2].Cost: Expected an integer, found "three".`
class JsonError : public std::exception {
public:
    explicit JsonError(std::string reason, int line = 0, int column = 0);

    const char* what() const noexcept override { return message.c_str(); }

    const std::string& Reason() const { return reason; }
    const std::string& Path() const { return path; }
    const std::string& File() const { return file; }
    int Line() const { return line; }      // From 1; 0 when the tree was built in code.
    int Column() const { return column; }  // From 1; known for syntax errors only.

    // These do nothing once the file is known, so an error in a referenced file keeps its own place.
    void InsideKey(std::string_view key, int keyLine = 0);
    void InsideItem(std::size_t index, int itemLine = 0);
    void InsideFile(std::string_view name);

private:
    void Prepend(std::string step, int stepLine);
    void Compose();

    std::string reason;
    std::string path;
    std::string file;
    std::string message;
    int line;
    int column;
};

// The "Type" of a polymorphic record names no class of the expected family.
class TypeNotFoundException : public JsonError {
public:
    TypeNotFoundException(std::string expectedType, std::string alias, int line = 0);

    std::string expectedType;
    std::string alias;
};

}  // namespace tsr::engine
