// See XmlDirectReader.hpp for the form this road accepts and why it gives way to the general
// reader. Its one rule: stop (decline) wherever the general reader might read the bytes
// differently, and never call the loader where the general reader would not.
#include "XmlDirectReader.hpp"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <utility>
#include <vector>

#include "ContainedCounts.hpp"
#include "Errors.hpp"
#include "Input.hpp"
#include "ModelLoader.hpp"
#include "ModelWriter.hpp"
#include "Utf.hpp"
#include "XmlForm.hpp"
#include "XmlText.hpp"
#include "lithar/core/Except.hpp"
#include "okf/zero/Messages.hpp"
#include "okf/zero/ModelImpl.hpp"
#include "okf/zero/testing/XmlReading.hpp"

namespace okf::zero::io::detail {

namespace {

/// The serializer's start of a document, up to the value of okf:uri (XmlSerializer.cpp).
constexpr std::string_view HEAD =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<okf:model xmlns:okf=\"urn:okf0:model\" okf:format=\"OKF0\"";

/// Raised where the document leaves the form; never leaves this file.
struct Decline {};

/// Offsets in the document's bytes, which this road leaves as they are.
class BytePositions final : public PositionMap {
public:
    explicit BytePositions(std::string_view bytes) : m_bytes(bytes) {}
    TextPosition locate(std::size_t offset) const override { return positionOf(m_bytes, offset); }

private:
    std::string_view m_bytes;
};

// What a byte may be, as bits: where names may start and go on (ASCII only; the general reader
// takes more), and which bytes the decoder must see (plainLength in XmlText.hpp).
constexpr unsigned char NAME_START = 1, NAME_BYTE = 2, TEXT_SPECIAL = 4, ATTRIBUTE_SPECIAL = 8;

struct ByteClasses {
    unsigned char bits[256] = {};
    constexpr ByteClasses() {
        for (int c = 0; c < 256; ++c) {
            bool const start =
                (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
            if (start)
                bits[c] |= NAME_START | NAME_BYTE;
            if ((c >= '0' && c <= '9') || c == '-' || c == '.')
                bits[c] |= NAME_BYTE;
        }
        for (char c : {'&', '\r'})
            bits[static_cast<unsigned char>(c)] |= TEXT_SPECIAL | ATTRIBUTE_SPECIAL;
        for (char c : {'<', '\n', '\t'})
            bits[static_cast<unsigned char>(c)] |= ATTRIBUTE_SPECIAL;
    }
    constexpr unsigned char operator[](unsigned char c) const { return bits[c]; }
};
constexpr ByteClasses BYTE_CLASS;

bool isNameStart(char c) noexcept {
    return (BYTE_CLASS[static_cast<unsigned char>(c)] & NAME_START) != 0;
}
bool isNameByte(char c) noexcept {
    return (BYTE_CLASS[static_cast<unsigned char>(c)] & NAME_BYTE) != 0;
}

/// The first byte of [p, end) that ends a value or that the decoder must see: '"' and the
/// attribute specials, or '<' and the text specials; `end` when there is none. Sixteen bytes a
/// step where the machine compares them at once: values are most of a document.
char const* findSpecial(char const* p, char const* end, bool attribute) noexcept {
    unsigned char const mask = attribute ? ATTRIBUTE_SPECIAL : TEXT_SPECIAL;
    char const stop = attribute ? '"' : '<';
#if defined(__SSE2__)
    __m128i const stopV = _mm_set1_epi8(stop), amp = _mm_set1_epi8('&'), cr = _mm_set1_epi8('\r'),
                  lt = _mm_set1_epi8('<'), lf = _mm_set1_epi8('\n'), tab = _mm_set1_epi8('\t');
    for (; end - p >= 16; p += 16) {
        __m128i const v = _mm_loadu_si128(reinterpret_cast<__m128i const*>(p));
        __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, stopV), _mm_cmpeq_epi8(v, amp)),
                                    _mm_cmpeq_epi8(v, cr));
        if (attribute) {
            hits = _mm_or_si128(
                hits, _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, lt), _mm_cmpeq_epi8(v, lf)),
                                   _mm_cmpeq_epi8(v, tab)));
        }
        if (int const bits = _mm_movemask_epi8(hits); bits != 0)
            return p + __builtin_ctz(static_cast<unsigned>(bits));
    }
#endif
    for (; p != end; ++p) {
        if (*p == stop || (BYTE_CLASS[static_cast<unsigned char>(*p)] & mask) != 0)
            break;
    }
    return p;
}

class DirectReader {
public:
    DirectReader(ModelLoader& loader, std::string_view bytes)
        : m_loader(loader),
          m_begin(bytes.data()),
          m_p(bytes.data()),
          m_end(bytes.data() + bytes.size()) {}

    /// Reads the whole document into the loader; raises Decline (or the loader's failure).
    void read(std::u16string& uri, bool& hasUri) {
        expect(HEAD);
        hasUri = take(" okf:uri=\"");
        if (hasUri)
            uri = toUtf16(value(true));
        expect(">");
        // As the general reader does, counting the terminator it adds.
        m_loader.reserve((static_cast<std::size_t>(m_end - m_begin) + 1) / TYPICAL_ELEMENT_BYTES);
        for (;;) {
            skipBlanks();
            if (take("</okf:model>"))
                break;
            char const* const start = m_p;
            expect("<okf:element ");
            readElement(start + 1, xml::ELEMENT, nullptr, nullptr, 0, 1);
            readContained();
        }
        skipBlanks();
        if (m_p != m_end)
            throw Decline{};
    }

private:
    /// What a scan of an element's content found on its own level: an entry (read at once,
    /// `end` past it) or a contained element (`end` null, read later).
    struct Item {
        char const* begin;
        char const* end;
        PropertyInfo const* property;
        std::size_t expected;  ///< contained elements of the same property in the container
    };
    /// An element whose contained elements are being read: m_items[next, end).
    struct Frame {
        LoadedElement element;
        std::size_t depth;
        std::size_t begin, next, end;
        char const* close;     ///< its end tag
        char const* closeEnd;  ///< past it
    };
    /// What a scan found besides the items.
    struct Content {
        char const* close = nullptr;
        char const* closeEnd = nullptr;
        bool contained = false;
    };

    /// Where the general reader stands when it makes the next call: where a failure of the
    /// loader is reported, and where a reference is noted.
    void at(char const* p) noexcept { m_loader.setPosition(static_cast<std::size_t>(p - m_begin)); }

    bool take(std::string_view text) noexcept {
        if (static_cast<std::size_t>(m_end - m_p) < text.size() ||
            std::memcmp(m_p, text.data(), text.size()) != 0) {
            return false;
        }
        m_p += text.size();
        return true;
    }
    /// The same for a literal, whose length the compiler then knows (and compares inline).
    template <std::size_t N>
    bool take(char const (&literal)[N]) noexcept {
        constexpr std::size_t size = N - 1;
        if (static_cast<std::size_t>(m_end - m_p) < size || std::memcmp(m_p, literal, size) != 0)
            return false;
        m_p += size;
        return true;
    }
    template <class Text>
    void expect(Text const& text) {
        if (!take(text))
            throw Decline{};
    }
    void skipBlanks() noexcept {
        while (m_p != m_end && (*m_p == ' ' || *m_p == '\n'))
            ++m_p;
    }
    std::string_view name() {
        char const* const begin = m_p;
        if (m_p == m_end || !isNameStart(*m_p))
            throw Decline{};
        while (m_p != m_end && isNameByte(*m_p))
            ++m_p;
        return std::string_view(begin, static_cast<std::size_t>(m_p - begin));
    }
    /// A value up to its end (the closing quote of an attribute, just past the opening one;
    /// the '<' after an entry's text), decoded.
    std::string_view value(bool attribute) {
        char const stop = attribute ? '"' : '<';
        char const* const begin = m_p;
        char const* end = findSpecial(begin, m_end, attribute);
        std::size_t const plain = static_cast<std::size_t>(end - begin);
        if (end == m_end || *end != stop) {
            end = static_cast<char const*>(
                std::memchr(end, stop, static_cast<std::size_t>(m_end - end)));
            if (end == nullptr)
                throw Decline{};
        }
        std::string_view const raw(begin, static_cast<std::size_t>(end - begin));
        m_p = attribute ? end + 1 : end;
        if (plain == raw.size())
            return raw;
        // As the general reader decodes it: by the same decoder, on a terminated copy.
        m_copy.assign(raw);
        std::string_view decoded;
        XmlDecodeError error;
        if (!decodeXmlText(m_copy.c_str(), plain, attribute, m_scratch, decoded, error))
            throw Decline{};
        return decoded;
    }

    /// Reads the element whose start tag begins after "<tag ": its attributes, its entries and
    /// the names of its contained elements (which the general reader all reads before the
    /// element is made), then makes it and links it to `parent`. Leaves a frame when it
    /// contains elements.
    void readElement(char const* tagAt, std::string_view tag, LoadedElement const* parent,
                     PropertyInfo const* containing, std::size_t expected, std::size_t depth) {
        at(tagAt);
        if (depth > MAX_ELEMENT_DEPTH)
            throw Decline{};
        at(m_p);
        expect("okf:class=\"");
        ClassInfo const& info = m_loader.classNamed(value(true));
        expect(" ");
        at(m_p);
        expect("okf:uuid=\"");
        m_loader.beginElement(info, value(true), containing);
        while (take(" ")) {
            at(m_p);
            std::string_view const n = name();
            if (n.substr(0, 4) == xml::PREFIX)
                throw Decline{};
            expect("=\"");
            PropertyInfo const& p = m_loader.propertyNamed(n);
            if (p.role != Role::ATTRIBUTE)
                throw Decline{};
            m_loader.attribute(p, value(true));
        }
        std::size_t const begin = m_items.size();
        char const* contentStart = nullptr;
        Content content;
        if (!take("/>")) {
            expect(">");
            contentStart = m_p;
            content = scan(tag, depth);
        }
        at(tagAt);
        LoadedElement element = m_loader.endAttributes();
        if (parent != nullptr)  // before the push below, which may move the parent's frame
            m_loader.link(*parent, *containing, element, expected);
        if (content.contained) {
            m_frames.push_back(Frame{std::move(element), depth, begin, begin, m_items.size(),
                                     content.close, content.closeEnd});
            m_p = contentStart;
        } else {
            m_items.resize(begin);
            if (content.closeEnd != nullptr)
                m_p = content.closeEnd;
        }
    }

    /// Scans the content of the element at `depth` (m_p just past its start tag) line by line:
    /// entries on its own level are read, contained elements noted, their lines passed over
    /// (readContained reads them, and checks that the items found here tile the content).
    Content scan(std::string_view tag, std::size_t depth) {
        std::size_t const inner = 2 * (depth + 1);
        Content content;
        m_counts.clear();
        std::size_t const begin = m_items.size();
        for (char const* line = m_p;;) {
            if (line == m_end || *line != '\n')
                throw Decline{};
            char const* const indent = line + 1;
            char const* t = indent;
            while (t != m_end && *t == ' ')
                ++t;
            std::size_t const spaces = static_cast<std::size_t>(t - indent);
            if (m_end - t < 2 || *t != '<')
                throw Decline{};
            bool const endTag = t[1] == '/';
            if (spaces == inner && !endTag) {
                m_p = t + 1;
                at(m_p);
                std::string_view const n = name();
                if (take(">")) {
                    readEntry(n);
                    m_items.push_back(Item{t, m_p, nullptr, 0});
                    line = m_p;
                    continue;
                }
                if (m_p == m_end || *m_p != ' ')
                    throw Decline{};
                PropertyInfo const& p = m_loader.propertyNamed(n);
                if (p.role != Role::CHILD && p.role != Role::CHILDREN)
                    throw Decline{};
                if (++m_counts.of(p) > 1 && p.role == Role::CHILD)
                    throw Decline{};
                m_items.push_back(Item{t, nullptr, &p, 0});
                content.contained = true;
            } else if (spaces + 2 == inner && endTag) {
                m_p = t + 2;
                expect(tag);
                expect(">");
                content.close = t;
                content.closeEnd = m_p;
                break;
            } else if (!content.contained || spaces < inner) {
                throw Decline{};
            }
            line =
                static_cast<char const*>(std::memchr(t, '\n', static_cast<std::size_t>(m_end - t)));
            if (line == nullptr)
                throw Decline{};
        }
        for (std::size_t i = begin; i < m_items.size(); ++i) {
            if (m_items[i].end == nullptr)
                m_items[i].expected = m_counts.of(*m_items[i].property);
        }
        return content;
    }

    /// An entry <n>text</n>, "<n>" just taken.
    void readEntry(std::string_view n) {
        PropertyInfo const& p = m_loader.propertyNamed(n);
        if (p.role != Role::LIST && p.role != Role::REFERENCES)
            throw Decline{};
        std::string_view const text = value(false);
        expect("</");
        expect(n);
        expect(">");
        if (p.role == Role::LIST) {
            m_loader.listEntry(p, text);
        } else {
            m_loader.referenceEntry(p, text);
        }
    }

    /// Reads the contained elements of the open frames, depth first, as the general reader
    /// does; between them only blanks and the entries that the scans already read.
    void readContained() {
        while (!m_frames.empty()) {
            Frame& f = m_frames.back();
            std::size_t const inner = 2 * (f.depth + 1);
            while (f.next != f.end && m_items[f.next].end != nullptr) {
                if (!endsLineBefore(m_items[f.next].begin, inner))
                    throw Decline{};
                m_p = m_items[f.next++].end;
            }
            if (f.next == f.end) {
                if (!endsLineBefore(f.close, inner - 2))
                    throw Decline{};
                m_p = f.closeEnd;
                m_items.resize(f.begin);
                m_frames.pop_back();
                continue;
            }
            Item const item = m_items[f.next++];
            if (!endsLineBefore(item.begin, inner))
                throw Decline{};
            std::string_view const tag = item.property->name;
            m_p = item.begin + tag.size() + 2;  // past "<tag ", as the scan found it
            readElement(item.begin + 1, tag, &f.element, item.property, item.expected, f.depth + 1);
        }
    }

    /// Whether what was read last ends (m_p) on the line end just before `next`, which the scan
    /// found indented by `indent` spaces: then only that line end and those spaces lie between.
    bool endsLineBefore(char const* next, std::size_t indent) const noexcept {
        return next - m_p == static_cast<std::ptrdiff_t>(indent + 1) && *m_p == '\n';
    }

    ModelLoader& m_loader;
    char const* const m_begin;
    char const* m_p;
    char const* const m_end;
    std::string m_copy;
    std::string m_scratch;
    std::vector<Frame> m_frames;
    std::vector<Item> m_items;  ///< of every open frame, innermost last
    ContainedCounts m_counts;
};

}  // namespace

bool readXmlDirectly(Model const& target, std::u16string const& source, std::string_view bytes,
                     std::u16string& uri, bool& hasUri) {
    if (!testing::xmlDirectReading() || target->isInTransaction() ||
        findBadByte(bytes, true) != std::string_view::npos) {
        return false;
    }
    BytePositions const positions(bytes);
    std::u16string readUri;
    bool readHasUri = false;
    ModelLoader loader(target, source, positions);
    Transaction tx = target->beginTransaction(false);
    try {
        DirectReader(loader, bytes).read(readUri, readHasUri);
        loader.finish();
    } catch (Decline const&) {
        return false;  // the transaction ends without commit: nothing of it stays
    } catch (lithar::core::except::IException const& e) {
        if (isParseError(e))
            return false;  // the document's fault: the general reader tells what it is
        raiseAsParseError(loader);
    } catch (...) {
        // Not the document's: the general reader, making the same calls, would fail the same
        // way at the same place.
        raiseAsParseError(loader);
    }
    tx.commit();
    testing::countXmlDirectRead();
    uri = std::move(readUri);
    hasUri = readHasUri;
    return true;
}

}  // namespace okf::zero::io::detail
