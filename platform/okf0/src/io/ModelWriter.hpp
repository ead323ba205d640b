// The walk shared by the serializers: every top-level element of a model in creation order, each
// with its stored properties in metamodel order (attributes first, then nested content), its
// contained elements nested in list order. Values are read through reflection with
// IN_MEMORY_ONLY, so references to proxies are written by identity and nothing is resolved or
// changed. The walk keeps its own stack (no recursion); containment deeper than
// MAX_ELEMENT_DEPTH, which the parsers would refuse, is refused here too.
//
// A Format writes the bytes of one document form through the TextWriter:
//   begin(model), end(),
//   elementStart(depth, containing property or null, first in its list, class info, element),
//   attribute(property, text), elementEmpty(), contentStart(),
//   nestedStart(property, depth), entry(property, text, first, depth), nestedEnd(property),
//   elementEnd(depth, containing property or null).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ClassInfo.hpp"
#include "TextWriter.hpp"
#include "ValueText.hpp"
#include "okf/zero/Collections.hpp"
#include "okf/zero/ModelImpl.hpp"
#include "okf/zero/Value.hpp"

namespace okf::zero::io::detail {

/// Deepest containment the serializers write and the parsers read (top-level elements are at
/// depth 1).
inline constexpr std::size_t MAX_ELEMENT_DEPTH = 30;

/// The nested content of one property of one element, as views into the element's own
/// collections (or into the value, or into copies when the value owns its list). Made in place
/// and never moved: the views may point into the entry itself.
struct NestedContent {
    /// Reads the value of `p` of `element`; `readNested` then sets the views.
    NestedContent(ModelElement::Impl const& element, PropertyInfo const& p)
        : property(&p),
          value(element.getPropertyValue(
              p.property, ModelElement::Impl::ReflectionPrivateTag::IN_MEMORY_ONLY)) {}
    NestedContent(NestedContent const&) = delete;
    NestedContent& operator=(NestedContent const&) = delete;
    // Only for the vector's sake: entries are made in reserved room and never moved.
    NestedContent(NestedContent&&) = default;

    PropertyInfo const* property;
    Value value;  ///< keeps what the views point into
    std::vector<ModelElement> ownedElements;
    std::vector<std::u16string> ownedStrings;
    ModelElement const* elementsBegin = nullptr;
    ModelElement const* elementsEnd = nullptr;
    std::u16string const* stringsBegin = nullptr;
    std::u16string const* stringsEnd = nullptr;
};

/// Sets the views of `out` on its value; false when there is nothing to write.
bool readNested(NestedContent& out);

/// An element that a document holds as an element of its own: alive and not a proxy.
inline bool isWritable(ModelElement const& e) noexcept {
    return e && !e->isProxy();
}

[[noreturn]] void raiseTooDeep();

template <class Format>
class ModelWriter {
public:
    ModelWriter(Format& format, TextWriter& writer) : m_format(format), m_writer(writer) {
        m_frames.resize(MAX_ELEMENT_DEPTH + 1);
    }

    void write(Model::Impl const& model) {
        m_format.begin(model);
        bool first = true;
        for (ModelElement const& top : model.getTopLevelElements()) {
            if (!isWritable(top))
                continue;
            writeTree(*top, first);
            first = false;
        }
        m_format.end();
        m_writer.flush();
    }

private:
    struct Frame {
        ModelElement::Impl const* element = nullptr;
        PropertyInfo const* containing = nullptr;
        std::size_t depth = 0;
        std::vector<NestedContent> nested;
        std::size_t current = 0;
        bool started = false;
        bool firstEntry = true;
        ModelElement const* cursor = nullptr;
    };

    void writeTree(ModelElement::Impl const& root, bool first) {
        open(root, nullptr, first, 1);
        while (m_depth > 0) {
            Frame& f = m_frames[m_depth - 1];
            if (f.current == f.nested.size()) {
                m_format.elementEnd(f.depth, f.containing);
                --m_depth;
                continue;
            }
            NestedContent& n = f.nested[f.current];
            PropertyInfo const& p = *n.property;
            if (!f.started) {
                m_format.nestedStart(p, f.depth + 1);
                f.started = true;
                f.firstEntry = true;
                f.cursor = n.elementsBegin;
            }
            if (p.role == Role::CHILD || p.role == Role::CHILDREN) {
                while (f.cursor != n.elementsEnd && !isWritable(*f.cursor))
                    ++f.cursor;
                if (f.cursor != n.elementsEnd) {
                    ModelElement::Impl const& child = **f.cursor++;
                    bool const firstChild = f.firstEntry;
                    f.firstEntry = false;
                    open(child, &p, firstChild, f.depth + 1);  // may push: `f` is not used after
                    continue;
                }
            } else {
                writeEntries(n, f.depth + 1);
            }
            m_format.nestedEnd(p);
            ++f.current;
            f.started = false;
        }
    }

    void writeEntries(NestedContent const& n, std::size_t depth) {
        PropertyInfo const& p = *n.property;
        bool first = true;
        if (p.role == Role::LIST) {
            for (auto const* s = n.stringsBegin; s != n.stringsEnd; ++s) {
                ValueText text;
                text.isUtf16 = true;
                text.utf16 = *s;
                m_format.entry(p, text, first, depth);
                first = false;
            }
            return;
        }
        for (auto const* e = n.elementsBegin; e != n.elementsEnd; ++e) {
            if (!*e)
                continue;  // null or dead: nothing to refer to
            ValueText text;
            formatUuid((*e)->identifier(), text.buffer);
            text.utf8 = std::string_view(text.buffer, UUID_TEXT_SIZE);
            text.plain = true;
            m_format.entry(p, text, first, depth);
            first = false;
        }
    }

    void open(ModelElement::Impl const& e, PropertyInfo const* containing, bool first,
              std::size_t depth) {
        if (depth > MAX_ELEMENT_DEPTH)
            raiseTooDeep();
        ClassInfo const& info = m_classes.forClass(*e.getMetaClass().get());
        m_format.elementStart(depth, containing, first, info, e);
        auto const& tag = ModelElement::Impl::ReflectionPrivateTag::IN_MEMORY_ONLY;
        for (std::uint32_t index : info.attributes) {
            PropertyInfo const& p = info.properties[index];
            if (!e.hasPropertyValue(p.property, tag))
                continue;
            Value const value = e.getPropertyValue(p.property, tag);
            ValueText text;
            if (textOf(p, value, text))
                m_format.attribute(p, text);
        }
        Frame& f = m_frames[m_depth];
        f.nested.clear();
        f.nested.reserve(info.nested.size());  // entries point into themselves: no reallocation
        for (std::uint32_t index : info.nested) {
            PropertyInfo const& p = info.properties[index];
            if (!e.hasPropertyValue(p.property, tag))
                continue;
            f.nested.emplace_back(e, p);
            if (!readNested(f.nested.back()))
                f.nested.pop_back();
        }
        if (f.nested.empty()) {
            m_format.elementEmpty();
            return;
        }
        m_format.contentStart();
        f.element = &e;
        f.containing = containing;
        f.depth = depth;
        f.current = 0;
        f.started = false;
        ++m_depth;
    }

    Format& m_format;
    TextWriter& m_writer;
    ClassLookup m_classes;
    std::vector<Frame> m_frames;
    std::size_t m_depth = 0;
};

}  // namespace okf::zero::io::detail
