#include <cstdio>
#include <string_view>

#include "ModelWriter.hpp"
#include "Utf.hpp"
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

/// "U+0001" for the character at `offset` of a text that the XML form could not carry.
std::u16string characterName(ValueText const& text, std::size_t offset) {
    std::uint32_t c = 0;
    if (text.isUtf16) {
        c = text.utf16[offset];
    } else {
        std::u16string const rest = detail::toUtf16(text.utf8.substr(offset, 4));
        c = rest.empty() ? 0 : rest[0];
    }
    char name[12];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    return detail::toUtf16(name);
}

/// The bytes of the XML form (see XmlForm.hpp): one element per line, two spaces per level.
///
/// XML cannot carry every character a string may hold (most C0 controls, U+FFFE, U+FFFF):
/// such a value raises "CharacterNotAllowed" naming the element and the property, before the
/// output is finished, so that no document is made that an XML reader would refuse.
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
        std::u16string_view const uri(model.getURI());
        if (std::size_t const refused = m_w.escaped(uri, Escape::XML);
            refused != TextWriter::WRITTEN) {
            ValueText text;
            text.isUtf16 = true;
            text.utf16 = uri;
            char id[36];
            detail::formatUuid(model.identifier(), id);
            reportException(messages::CharacterNotAllowed(u"okf.zero.Model",
                                                          detail::toUtf16(std::string_view(id, 36)),
                                                          u"uri", characterName(text, refused)));
        }
        m_w.put("\">\n");
    }
    void end() {
        m_w.put("</");
        m_w.put(detail::xml::ROOT);
        m_w.put(">\n");
    }

    void elementStart(std::size_t depth, PropertyInfo const* containing, bool /*first*/,
                      ClassInfo const& info, ModelElement::Impl const& e) {
        m_open[depth] = {&info, &e};
        m_depth = depth;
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
        // In place: a copy from a stack buffer would read the bytes just stored one by one.
        detail::formatUuid(e.identifier(), m_w.claim(detail::UUID_TEXT_SIZE));
        m_w.advance(detail::UUID_TEXT_SIZE);
        m_w.put('"');
    }
    void attribute(PropertyInfo const& p, ValueText const& text) {
        m_w.put(' ');
        m_w.put(p.name);
        m_w.put("=\"");
        value(text, p, m_depth);
        m_w.put('"');
    }
    void elementEmpty() { m_w.put("/>\n"); }
    void contentStart() { m_w.put(">\n"); }

    void nestedStart(PropertyInfo const&, std::size_t) {}
    void entry(PropertyInfo const& p, ValueText const& text, bool /*first*/, std::size_t depth) {
        m_w.indent(depth);
        m_w.put('<');
        m_w.put(p.name);
        m_w.put('>');
        value(text, p, depth - 1);  // the entries of the element one level up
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
    static std::string_view tag(PropertyInfo const* containing) {
        return containing ? std::string_view(containing->name)
                          : std::string_view(detail::xml::ELEMENT);
    }
    /// Writes a value of property `p` of the element open at `depth`.
    void value(ValueText const& text, PropertyInfo const& p, std::size_t depth) {
        if (text.plain) {
            m_w.put(text.utf8);
            return;
        }
        std::size_t const refused = text.isUtf16 ? m_w.escaped(text.utf16, Escape::XML)
                                                 : m_w.escaped(text.utf8, Escape::XML);
        if (refused != TextWriter::WRITTEN)
            raiseNotAllowed(text, refused, p, m_open[depth]);
    }

    struct OpenElement {
        ClassInfo const* info = nullptr;
        ModelElement::Impl const* element = nullptr;
    };

    [[noreturn]] static void raiseNotAllowed(ValueText const& text, std::size_t offset,
                                             PropertyInfo const& p, OpenElement const& open) {
        char id[36];
        detail::formatUuid(open.element->identifier(), id);
        reportException(messages::CharacterNotAllowed(
            detail::toUtf16(open.info->qualifiedName), detail::toUtf16(std::string_view(id, 36)),
            detail::toUtf16(p.name), characterName(text, offset)));
    }

    TextWriter& m_w;
    /// The element whose start tag, attributes and entries are being written, by depth.
    OpenElement m_open[detail::MAX_ELEMENT_DEPTH + 1];
    std::size_t m_depth = 0;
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
