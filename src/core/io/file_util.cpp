/*
 * Tidies path separators and loads text files. LoadText corrects the path first, then either
 * passes the read failure on or strips the byte-order mark.
 */
#include "core/io/file_util.h"

#include "core/text/text_helpers.h"
#include "engine/files/files.h"

namespace tsr {

std::string PathExtensions::ChangePathSeperator(std::string_view path, bool useForwardSlash) {
    const char separator = useForwardSlash ? '/' : '\\';
    std::string changed;
    for (const char c : path) {
        // A separator is written only when the output does not already end in one, so a slash
        // followed by a backslash gives one.
        if (c != '/' && c != '\\') {
            changed += c;
        } else if (!changed.ends_with(separator)) {
            changed += separator;
        }
    }
    return changed;
}

std::string PathExtensions::CorrectPath(std::string_view path) {
    return ChangePathSeperator(path, Path::preferred_separator == '/');
}

Result<std::string> FileUtil::LoadText(std::string_view path) {
    const Result<Bytes> content = Files::Read(PathExtensions::CorrectPath(path));
    if (!content) {
        return Failure{content.Error()};
    }
    return std::string(AsText(HelperExtensions::StripByteOrderMark(*content)));
}

}  // namespace tsr
