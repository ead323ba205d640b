// How deep the elements of XML text nest, measured as the text goes by, so that input deep
// enough to exhaust the stack of a recursive parser is refused before that parser sees it.
//
// `ElementDepthScanner` takes the text in pieces of any size, in order, and keeps its place
// between them (a tag, a comment or a declaration may straddle two pieces); the answer does not
// depend on where the text was cut. It follows the tokens that change the depth (start, end and
// empty-element tags) and skips the ones that cannot (comments, CDATA, processing
// instructions, declarations, quoted attribute values); it never recurses.
//
// It must never skip text that the legacy reader's parser reads as markup, or that text's
// elements go uncounted: so declarations are skipped exactly the way that parser skips them
// (a DOCTYPE to its '>' outside brackets, quotes not honoured; any other "<!" to the first
// '>'). Skipping less than the parser only counts more, which is safe. A start tag that the end
// of the text cuts off still counts.
#pragma once

#include <cstddef>
#include <string>

namespace vantor::filter {

class ElementDepthScanner {
public:
    explicit ElementDepthScanner(std::size_t maxDepth) : m_maxDepth(maxDepth) {}

    /// Takes the next `size` bytes; true once the elements nest deeper than the limit.
    bool feed(char const* data, std::size_t size);
    /// The end of the text; true when the elements nest deeper than the limit.
    bool finish();

private:
    enum class State {
        TEXT,     ///< character data, up to the next '<'
        OPENED,   ///< just after '<'
        BANG,     ///< after "<!", telling a comment, CDATA, DOCTYPE or other declaration apart
        TAG,      ///< inside a start or empty-element tag
        END_TAG,  ///< inside an end tag
        COMMENT,  ///< up to "-->"
        CDATA,    ///< up to "]]>"
        PI,       ///< up to "?>"
        DECL,     ///< up to '>'
        DOCTYPE,  ///< up to a '>' outside brackets
    };

    void openElement();
    /// Reads tag bytes from `p`; where the tag ends, or `end`.
    char const* tag(char const* p, char const* end);
    /// Handles one byte after "<!"; leaves BANG once the kind of declaration is known.
    void bang(char c);

    std::size_t m_maxDepth;
    std::size_t m_depth = 0;
    bool m_exceeded = false;
    State m_state = State::TEXT;
    std::string m_bang;          ///< the bytes after "<!" while in BANG
    char m_quote = 0;            ///< the open quote of an attribute value in a tag
    char m_previous = 0;         ///< the byte before the current one in this token (0 at its start)
    int m_run = 0;               ///< '-' or ']' just seen in a row (comment and CDATA ends)
    std::size_t m_brackets = 0;  ///< open brackets of a DOCTYPE's internal subset
};

/// True when the XML text nests elements deeper than `maxDepth`.
bool exceedsElementDepth(std::string const& text, std::size_t maxDepth);

}  // namespace vantor::filter
