// Reading the JSON form (JsonForm.hpp): one checking scan (JsonScan) lays the document out flat,
// with views of the text in place of copies, and the layout is walked with an explicit stack.
// Errors found in the layout name the line of the element object they concern.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Errors.hpp"
#include "Input.hpp"
#include "JsonForm.hpp"
#include "JsonScan.hpp"
#include "ModelLoader.hpp"
#include "ModelWriter.hpp"
#include "Utf.hpp"
#include "okf/zero/Messages.hpp"
#include "okf/zero/io/IO.hpp"

namespace okf::zero::io {

namespace {

using detail::ClassInfo;
using detail::JsonDocument;
using detail::JsonNode;
using detail::LoadedElement;
using detail::ModelLoader;
using detail::PropertyInfo;
using detail::quoted;
using detail::Role;
using detail::TextPosition;
using Kind = JsonNode::Kind;

// Marks an object without a known offset; it has to equal the marker that JsonScan.cpp stores in
// the offsets.
constexpr std::size_t UNKNOWN = static_cast<std::size_t>(-1);

/// Positions: byte offsets while the text is scanned, object numbers (pre-order) afterwards.
class JsonPositions final : public detail::PositionMap {
public:
    // Keeps a reference to the offsets, so it can be built while they are still empty and sees
    // what the scan puts there later.
    JsonPositions(std::string_view text, std::vector<std::size_t> const& objects)
        : m_text(text), m_objects(objects) {}

    // Changes the meaning of later positions from byte offsets to object numbers; there is no way
    // back.
    void useObjects() noexcept { m_byObject = true; }

    // In object mode the search starts at `position`, or at the last object if the number is too
    // large, and walks back. With offsets {1, UNKNOWN, UNKNOWN, 90}, position 2 resolves to offset
    // 1 and position 3 to offset 90. If no offset is known, the start of the text is reported.
    TextPosition locate(std::size_t position) const override {
        if (!m_byObject)
            return detail::positionOf(m_text, position);
        // An object whose first key was escaped has no offset: take the nearest one before.
        for (std::size_t i = std::min(position + 1, m_objects.size()); i-- > 0;) {
            if (m_objects[i] != UNKNOWN)
                return detail::positionOf(m_text, m_objects[i]);
        }
        return detail::positionOf(m_text, 0);
    }

private:
    std::string_view m_text;
    std::vector<std::size_t> const& m_objects;
    bool m_byObject = false;
};

class JsonReader {
public:
    /// `objects`: how many objects the document holds, the document object included.
    JsonReader(ModelLoader& loader, JsonDocument const& document, std::size_t objects)
        : m_loader(loader), m_document(document), m_nodes(document.nodes), m_objects(objects) {}

    /// Reads the document object; returns whether it gives a model URI.
    bool read(std::u16string& uri) {
        m_loader.setPosition(m_ordinal++);
        if (m_nodes[0].kind != Kind::OBJECT)
            m_loader.fail("the document is not a JSON object");
        bool format = false, hasUri = false, elements = false;
        for (std::size_t i = 1; i < m_document.end(0); i = m_document.next(i)) {
            JsonNode const& v = m_nodes[i];
            std::string_view const key = m_document.key(v);
            if (key == detail::json::FORMAT) {
                if (v.kind != Kind::STRING || m_document.text(v) != detail::json::FORMAT_NAME)
                    m_loader.fail("unknown format");
                format = true;
            } else if (key == detail::json::URI) {
                uri = detail::toUtf16(text(v, key));
                hasUri = true;
            } else if (key == detail::json::ELEMENTS) {
                if (v.kind != Kind::ARRAY)
                    m_loader.fail(quoted(key) + " is not an array");
                // Every other object of the document is an element: room for all of them,
                // not only for the top-level ones, spares the model's index its rehashes.
                m_loader.reserve(m_objects - 1);
                for (std::size_t e = i + 1; e < m_document.end(i); e = m_document.next(e))
                    readTree(e);
                elements = true;
            } else {
                m_loader.fail("unknown key " + quoted(key) + " in the document object");
            }
        }
        if (!format)
            m_loader.fail(std::string("the document has no ") + detail::json::FORMAT);
        if (!elements)
            m_loader.fail(std::string("the document has no ") + detail::json::ELEMENTS);
        return hasUri;
    }

private:
    struct Child {
        PropertyInfo const* property;
        std::size_t node;
    };
    struct Frame {
        LoadedElement element;
        std::size_t depth = 0;
        std::size_t child = 0;  ///< current entry of m_children
        std::size_t end = 0;    ///< end of the element's entries in m_children
        std::size_t entry = 0;  ///< node of the next element of an array entry; 0: not begun
    };

    std::string_view text(JsonNode const& v, std::string_view key) {
        if (v.kind != Kind::STRING)
            m_loader.failInElement(quoted(key) + " is not a string");
        return m_document.text(v);
    }

    /// The node of array `v`, checked.
    JsonNode const& array(JsonNode const& v, PropertyInfo const& p) {
        if (v.kind != Kind::ARRAY)
            m_loader.failInElement("property " + quoted(p.name) + " is not an array");
        return v;
    }

    /// The first node of each of the entries of the container at `c`, in order.
    template <class Each>
    void forEntries(std::size_t c, Each&& each) {
        for (std::size_t i = c + 1; i < m_document.end(c); i = m_document.next(i))
            each(m_nodes[i]);
    }

    void readTree(std::size_t top) {
        m_frames.clear();
        m_children.clear();
        readElement(top, nullptr, nullptr, 0, 1);
        while (!m_frames.empty()) {
            Frame& f = m_frames.back();
            if (f.child == f.end) {
                // Its entries follow its container's.
                m_children.resize(m_frames.size() > 1 ? m_frames[m_frames.size() - 2].end : 0);
                m_frames.pop_back();
                continue;
            }
            Child const c = m_children[f.child];
            std::size_t next = c.node;
            std::size_t expected = 1;
            if (c.property->role == Role::CHILD) {
                ++f.child;
            } else {
                // An array: checked when it was read.
                if (f.entry == 0)
                    f.entry = c.node + 1;
                if (f.entry < m_document.end(c.node)) {
                    next = f.entry;
                    f.entry = m_document.next(f.entry);
                    expected = m_document.size(c.node);
                } else {
                    ++f.child;
                    f.entry = 0;
                    continue;
                }
            }
            // Copies: reading the child may push a frame and move `f`.
            LoadedElement const parent = f.element;
            readElement(next, &parent, c.property, expected, f.depth + 1);
        }
    }

    void readElement(std::size_t at, LoadedElement const* parent, PropertyInfo const* containing,
                     std::size_t expected, std::size_t depth) {
        if (m_nodes[at].kind != Kind::OBJECT)
            m_loader.failInElement("an element is not a JSON object");
        m_loader.setPosition(m_ordinal++);
        if (depth > detail::MAX_ELEMENT_DEPTH) {
            m_loader.fail("elements nested deeper than " +
                          std::to_string(detail::MAX_ELEMENT_DEPTH) + " levels");
        }
        JsonNode const* cls = nullptr;
        JsonNode const* id = nullptr;
        forEntries(at, [&](JsonNode const& entry) {
            if (m_document.key(entry) == detail::json::CLASS)
                cls = &entry;
            else if (m_document.key(entry) == detail::json::UUID)
                id = &entry;
        });
        if (cls == nullptr)
            m_loader.fail(std::string("an element without ") + detail::json::CLASS);
        if (id == nullptr)
            m_loader.fail(std::string("an element without ") + detail::json::UUID);
        ClassInfo const& info = m_loader.classNamed(text(*cls, detail::json::CLASS));
        m_loader.beginElement(info, text(*id, detail::json::UUID), containing);

        std::size_t const children = m_children.size();
        for (std::size_t i = at + 1; i < m_document.end(at); i = m_document.next(i)) {
            JsonNode const& value = m_nodes[i];
            std::string_view const key = m_document.key(value);
            if (!key.empty() && key[0] == '$') {
                if (key == detail::json::CLASS || key == detail::json::UUID)
                    continue;
                m_loader.failInElement("unknown key " + quoted(key));
            }
            PropertyInfo const& p = m_loader.propertyNamed(key);
            switch (p.role) {
                case Role::ATTRIBUTE:
                    m_loader.attribute(p, text(value, key));
                    break;
                case Role::LIST:
                    (void)array(value, p);
                    forEntries(i, [&](JsonNode const& e) { m_loader.listEntry(p, text(e, key)); });
                    break;
                case Role::REFERENCES:
                    (void)array(value, p);
                    forEntries(
                        i, [&](JsonNode const& e) { m_loader.referenceEntry(p, text(e, key)); });
                    break;
                case Role::CHILD:
                    if (value.kind != Kind::OBJECT) {
                        m_loader.failInElement("property " + quoted(key) + " is not an object");
                    }
                    m_children.push_back({&p, i});
                    break;
                case Role::CHILDREN:
                    (void)array(value, p);
                    m_children.push_back({&p, i});
                    break;
            }
        }
        LoadedElement element = m_loader.endAttributes();
        if (parent != nullptr)
            m_loader.link(*parent, *containing, element, expected);
        if (m_children.size() > children) {
            m_frames.push_back(Frame{std::move(element), depth, children, m_children.size(), 0});
        }
    }

    ModelLoader& m_loader;
    JsonDocument const& m_document;
    std::vector<JsonNode> const& m_nodes;
    std::size_t m_objects;
    std::size_t m_ordinal = 0;  ///< pre-order number of the next object
    std::vector<Frame> m_frames;
    /// The contained entries of the elements of m_frames, each frame's after its parent's.
    std::vector<Child> m_children;
};

/// `text` is checked for bad UTF-8 unless `isUtf8` says it was made well-formed.
void parseJson(Model const& target, std::u16string const& source, std::string_view text,
               bool updateUri, bool isUtf8) {
    if (!target)
        reportException(messages::CannotCreateWithoutModel());
    detail::JsonScanResult scan;
    JsonPositions positions(text, scan.objectOffsets);
    ModelLoader loader(target, source, positions);
    std::u16string uri;
    bool hasUri = false;
    detail::loadInTransaction(target, loader, [&] {
        std::size_t const bad = isUtf8 ? std::string_view::npos : detail::findBadByte(text, false);
        if (bad != std::string_view::npos) {
            loader.setPosition(bad);
            loader.fail("invalid UTF-8");
        }
        JsonDocument document;
        scan = detail::scanJson(text, detail::json::MAX_NESTING, document);
        if (!scan.ok) {
            loader.setPosition(scan.errorOffset);
            loader.fail(scan.error);
        }
        positions.useObjects();
        hasUri = JsonReader(loader, document, scan.objectOffsets.size()).read(uri);
    });
    if (updateUri && hasUri)
        target->setURI(uri);
}

}  // namespace

JSONParser::JSONParser(Model const& target) : m_target(target) {
}

void JSONParser::parseFile(std::u16string const& path, UpdateModelURI option) {
    detail::Bytes const text = detail::readFile(path);
    parseJson(m_target, path, std::string_view(text.data(), text.size()),
              option == UPDATE_MODEL_URI, false);
}

void JSONParser::parseString(std::u16string const& jsonText) {
    static std::u16string const source(detail::STRING_SOURCE);
    std::string text;
    try {
        text = detail::toUtf8(jsonText);
    } catch (lithar::core::except::IException const& e) {
        detail::raiseParseError(source, TextPosition{},
                                std::string("the text is not UTF-16: ") + e.what());
    }
    parseJson(m_target, source, text, false, true);  // toUtf8 made it well-formed
}

}  // namespace okf::zero::io
