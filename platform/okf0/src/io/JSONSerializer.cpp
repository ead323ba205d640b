/*
 * Writes a model as one JSON document: `JsonFormat` supplies the punctuation, and `ModelWriter` is
 * given it together with the `TextWriter` it writes to. Both share that writer, so the order of
 * calls is the order of the bytes. Separators come from two places: the `first` flags for array
 * entries, the stored key texts for properties.
 */
#include <string_view>

#include "JsonForm.hpp"
#include "ModelWriter.hpp"
#include "okf/zero/Messages.hpp"
#include "okf/zero/io/IO.hpp"

namespace okf::zero::io {

namespace {

using detail::ClassInfo;
using detail::Escape;
using detail::PropertyInfo;
using detail::TextWriter;
using detail::ValueText;

/// The bytes of the JSON form (see JsonForm.hpp): every element object starts a line.
class JsonFormat {
public:
    explicit JsonFormat(TextWriter& w) : m_w(w) {}

    void begin(Model::Impl const& model) {
        m_w.put("{\"");
        m_w.put(detail::json::FORMAT);
        m_w.put("\":\"");
        m_w.put(detail::json::FORMAT_NAME);
        m_w.put("\",\"");
        m_w.put(detail::json::URI);
        m_w.put("\":\"");
        m_w.escaped(std::u16string_view(model.getURI()), Escape::JSON);
        m_w.put("\",\"");
        m_w.put(detail::json::ELEMENTS);
        m_w.put("\":[");
    }
    void end() { m_w.put("]}\n"); }

    void elementStart(std::size_t depth, PropertyInfo const*, bool first, ClassInfo const& info,
                      ModelElement::Impl const& e) {
        if (!first)
            m_w.put(',');
        m_w.put('\n');
        m_w.indent(depth);
        // Must run up to the opening quote of the "$uuid" value, since only the identifier and its
        // closing quote follow.
        m_w.put(info.jsonObjectStart);
        // In place: a copy from a stack buffer would read the bytes just stored one by one.
        detail::formatUuid(e.identifier(), m_w.claim(detail::UUID_TEXT_SIZE));
        m_w.advance(detail::UUID_TEXT_SIZE);
        m_w.put('"');
    }
    void attribute(PropertyInfo const& p, ValueText const& text) {
        // No comma is written here, so `jsonKey` has to carry it: `,"name":` before the quoted
        // value.
        m_w.put(p.jsonKey);
        string(text);
    }
    void elementEmpty() { m_w.put('}'); }
    // Contained elements are further properties of the same object, so nothing separates them from
    // the attributes.
    void contentStart() {}

    void nestedStart(PropertyInfo const& p, std::size_t) {
        m_w.put(p.jsonKey);
        // A single child gives `"item":{...}`, other roles `"checks":[...]`; `nestedEnd` must test
        // the same role.
        if (p.role != detail::Role::CHILD)
            m_w.put('[');
    }
    void entry(PropertyInfo const&, ValueText const& text, bool first, std::size_t) {
        if (!first)
            m_w.put(',');
        string(text);
    }
    void nestedEnd(PropertyInfo const& p) {
        if (p.role != detail::Role::CHILD)
            m_w.put(']');
    }

    void elementEnd(std::size_t, PropertyInfo const*) { m_w.put('}'); }

private:
    void string(ValueText const& text) {
        m_w.put('"');
        // `plain` text skips escaping, so it must hold nothing that JSON escapes.
        if (text.isUtf16) {
            m_w.escaped(text.utf16, Escape::JSON);
        } else if (text.plain) {
            m_w.put(text.utf8);
        } else {
            m_w.escaped(text.utf8, Escape::JSON);
        }
        m_w.put('"');
    }

    TextWriter& m_w;
};

}  // namespace

void JSONSerializer::serialize(Model const& model, Output& output) {
    if (!model)
        reportException(messages::InvalidValue());
    TextWriter writer(output);
    JsonFormat format(writer);
    detail::ModelWriter<JsonFormat>(format, writer).write(*model.get());
    // Not reached when writing throws, so a `FileOutput` then leaves its target untouched.
    output.finish();
}

}  // namespace okf::zero::io
