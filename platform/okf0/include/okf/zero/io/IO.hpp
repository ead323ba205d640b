// Serializers and parsers of whole models, as XML and as JSON, driven by the metamodel.
//
// Writing: every element of the model, top-level elements in creation order with their
// contained elements nested, per element its class's qualified name and identity and each
// stored property (not transient, not derived) that has a value, in metamodel order;
// attributes as text, enumerations by literal (by number without one), date-times in ISO form
// (special values by name), plain references by identity. Output is deterministic (the same
// model gives the same bytes). The XML form is UTF-8, one element per line, with "OKF0" on its
// second line. Values are read through reflection without resolving proxies, so a reference to
// a proxy is written by the identity it stands for; proxies themselves are never written as
// elements.
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <okf:model xmlns:okf="urn:okf0:model" okf:format="OKF0" okf:uri="">
//     <okf:element okf:class="pkg.Manager" okf:uuid="..." name="m">
//       <filters okf:class="pkg.Spec" okf:uuid="..." mode="exclusion" buddy="...">
//         <item okf:class="pkg.Block" okf:uuid="..." id="b1"/>
//         <checks>K1</checks>
//       </filters>
//     </okf:element>
//   </okf:model>
//
//   {"$format":"OKF0","$uri":"","$elements":[
//     {"$class":"pkg.Manager","$uuid":"...","name":"m","filters":[
//       {"$class":"pkg.Spec","$uuid":"...","mode":"exclusion","item":
//         {"$class":"pkg.Block","$uuid":"...","id":"b1"},"checks":["K1"]}]}]}
//
// XML: top-level elements are okf:element, a contained element is named after its containing
// property, attributes and single references are XML attributes, primitive lists and multiple
// references repeated child elements (one entry each). JSON: every value is a string (the same
// texts as in XML); single containments are objects; lists are arrays. The framework's own
// names carry "okf:" (XML) or "$" (JSON), so that no property name can collide with them.
// Containment deeper than 30 levels is refused on both roads ("InvalidValue" when writing).
//
// Reading: all or nothing. Elements are created through the registered builder factories in one
// transaction, each with its own identity; references are resolved at the end of the document
// (to an element of the document, else of the target model, else to a new proxy of the
// property's declared class); an element whose identity the target model already holds is
// updated in place: its attributes are set, its primitive lists replaced by the document's, its
// contained elements and references merged (added when missing, never removed). Nothing is
// cleared before parsing; reading a model's own text back changes nothing. Any failure
// (malformed text, unknown class or property, wrong value type, unknown enumeration literal,
// invalid UTF-8, a DTD, a duplicate identity, a framework error while building) leaves the
// target model unchanged and raises "okf0:messages" "ParseError" naming the source (the file, or
// "<string>"), the line and column, and what was wrong. A file that cannot be opened or read
// raises "FileError". The model's URI is taken from the document only with UPDATE_MODEL_URI.
//
// File outputs replace their file atomically: a temporary file beside the target, flushed to
// disk and renamed over it; on failure the previous file is untouched, the temporary removed,
// and "FileError" names the file and the reason.
#pragma once

#include <memory>
#include <string>

#include "okf/zero/Model.hpp"

namespace okf::zero::io {

/// A log span of the framework: every file write runs inside one. Spans are reported to an
/// optional process-wide sink (tests observe them); otherwise they cost nothing.
class LogSpan {
public:
    explicit LogSpan(std::string name);
    ~LogSpan();
    LogSpan(LogSpan const&) = delete;
    LogSpan& operator=(LogSpan const&) = delete;
    std::string const& getName() const noexcept { return m_name; }

    enum class Event { BEGIN, END };
    using Sink = void (*)(std::string const& spanName, Event event);
    static void setSink(Sink sink) noexcept;

private:
    std::string m_name;
};

/// Where a serializer writes.
class Output {
public:
    virtual ~Output();
    /// A file output; the span lives as long as the output.
    static std::unique_ptr<Output> forFile(std::u16string const& fileName,
                                           std::shared_ptr<LogSpan> span);
    /// A string output: the UTF-8 text is converted into `target` when the write finishes.
    static std::unique_ptr<Output> forUTF16String(std::u16string& target);

    virtual void write(char const* data, std::size_t size) = 0;
    /// Completes the write (file: flush, fsync, rename over the target). Without it nothing of
    /// the target changes.
    virtual void finish() = 0;
};

enum UpdateModelURI { DO_NOT_UPDATE_MODEL_URI = 0, UPDATE_MODEL_URI = 1 };

class XmlSerializer {
public:
    /// Writes every element of `model` and finishes the output.
    void serialize(Model const& model, Output& output);
};

class JSONSerializer {
public:
    void serialize(Model const& model, Output& output);
};

class XmlParser {
public:
    explicit XmlParser(Model const& target);
    void parseFile(std::u16string const& path, UpdateModelURI option);
    void parseString(std::string const& utf8Text);

private:
    Model m_target;
};

class JSONParser {
public:
    explicit JSONParser(Model const& target);
    void parseFile(std::u16string const& path, UpdateModelURI option);
    void parseString(std::u16string const& jsonText);

private:
    Model m_target;
};

}  // namespace okf::zero::io
