/*
 * Turns the value held in a NestedContent into the pointer ranges that ModelWriter iterates. The
 * entry's constructor has already read the value, so the property's role picks the branch here. On
 * false, ModelWriter::open drops the entry, and an element left with no entries gets no content
 * part.
 */
#include "ModelWriter.hpp"

#include "okf/zero/Messages.hpp"

namespace okf::zero::io::detail {

void raiseTooDeep() {
    reportException(messages::InvalidValue());
}

bool readNested(NestedContent& out) {
    PropertyInfo const& p = *out.property;
    Value const& v = out.value;
    auto const& payload = v.payload();
    switch (p.role) {
        case Role::CHILD: {
            auto const* child = std::get_if<ModelElement>(&payload);
            if (child == nullptr || !isWritable(*child))
                return false;
            out.elementsBegin = child;
            out.elementsEnd = child + 1;
            return true;
        }
        case Role::CHILDREN:
        case Role::REFERENCES: {
            std::vector<ModelElement> const* list = nullptr;
            // An existing list is viewed in place; otherwise the copy goes into the entry itself,
            // because the views outlive this call.
            if (auto const* seq = dynamic_cast<ElementSequenceBase const*>(v.getCollection())) {
                list = &seq->basicElements();
            } else if (auto const* owned = std::get_if<std::vector<ModelElement>>(&payload)) {
                list = owned;
            } else {
                out.ownedElements = v.elements();
                list = &out.ownedElements;
            }
            out.elementsBegin = list->data();
            out.elementsEnd = list->data() + list->size();
            // One hit is enough, and the range stays whole: for two proxies and a live child, the
            // third returns true and the walk skips the proxies again. For REFERENCES a proxy
            // counts, being written by identifier.
            for (auto const* e = out.elementsBegin; e != out.elementsEnd; ++e) {
                if (p.role == Role::CHILDREN ? isWritable(*e) : static_cast<bool>(*e)) {
                    return true;
                }
            }
            return false;
        }
        case Role::LIST: {
            std::vector<std::u16string> const* list = nullptr;
            if (auto const* seq =
                    dynamic_cast<PrimitiveSequence<std::u16string> const*>(v.getCollection())) {
                list = &seq->values();
            } else if (auto const* owned = std::get_if<std::vector<std::u16string>>(&payload)) {
                list = owned;
            } else {
                out.ownedStrings = v.strings();
                list = &out.ownedStrings;
            }
            out.stringsBegin = list->data();
            out.stringsEnd = list->data() + list->size();
            // A list holding one empty string still counts as content.
            return !list->empty();
        }
        case Role::ATTRIBUTE:
            break;
    }
    return false;
}

}  // namespace okf::zero::io::detail
