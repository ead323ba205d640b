// A second road for reading the XML form: the documents that the serializer itself writes read
// straight from their bytes, in one forward pass, with no tree in between.
//
// It accepts exactly the serializer's layout (XmlSerializer.cpp, XmlForm.hpp): the XML
// declaration as written, the okf:model start tag with xmlns:okf, okf:format and (optionally)
// okf:uri in that order, one element or entry per line indented by two spaces per level,
// okf:class and okf:uuid first in every start tag, other attributes after them, entries as
// <name>text</name>, single spaces inside tags, double quotes, nothing after the root but line
// ends. Values are decoded by the general reader's own decoder. On that form it makes the very
// calls into the ModelLoader, in the same order, that the general reader (XmlParser.cpp) makes
// for the same document, so the model it builds is the same.
//
// It never reports an error itself. On anything outside that form (a comment, CDATA, a DOCTYPE,
// another processing instruction, a byte order mark, other spacing or attribute order, a value
// the decoder refuses, a byte the byte check refuses) and on a failure of the loader that is the
// document's ("ParseError"), it stops, its transaction ends without commit, and it answers false:
// the general reader then reads the document from the start and reports what is wrong with the
// same message, line and column as ever. A failure that is not the document's (a builder's, the
// environment's) is raised at once as the general reader raises it: that reader, making the same
// calls, would meet it at the same place, and a retry would hide a fault that happens once. It
// runs only when no transaction is open on the target, so that ending its own undoes all it
// began without dooming a caller's.
#pragma once

#include <string>
#include <string_view>

#include "okf/zero/Model.hpp"

namespace okf::zero::io::detail {

/// What an element takes in a document, about, to make room for its elements in advance.
inline constexpr std::size_t TYPICAL_ELEMENT_BYTES = 192;

/// Reads `bytes` (a whole document) into `target` when they are in the serializer's own form
/// and load without failure; then sets `uri` and `hasUri` from the root element and answers
/// true. Otherwise answers false with `target`, `uri` and `hasUri` as they were. Raises, with
/// `target` as it was, std::bad_alloc and a failure that is not the document's (as "ParseError"
/// naming the element being read, as the general reader does), and what committing raises.
bool readXmlDirectly(Model const& target, std::u16string const& source, std::string_view bytes,
                     std::u16string& uri, bool& hasUri);

}  // namespace okf::zero::io::detail
