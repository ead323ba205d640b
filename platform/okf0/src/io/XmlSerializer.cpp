/*
 * Writes a model as XML text. serialize() refuses a null model, then gives a ModelWriter the
 * format object and the text writer they share. elementStart() leaves its tag open for
 * attribute(), until elementEmpty() or contentStart() closes it; only the latter calls for an
 * elementEnd(). The format remembers nothing between calls, so depth and containing property come
 * as arguments.
 */
#include <string_view>

#include "ModelWriter.hpp"
#include "XmlForm.hpp"
#include "okf/zero/Messages.hpp"
#include "okf/zero/io/IO.hpp"

namespace okf::zero::io {

namespace {

using detail::ClassInfo;
using detail::Escape;
using detail::PropertyInfo;
using detail::TextWriter;
using detail::ValueText;

/// The bytes of the XML form (see XmlForm.hpp): one element per line, two spaces per level.
class XmlFormat {
public:
    explicit XmlFormat(TextWriter& w) : m_w(w) {}

    void begin(Model::Impl const& model) {
        m_w.put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<");
        m_w.put(detail::xml::ROOT);
        m_w.put(" xmlns:okf=\"");
        m_w.put(detail::xml::NAMESPACE);
        m_w.put("\" ");
        m_w.put(detail::xml::FORMAT);
        m_w.put("=\"");
        m_w.put(detail::xml::FORMAT_NAME);
        m_w.put("\" ");
        m_w.put(detail::xml::URI);
        m_w.put("=\"");
        // The URI is free text and needs escaping, unlike the fixed names around it.
        m_w.escaped(std::u16string_view(model.getURI()), Escape::XML);
        m_w.put("\">\n");
    }
    void end() {
        m_w.put("</");
        m_w.put(detail::xml::ROOT);
        m_w.put(">\n");
    }

    void elementStart(std::size_t depth, PropertyInfo const* containing, bool /*first*/,
                      ClassInfo const& info, ModelElement::Impl const& e) {
        m_w.indent(depth);
        m_w.put('<');
        m_w.put(tag(containing));
        m_w.put(' ');
        m_w.put(detail::xml::CLASS);
        m_w.put("=\"");
        m_w.put(info.xmlQualifiedName);
        m_w.put("\" ");
        m_w.put(detail::xml::UUID);
        m_w.put("=\"");
        // Exactly the 36 characters of a UUID, 32 digits and 4 hyphens, without a terminator;
        // hence the explicit length below.
        char id[36];
        detail::formatUuid(e.identifier(), id);
        m_w.put(std::string_view(id, sizeof id));
        m_w.put('"');
    }
    void attribute(PropertyInfo const& p, ValueText const& text) {
        m_w.put(' ');
        m_w.put(p.name);
        m_w.put("=\"");
        value(text);
        m_w.put('"');
    }
    void elementEmpty() { m_w.put("/>\n"); }
    void contentStart() { m_w.put(">\n"); }

    // A list gets no wrapper: three values become three sibling elements named after the property.
    void nestedStart(PropertyInfo const&, std::size_t) {}
    void entry(PropertyInfo const& p, ValueText const& text, bool /*first*/, std::size_t depth) {
        m_w.indent(depth);
        m_w.put('<');
        m_w.put(p.name);
        m_w.put('>');
        // Nothing may be put between the tags and the value, since the parser would read added
        // blanks as part of it.
        value(text);
        m_w.put("</");
        m_w.put(p.name);
        m_w.put(">\n");
    }
    void nestedEnd(PropertyInfo const&) {}

    // `containing` must be the one given to elementStart(), or the tags do not match.
    void elementEnd(std::size_t depth, PropertyInfo const* containing) {
        m_w.indent(depth);
        m_w.put("</");
        m_w.put(tag(containing));
        m_w.put(">\n");
    }

private:
    // A top-level element has no containing property and takes the fixed name that the parser
    // expects under the root.
    static std::string_view tag(PropertyInfo const* containing) {
        return containing ? std::string_view(containing->name)
                          : std::string_view(detail::xml::ELEMENT);
    }
    void value(ValueText const& text) {
        if (text.isUtf16) {
            m_w.escaped(text.utf16, Escape::XML);
        } else {
            m_w.escaped(text.utf8, Escape::XML);
        }
    }

    TextWriter& m_w;
};

}  // namespace

void XmlSerializer::serialize(Model const& model, Output& output) {
    if (!model)
        reportException(messages::InvalidValue());
    TextWriter writer(output);
    XmlFormat format(writer);
    detail::ModelWriter<XmlFormat>(format, writer).write(*model.get());
    // Not reached if writing throws.
    output.finish();
}

}  // namespace okf::zero::io
