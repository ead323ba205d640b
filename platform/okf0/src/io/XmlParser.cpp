// Reading the XML form (XmlForm.hpp). pugixml builds the tree in place in our own copy of the
// bytes, without decoding anything (XmlText does that, strictly); the checks that pugixml leaves
// out are made here: the bytes are valid UTF-8 without forbidden controls, there is no DOCTYPE,
// nothing but one root element (and comments, processing instructions, an XML declaration at
// the very start), no attribute twice. The tree is walked with an explicit stack.
// The serializer's own documents are first offered to XmlDirectReader, which reads them
// without a tree and leaves everything else, errors included, to this reader.
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <strings.h>

#include <pugixml.hpp>

#include "ContainedCounts.hpp"
#include "Errors.hpp"
#include "Input.hpp"
#include "ModelLoader.hpp"
#include "ModelWriter.hpp"
#include "Utf.hpp"
#include "XmlDirectReader.hpp"
#include "XmlForm.hpp"
#include "XmlText.hpp"
#include "okf/zero/Messages.hpp"
#include "okf/zero/io/IO.hpp"

namespace okf::zero::io {

namespace {

using detail::ClassInfo;
using detail::ContainedCounts;
using detail::LoadedElement;
using detail::ModelLoader;
using detail::PropertyInfo;
using detail::quoted;
using detail::Role;
using detail::TextPosition;

// Doctype and declaration nodes are asked for so that open() can refuse or check them; without the
// flags pugixml would skip both silently. A blank text that is its parent's only child is kept, so
// a list entry holding one space keeps it. The fragment flag lets text at the top level and a
// missing root through to open(), which reports them itself. Escape and line-end handling stay
// off, leaving values raw for decodeXmlText().
constexpr unsigned PARSE_OPTIONS = pugi::parse_doctype | pugi::parse_declaration |
                                   pugi::parse_cdata | pugi::parse_ws_pcdata_single |
                                   pugi::parse_fragment;

/// Byte offsets to lines and columns, on the bytes as they were before pugixml wrote its
/// terminators into them (a file is read again for that; this happens only on errors).
class XmlPositions final : public detail::PositionMap {
public:
    XmlPositions(detail::Bytes const& modified, std::string const* pristine,
                 std::u16string const* file)
        : m_modified(modified), m_pristine(pristine), m_file(file) {}

    TextPosition locate(std::size_t offset) const override {
        if (m_pristine != nullptr)
            return detail::positionOf(*m_pristine, offset);
        if (m_file != nullptr) {
            try {
                detail::Bytes const again = detail::readFile(*m_file);
                if (again.size() + 1 == m_modified.size())
                    return detail::positionOf(std::string_view(again.data(), again.size()), offset);
            } catch (...) {
                // Gone or changed since: count on the bytes at hand.
            }
        }
        return detail::positionOf(std::string_view(m_modified.data(), m_modified.size()), offset);
    }

private:
    detail::Bytes const& m_modified;
    std::string const* m_pristine;
    std::u16string const* m_file;
};

// An empty string counts as blank.
bool isBlank(char const* s) noexcept {
    for (; *s; ++s) {
        if (*s != ' ' && *s != '\t' && *s != '\n' && *s != '\r')
            return false;
    }
    return true;
}

/// The first character of `s` that is not white space (where text is reported).
char const* skipBlanks(char const* s) noexcept {
    // The terminating NUL is not among the four characters, so the loop ends there for an
    // all-blank string.
    while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r')
        ++s;
    return s;
}

// When `s` is the shorter one, its NUL differs from the prefix character and ends the loop before
// anything is read past it.
bool startsWith(char const* s, char const* prefix) noexcept {
    for (; *prefix; ++s, ++prefix) {
        if (*s != *prefix)
            return false;
    }
    return true;
}

/// Whether attribute `name` is one of the framework's (okf:...). Spelled out, as the prefix is
/// asked of every attribute: most names differ at their first byte.
bool isFrameworkName(char const* name) noexcept {
    static_assert(detail::xml::PREFIX[0] == 'o' && detail::xml::PREFIX[1] == 'k' &&
                  detail::xml::PREFIX[2] == 'f' && detail::xml::PREFIX[3] == ':' &&
                  detail::xml::PREFIX[4] == '\0');
    return name[0] == 'o' && name[1] == 'k' && name[2] == 'f' && name[3] == ':';
}

/// Whether `name` (a framework name) is `frameworkName`: the framework's names differ at the
/// byte after the prefix, which is compared first.
bool isNamed(char const* name, char const* frameworkName) noexcept {
    return name[4] == frameworkName[4] && std::strcmp(name + 4, frameworkName + 4) == 0;
}

class XmlReader {
public:
    XmlReader(ModelLoader& loader, detail::Bytes& buffer) : m_loader(loader), m_buffer(buffer) {}

    /// Parses the bytes and checks the document level; returns the root element.
    pugi::xml_node open(pugi::xml_document& doc) {
        std::size_t const bad =
            detail::findBadByte(std::string_view(m_buffer.data(), m_buffer.size()), true);
        if (bad != std::string_view::npos) {
            failAt(bad, "invalid UTF-8 or a character that XML does not allow");
        }
        std::size_t const size = m_buffer.size();
        m_buffer.push_back('\0');  // pugixml's end, inside our buffer
        pugi::xml_parse_result const result = doc.load_buffer_inplace(
            m_buffer.data(), m_buffer.size(), PARSE_OPTIONS, pugi::encoding_utf8);
        if (!result)
            failAt(static_cast<std::size_t>(result.offset), result.description());
        std::size_t const bom = size >= 3 && std::memcmp(m_buffer.data(), "\xEF\xBB\xBF", 3) == 0;

        pugi::xml_node root;
        bool first = true;
        for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
            switch (n.type()) {
                case pugi::node_declaration:
                    if (!first || offsetOf(n.name()) != 2 + 3 * bom) {
                        failAt(offsetOf(n.name()), "an XML declaration that is not at the start");
                    }
                    checkDeclaration(n);
                    break;
                case pugi::node_doctype:
                    failAt(offsetOf(n.value()),
                           "a document type declaration (DOCTYPE) is not "
                           "allowed");
                case pugi::node_pcdata:
                case pugi::node_cdata:
                    if (!isBlank(n.value())) {
                        failAt(offsetOf(skipBlanks(n.value())), "text outside the root element");
                    }
                    break;
                case pugi::node_element:
                    if (root)
                        failAt(offsetOf(n.name()), "a second root element");
                    root = n;
                    break;
                default:
                    break;
            }
            first = false;
        }
        if (!root)
            failAt(size, size == 0 ? "the document is empty" : "no root element");
        if (std::strcmp(root.name(), detail::xml::ROOT) != 0) {
            failAt(offsetOf(root.name()), "the root element is " + quoted(root.name()) + ", not " +
                                              quoted(detail::xml::ROOT));
        }
        return root;
    }

    /// Reads the root's attributes; returns the model URI the document gives (or none).
    bool readRoot(pugi::xml_node root, std::u16string& uri) {
        // `uri` is written only if the attribute is there, so the caller has to look at the result
        // before using it. The format attribute is required, the URI is not.
        bool format = false, hasUri = false;
        for (pugi::xml_attribute a = root.first_attribute(); a; a = a.next_attribute()) {
            char const* name = a.name();
            m_loader.setPosition(offsetOf(name));
            checkUniqueAttribute(root, a);
            if (std::strcmp(name, detail::xml::FORMAT) == 0) {
                // Compared raw: a format name spelled with character references is refused.
                if (std::strcmp(a.value(), detail::xml::FORMAT_NAME) != 0) {
                    m_loader.fail("unknown format " + quoted(a.value()));
                }
                format = true;
            } else if (std::strcmp(name, detail::xml::URI) == 0) {
                // The decoded view may lie in m_scratch; the conversion makes a string of its own
                // from it at once.
                uri = detail::toUtf16(decode(a.value(), true));
                hasUri = true;
            } else if (!startsWith(name, "xmlns")) {
                // Names beginning with "xmlns" do not get here; namespace declarations are
                // accepted whatever their value.
                m_loader.fail("unknown attribute " + quoted(name) + " of the root element");
            }
        }
        if (!format) {
            failAt(offsetOf(root.name()),
                   std::string("the root element has no ") + detail::xml::FORMAT + " attribute");
        }
        return hasUri;
    }

    void readElements(pugi::xml_node root) {
        // Counting the elements would cost a walk over the whole document; its size tells
        // well enough (an element of a filter file takes about 190 bytes of XML).
        m_loader.reserve(m_buffer.size() / detail::TYPICAL_ELEMENT_BYTES);
        for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) {
            if (n.type() != pugi::node_element) {
                checkIgnorable(n);
                continue;
            }
            if (std::strcmp(n.name(), detail::xml::ELEMENT) != 0) {
                failAt(offsetOf(n.name()),
                       "expected " + quoted(detail::xml::ELEMENT) + ", found " + quoted(n.name()));
            }
            readTree(n);
        }
    }

private:
    /// A contained element still to read, and how many its container has for its property.
    struct Child {
        pugi::xml_node node;
        PropertyInfo const* property;
        // Known only when the whole container has been scanned; 0 until then.
        std::size_t expected;
    };
    /// An attribute of the element being read (name null: not given).
    struct Attribute {
        char const* name;
        char const* value;
    };
    /// An element whose contained elements are being read: m_children[next, end).
    struct Frame {
        LoadedElement element;
        std::size_t depth;
        // Indices, not iterators, because m_children grows while deeper elements are read. `begin`
        // stays put so that the range can be cut off at the end, `next` moves towards `end`.
        std::size_t begin, next, end;
    };

    // `p` must point into m_buffer, as the names and values of parsed nodes do.
    std::size_t offsetOf(char const* p) const noexcept {
        return static_cast<std::size_t>(p - m_buffer.data());
    }
    // Callers rely on this not returning: the DOCTYPE case in open(), for example, has no break
    // after it.
    [[noreturn]] void failAt(std::size_t offset, std::string const& description) {
        m_loader.setPosition(offset);
        m_loader.fail(description);
    }

    std::string_view decode(char const* raw, bool attribute) {
        std::size_t const plain = detail::plainLength(raw, attribute);
        if (raw[plain] == '\0')
            return std::string_view(raw, plain);
        return decodeRest(raw, plain, attribute);
    }
    std::string_view decodeRest(char const* raw, std::size_t plain, bool attribute) {
        std::string_view decoded;
        detail::XmlDecodeError error;
        if (!detail::decodeXmlText(raw, plain, attribute, m_scratch, decoded, error)) {
            failAt(offsetOf(raw) + error.offset, error.description);
        }
        return decoded;
    }

    void checkDeclaration(pugi::xml_node declaration) {
        for (pugi::xml_attribute a = declaration.first_attribute(); a; a = a.next_attribute()) {
            // Case does not matter here, so "utf-8" passes, and so does a declaration without an
            // encoding.
            if (std::strcmp(a.name(), "encoding") == 0 && strcasecmp(a.value(), "UTF-8") != 0) {
                failAt(offsetOf(a.name()),
                       "encoding " + quoted(a.value()) + " (documents are UTF-8)");
            }
        }
    }

    // Blanks between elements are layout. Other text is an error, reported at its first character
    // that is not blank.
    void checkIgnorable(pugi::xml_node n) {
        if ((n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) &&
            !isBlank(n.value())) {
            char const* text = skipBlanks(n.value());
            failAt(offsetOf(text), "unexpected text " + quoted(text));
        }
    }

    void checkUniqueAttribute(pugi::xml_node element, pugi::xml_attribute a) {
        // Looks only at the attributes before `a`, so the second of two equal names is the one
        // reported.
        for (pugi::xml_attribute b = element.first_attribute(); b != a; b = b.next_attribute()) {
            if (std::strcmp(a.name(), b.name()) == 0) {
                failAt(offsetOf(a.name()), "attribute " + quoted(a.name()) + " given twice");
            }
        }
    }

    /// The text of a list or reference entry: its character data, decoded.
    std::string_view entryText(pugi::xml_node entry) {
        if (pugi::xml_attribute a = entry.first_attribute()) {
            failAt(offsetOf(a.name()), "unexpected attribute " + quoted(a.name()));
        }
        pugi::xml_node const only = entry.first_child();
        pugi::xml_node_type const type = only.type();
        if (type == pugi::node_null)
            return std::string_view();
        if ((type == pugi::node_pcdata || type == pugi::node_cdata) && !only.next_sibling())
            return type == pugi::node_pcdata ? decode(only.value(), false) : only.value();
        std::string joined;
        for (pugi::xml_node n = only; n; n = n.next_sibling()) {
            if (n.type() == pugi::node_pcdata) {
                joined += decode(n.value(), false);
            } else if (n.type() == pugi::node_cdata) {
                joined += n.value();
            } else if (n.type() == pugi::node_element) {
                failAt(offsetOf(n.name()), "unexpected element " + quoted(n.name()));
            }
        }
        m_joined = std::move(joined);
        return m_joined;
    }

    void readTree(pugi::xml_node top) {
        m_frames.clear();
        m_children.clear();
        readElement(top, nullptr, nullptr, 0, 1);
        while (!m_frames.empty()) {
            Frame& f = m_frames.back();
            if (f.next == f.end) {
                m_children.resize(f.begin);
                m_frames.pop_back();
                continue;
            }
            // The child is copied out: reading it may grow m_children. `f` itself may move only
            // when the child pushes a frame of its own, which comes after its link to `f`.
            Child const child = m_children[f.next++];
            readElement(child.node, &f.element, child.property, child.expected, f.depth + 1);
        }
    }

    void readElement(pugi::xml_node node, LoadedElement const* parent,
                     PropertyInfo const* containing, std::size_t expected, std::size_t depth) {
        char const* const elementName = node.name();
        m_loader.setPosition(offsetOf(elementName));
        if (depth > detail::MAX_ELEMENT_DEPTH) {
            m_loader.fail("elements nested deeper than " +
                          std::to_string(detail::MAX_ELEMENT_DEPTH) + " levels");
        }
        // The framework's attributes first: they say what the element is. The others are noted
        // on the way, so that the tree is walked once.
        Attribute classAttr{}, uuidAttr{};
        m_attributes.clear();
        // The walks below end on what they read anyway: past the last attribute comes the empty
        // one, whose name is empty (a parsed attribute has a name), past the last child the
        // empty node, of type node_null.
        for (pugi::xml_attribute a = node.first_attribute();; a = a.next_attribute()) {
            char const* name = a.name();
            if (*name == '\0')
                break;
            if (!isFrameworkName(name)) {
                m_attributes.push_back(Attribute{name, a.value()});
                continue;
            }
            Attribute* slot = isNamed(name, detail::xml::CLASS)  ? &classAttr
                              : isNamed(name, detail::xml::UUID) ? &uuidAttr
                                                                 : nullptr;
            if (slot == nullptr)
                failAt(offsetOf(name), "unknown attribute " + quoted(name));
            if (slot->name != nullptr)
                failAt(offsetOf(name), "attribute " + quoted(name) + " given twice");
            *slot = Attribute{name, a.value()};
        }
        if (classAttr.name == nullptr)
            m_loader.fail(std::string("an element without ") + detail::xml::CLASS);
        if (uuidAttr.name == nullptr)
            m_loader.fail(std::string("an element without ") + detail::xml::UUID);
        m_loader.setPosition(offsetOf(classAttr.name));
        ClassInfo const& info = m_loader.classNamed(decode(classAttr.value, true));
        m_loader.setPosition(offsetOf(uuidAttr.name));
        m_loader.beginElement(info, decode(uuidAttr.value, true), containing);

        for (Attribute const& a : m_attributes) {
            m_loader.setPosition(offsetOf(a.name));
            PropertyInfo const& p = m_loader.propertyNamed(a.name);
            if (p.role != Role::ATTRIBUTE) {
                m_loader.failInElement("property " + quoted(a.name) +
                                       " is written as nested elements, not as an attribute");
            }
            m_loader.attribute(p, decode(a.value, true));
        }

        // Lists and references now (they are staged before the element exists); contained
        // elements are noted and read after it.
        std::size_t const begin = m_children.size();
        m_counts.clear();
        for (pugi::xml_node n = node.first_child();; n = n.next_sibling()) {
            pugi::xml_node_type const type = n.type();
            if (type == pugi::node_null)
                break;
            if (type != pugi::node_element) {
                checkIgnorable(n);
                continue;
            }
            char const* const name = n.name();
            m_loader.setPosition(offsetOf(name));
            PropertyInfo const& p = m_loader.propertyNamed(name);
            switch (p.role) {
                case Role::ATTRIBUTE:
                    m_loader.failInElement("property " + quoted(p.name) +
                                           " is written as an attribute");
                case Role::LIST:
                    m_loader.listEntry(p, entryText(n));
                    break;
                case Role::REFERENCES:
                    m_loader.referenceEntry(p, entryText(n));
                    break;
                case Role::CHILD:
                case Role::CHILDREN: {
                    std::size_t& count = m_counts.of(p);
                    if (++count > 1 && p.role == Role::CHILD) {
                        m_loader.failInElement("property " + quoted(p.name) +
                                               " holds one element, the document gives more");
                    }
                    m_children.push_back(Child{n, &p, 0});
                    break;
                }
            }
        }
        for (std::size_t i = begin; i < m_children.size(); ++i) {
            m_children[i].expected = m_counts.of(*m_children[i].property);
        }

        m_loader.setPosition(offsetOf(elementName));
        LoadedElement element = m_loader.endAttributes();
        if (parent != nullptr)  // before the push below, which may move the parent's frame
            m_loader.link(*parent, *containing, element, expected);
        if (m_children.size() > begin) {
            m_frames.push_back(Frame{std::move(element), depth, begin, begin, m_children.size()});
        }
    }

    ModelLoader& m_loader;
    detail::Bytes& m_buffer;
    std::string m_scratch;
    std::string m_joined;
    std::vector<Frame> m_frames;
    std::vector<Child> m_children;  ///< of every open frame, innermost last
    ContainedCounts m_counts;
    /// The attributes of the element being read that are not the framework's, in document order.
    std::vector<Attribute> m_attributes;
};

void parseXml(Model const& target, std::u16string const& source, detail::Bytes& buffer,
              std::string const* pristine, std::u16string const* file, bool updateUri) {
    if (!target)
        reportException(messages::CannotCreateWithoutModel());
    std::u16string uri;
    bool hasUri = false;
    if (detail::readXmlDirectly(target, source, std::string_view(buffer.data(), buffer.size()), uri,
                                hasUri)) {
        if (updateUri && hasUri)
            target->setURI(uri);
        return;
    }
    XmlPositions positions(buffer, pristine, file);
    ModelLoader loader(target, source, positions);
    XmlReader reader(loader, buffer);
    pugi::xml_document doc;
    detail::loadInTransaction(target, loader, [&] {
        pugi::xml_node root = reader.open(doc);
        hasUri = reader.readRoot(root, uri);
        reader.readElements(root);
    });
    if (updateUri && hasUri)
        target->setURI(uri);
}

}  // namespace

XmlParser::XmlParser(Model const& target) : m_target(target) {
}

void XmlParser::parseFile(std::u16string const& path, UpdateModelURI option) {
    detail::Bytes buffer = detail::readFile(path);
    parseXml(m_target, path, buffer, nullptr, &path, option == UPDATE_MODEL_URI);
}

void XmlParser::parseString(std::string const& utf8Text) {
    detail::Bytes buffer;
    buffer.reserve(utf8Text.size() + 1);  // room for pugixml's terminator
    buffer.assign(utf8Text.begin(), utf8Text.end());
    static std::u16string const source(detail::STRING_SOURCE);
    parseXml(m_target, source, buffer, &utf8Text, nullptr, false);
}

}  // namespace okf::zero::io
