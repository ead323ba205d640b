#include "ElementDepth.hpp"

#include <cstring>

namespace vantor::filter {

namespace {

constexpr char const COMMENT_OPENER[] = "--";
constexpr char const CDATA_OPENER[] = "[CDATA[";
constexpr char const DOCTYPE_NAME[] = "DOCTYPE";

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

/// Whether `text` is a beginning of `whole`.
bool beginsLike(std::string const& text, char const* whole) {
    return text.size() <= std::strlen(whole) && std::strncmp(text.c_str(), whole, text.size()) == 0;
}

}  // namespace

void ElementDepthScanner::openElement() {
    if (++m_depth > m_maxDepth)
        m_exceeded = true;
}

void ElementDepthScanner::bang(char c) {
    m_bang.push_back(c);
    m_previous = 0;
    m_run = 0;
    if (m_bang == COMMENT_OPENER) {
        m_state = State::COMMENT;
    } else if (m_bang == CDATA_OPENER) {
        m_state = State::CDATA;
    } else if (m_bang.size() == sizeof DOCTYPE_NAME &&
               m_bang.compare(0, sizeof DOCTYPE_NAME - 1, DOCTYPE_NAME) == 0 && isSpace(c)) {
        m_state = State::DOCTYPE;  // the white space after the name is the declaration's own
        m_brackets = 0;
    } else if (!beginsLike(m_bang, COMMENT_OPENER) && !beginsLike(m_bang, CDATA_OPENER) &&
               !(m_bang.size() < sizeof DOCTYPE_NAME && beginsLike(m_bang, DOCTYPE_NAME))) {
        // A declaration of another kind, read to its first '>'. The bytes before this one began
        // one of the openers above, none of which holds '>': only this one can end it.
        m_state = c == '>' ? State::TEXT : State::DECL;
    }
}

char const* ElementDepthScanner::tag(char const* p, char const* end) {
    // Most of a legacy file is tags: their bytes are run through here without a state switch
    // per byte.
    char const* const start = p;
    while (p < end) {
        char const c = *p++;
        if (m_quote != 0) {
            auto const* close = static_cast<char const*>(std::memchr(p - 1, m_quote, end - p + 1));
            if (close == nullptr) {
                m_previous = end[-1];
                return end;
            }
            p = close + 1;
            m_quote = 0;
        } else if (c == '"' || c == '\'') {
            m_quote = c;
        } else if (c == '>') {
            char const before = p - 1 > start ? p[-2] : m_previous;
            if (before != '/')
                openElement();
            m_state = State::TEXT;
            return p;
        }
    }
    m_previous = end[-1];
    return end;
}

bool ElementDepthScanner::feed(char const* data, std::size_t size) {
    char const* const end = data + size;
    char const* p = data;
    while (p < end && !m_exceeded) {
        if (m_state == State::TEXT) {
            auto const* open = static_cast<char const*>(std::memchr(p, '<', end - p));
            if (open == nullptr)
                return m_exceeded;
            p = open + 1;
            m_state = State::OPENED;
            continue;
        }
        char const c = *p++;
        switch (m_state) {
            case State::OPENED:
                m_previous = 0;
                m_quote = 0;
                if (c == '!') {
                    m_bang.clear();
                    m_state = State::BANG;
                } else if (c == '?') {
                    m_state = State::PI;
                } else if (c == '/') {
                    if (m_depth > 0)
                        --m_depth;
                    m_state = State::END_TAG;
                } else {
                    // The byte is the tag's first: read it as such.
                    m_state = State::TAG;
                    --p;
                }
                break;
            case State::BANG:
                bang(c);
                break;
            case State::TAG:
                --p;
                p = tag(p, end);
                break;
            case State::END_TAG:
            case State::DECL: {
                auto const* close = static_cast<char const*>(std::memchr(p - 1, '>', end - p + 1));
                p = close == nullptr ? end : close + 1;
                if (close != nullptr)
                    m_state = State::TEXT;
                break;
            }
            case State::COMMENT:
            case State::CDATA: {
                char const closer = m_state == State::COMMENT ? '-' : ']';
                if (c == '>' && m_run >= 2) {
                    m_state = State::TEXT;
                } else {
                    m_run = c == closer ? m_run + 1 : 0;
                }
                break;
            }
            case State::PI:
                if (c == '>' && m_previous == '?')
                    m_state = State::TEXT;
                m_previous = c;
                break;
            case State::DOCTYPE:
                if (m_brackets == 0) {
                    if (c == '>')
                        m_state = State::TEXT;
                    else if (c == '[')
                        m_brackets = 1;
                } else if (c == '[') {
                    ++m_brackets;
                } else if (c == ']') {
                    --m_brackets;
                }
                break;
            case State::TEXT:
                break;
        }
    }
    return m_exceeded;
}

bool ElementDepthScanner::finish() {
    // A start tag cut off by the end of the text: the parser has read it as an element by then.
    if (m_state == State::OPENED || m_state == State::TAG) {
        openElement();
        m_state = State::TEXT;
    }
    return m_exceeded;
}

bool exceedsElementDepth(std::string const& text, std::size_t maxDepth) {
    ElementDepthScanner scanner(maxDepth);
    return scanner.feed(text.data(), text.size()) || scanner.finish();
}

}  // namespace vantor::filter
