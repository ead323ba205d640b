// Reading the JSON form (JsonForm.hpp): a checking scan (JsonScan), then Boost.JSON's value tree
// in a monotonic arena (the document is read once and dropped whole), walked with an explicit
// stack. Errors found in the tree name the line of the element object they concern.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <boost/json/monotonic_resource.hpp>
#include <boost/json/value.hpp>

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

namespace json = boost::json;
using detail::ClassInfo;
using detail::LoadedElement;
using detail::ModelLoader;
using detail::PropertyInfo;
using detail::quoted;
using detail::Role;
using detail::TextPosition;

constexpr std::size_t UNKNOWN = static_cast<std::size_t>(-1);

/// Positions: byte offsets while the text is scanned, object numbers (pre-order) afterwards.
class JsonPositions final : public detail::PositionMap {
public:
    JsonPositions(std::string_view text, std::vector<std::size_t> const& objects)
        : m_text(text), m_objects(objects) {}

    void useObjects() noexcept { m_byObject = true; }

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

std::string_view view(json::string const& s) {
    return std::string_view(s.data(), s.size());
}
std::string_view view(json::string_view s) {
    return std::string_view(s.data(), s.size());
}

class JsonReader {
public:
    /// `objects`: how many objects the document holds, the document object included.
    JsonReader(ModelLoader& loader, std::size_t objects) : m_loader(loader), m_objects(objects) {}

    /// Reads the document object; returns whether it gives a model URI.
    bool read(json::value const& document, std::u16string& uri) {
        m_loader.setPosition(m_ordinal++);
        json::object const* root = document.if_object();
        if (root == nullptr)
            m_loader.fail("the document is not a JSON object");
        bool format = false, hasUri = false, elements = false;
        for (auto const& entry : *root) {
            std::string_view const key = view(entry.key());
            json::value const& v = entry.value();
            if (key == detail::json::FORMAT) {
                if (!v.is_string() || view(v.get_string()) != detail::json::FORMAT_NAME) {
                    m_loader.fail("unknown format");
                }
                format = true;
            } else if (key == detail::json::URI) {
                uri = detail::toUtf16(text(v, key));
                hasUri = true;
            } else if (key == detail::json::ELEMENTS) {
                json::array const* list = v.if_array();
                if (list == nullptr)
                    m_loader.fail(quoted(key) + " is not an array");
                // Every other object of the document is an element: room for all of them,
                // not only for the top-level ones, spares the model's index its rehashes.
                m_loader.reserve(m_objects - 1);
                for (json::value const& top : *list)
                    readTree(top);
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
        json::value const* value;
    };
    struct Frame {
        LoadedElement element;
        std::size_t depth = 0;
        std::vector<Child> children;
        std::size_t child = 0;  ///< current entry of `children`
        std::size_t entry = 0;  ///< current element of an array entry
    };

    std::string_view text(json::value const& v, std::string_view key) {
        if (!v.is_string())
            m_loader.failInElement(quoted(key) + " is not a string");
        return view(v.get_string());
    }

    json::array const& array(json::value const& v, PropertyInfo const& p) {
        json::array const* a = v.if_array();
        if (a == nullptr)
            m_loader.failInElement("property " + quoted(p.name) + " is not an array");
        return *a;
    }

    void readTree(json::value const& top) {
        m_frames.clear();
        readElement(top, nullptr, nullptr, 0, 1);
        while (!m_frames.empty()) {
            Frame& f = m_frames.back();
            if (f.child == f.children.size()) {
                m_frames.pop_back();
                continue;
            }
            Child const c = f.children[f.child];
            json::value const* next = nullptr;
            std::size_t expected = 1;
            if (c.property->role == Role::CHILD) {
                next = c.value;
                ++f.child;
            } else {
                json::array const& list = c.value->get_array();  // checked when it was read
                if (f.entry < list.size()) {
                    next = &list[f.entry++];
                    expected = list.size();
                } else {
                    ++f.child;
                    f.entry = 0;
                    continue;
                }
            }
            // Copies: reading the child may push a frame and move `f`.
            LoadedElement const parent = f.element;
            readElement(*next, &parent, c.property, expected, f.depth + 1);
        }
    }

    void readElement(json::value const& v, LoadedElement const* parent,
                     PropertyInfo const* containing, std::size_t expected, std::size_t depth) {
        json::object const* object = v.if_object();
        if (object == nullptr)
            m_loader.failInElement("an element is not a JSON object");
        m_loader.setPosition(m_ordinal++);
        if (depth > detail::MAX_ELEMENT_DEPTH) {
            m_loader.fail("elements nested deeper than " +
                          std::to_string(detail::MAX_ELEMENT_DEPTH) + " levels");
        }
        json::value const* cls = object->if_contains(detail::json::CLASS);
        json::value const* id = object->if_contains(detail::json::UUID);
        if (cls == nullptr)
            m_loader.fail(std::string("an element without ") + detail::json::CLASS);
        if (id == nullptr)
            m_loader.fail(std::string("an element without ") + detail::json::UUID);
        ClassInfo const& info = m_loader.classNamed(text(*cls, detail::json::CLASS));
        m_loader.beginElement(info, text(*id, detail::json::UUID), containing);

        std::vector<Child> children;
        for (auto const& entry : *object) {
            std::string_view const key = view(entry.key());
            json::value const& value = entry.value();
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
                    for (json::value const& e : array(value, p))
                        m_loader.listEntry(p, text(e, key));
                    break;
                case Role::REFERENCES:
                    for (json::value const& e : array(value, p)) {
                        m_loader.referenceEntry(p, text(e, key));
                    }
                    break;
                case Role::CHILD:
                    if (!value.is_object()) {
                        m_loader.failInElement("property " + quoted(key) + " is not an object");
                    }
                    children.push_back({&p, &value});
                    break;
                case Role::CHILDREN:
                    (void)array(value, p);
                    children.push_back({&p, &value});
                    break;
            }
        }
        LoadedElement element = m_loader.endAttributes();
        if (parent != nullptr)
            m_loader.link(*parent, *containing, element, expected);
        if (!children.empty()) {
            m_frames.push_back(Frame{std::move(element), depth, std::move(children), 0, 0});
        }
    }

    ModelLoader& m_loader;
    std::size_t m_objects;
    std::size_t m_ordinal = 0;  ///< pre-order number of the next object
    std::vector<Frame> m_frames;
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
        // Read once, dropped whole: an arena that never frees piecemeal. The tree is built
        // in the same pass that checks the text.
        json::monotonic_resource arena(text.size() * 2 + 1024);
        // Of the arena, so that it takes the tree over as it is (a value of other storage would
        // copy it), and freed before the arena.
        json::value document(&arena);
        scan = detail::scanJson(text, detail::json::MAX_NESTING, &arena, document);
        if (!scan.ok) {
            loader.setPosition(scan.errorOffset);
            loader.fail(scan.error);
        }
        positions.useObjects();
        hasUri = JsonReader(loader, scan.objectOffsets.size()).read(document, uri);
    });
    if (updateUri && hasUri)
        target->setURI(uri);
}

}  // namespace

JSONParser::JSONParser(Model const& target) : m_target(target) {
}

void JSONParser::parseFile(std::u16string const& path, UpdateModelURI option) {
    std::string const text = detail::readFile(path);
    parseJson(m_target, path, text, option == UPDATE_MODEL_URI, false);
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
