// A single pass over XML text that measures how deep its elements nest, so that input deep
// enough to exhaust the stack of a recursive parser is refused before that parser sees it.
// It follows the tokens that change the depth (start, end and empty-element tags) and skips
// the ones that cannot (comments, CDATA, processing instructions, declarations, quoted
// attribute values); it never recurses.
#include <cstring>

#include "VantorOldXMLReader.hpp"

namespace vantor::filter {

namespace {

/// Position just past the first `terminator` at or after `from`, or `end` when none.
std::size_t skipPast(std::string const& text, std::size_t from, char const* terminator) {
    std::size_t found = text.find(terminator, from);
    return found == std::string::npos ? text.size() : found + std::strlen(terminator);
}

/// Position just past the '>' that closes a tag, honouring quoted attribute values; sets
/// `selfClosing` when the tag ends with "/>".
std::size_t skipTag(std::string const& text, std::size_t from, bool& selfClosing) {
    char quote = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        char c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            selfClosing = i > from && text[i - 1] == '/';
            return i + 1;
        }
    }
    selfClosing = false;
    return text.size();
}

/// Position just past a "<!DOCTYPE ...>" declaration, whose internal subset may hold brackets.
std::size_t skipDeclaration(std::string const& text, std::size_t from) {
    int brackets = 0;
    char quote = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        char c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '[') {
            ++brackets;
        } else if (c == ']') {
            --brackets;
        } else if (c == '>' && brackets <= 0) {
            return i + 1;
        }
    }
    return text.size();
}

}  // namespace

bool exceedsElementDepth(std::string const& text, std::size_t maxDepth) {
    std::size_t depth = 0;
    std::size_t i = 0;
    while ((i = text.find('<', i)) != std::string::npos) {
        if (text.compare(i, 4, "<!--") == 0) {
            i = skipPast(text, i + 4, "-->");
        } else if (text.compare(i, 9, "<![CDATA[") == 0) {
            i = skipPast(text, i + 9, "]]>");
        } else if (text.compare(i, 2, "<?") == 0) {
            i = skipPast(text, i + 2, "?>");
        } else if (text.compare(i, 2, "<!") == 0) {
            i = skipDeclaration(text, i + 2);
        } else if (text.compare(i, 2, "</") == 0) {
            if (depth > 0)
                --depth;
            i = skipPast(text, i + 2, ">");
        } else {
            bool selfClosing = false;
            i = skipTag(text, i + 1, selfClosing);
            if (!selfClosing && ++depth > maxDepth)
                return true;
        }
    }
    return false;
}

}  // namespace vantor::filter
