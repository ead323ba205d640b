// A single pass over XML text that measures how deep its elements nest, so that input deep
// enough to exhaust the stack of a recursive parser is refused before that parser sees it.
// It follows the tokens that change the depth (start, end and empty-element tags) and skips
// the ones that cannot (comments, CDATA, processing instructions, declarations, quoted
// attribute values); it never recurses.
//
// It must never skip text that the legacy reader's parser reads as markup, or that text's
// elements go uncounted: so declarations are skipped exactly the way that parser skips them
// (a DOCTYPE to its '>' outside brackets, quotes not honoured; any other "<!" to the first
// '>'). Skipping less than the parser only counts more, which is safe.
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

/// True when a "<!DOCTYPE" declaration starts at `from` (the name and then white space).
bool isDoctype(std::string const& text, std::size_t from) {
    if (text.compare(from, 9, "<!DOCTYPE") != 0 || from + 9 >= text.size())
        return false;
    char const c = text[from + 9];
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

/// Position just past a DOCTYPE declaration: its internal subset may hold brackets, which nest;
/// quotes mean nothing to the parser here, so they mean nothing to this scan either.
std::size_t skipDoctype(std::string const& text, std::size_t from) {
    for (std::size_t i = from; i < text.size(); ++i) {
        if (text[i] == '>')
            return i + 1;
        if (text[i] == '[') {
            int brackets = 1;
            while (brackets > 0 && ++i < text.size()) {
                if (text[i] == '[')
                    ++brackets;
                else if (text[i] == ']')
                    --brackets;
            }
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
        } else if (isDoctype(text, i)) {
            i = skipDoctype(text, i + 9);
        } else if (text.compare(i, 2, "<!") == 0) {
            i = skipPast(text, i + 2, ">");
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
