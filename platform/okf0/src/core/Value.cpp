// Typed values: construction, compatibility and payload access.
#include "okf/zero/Value.hpp"

#include "okf/zero/Collections.hpp"
#include "okf/zero/Messages.hpp"

namespace okf::zero {

// An empty property handle gives a meta with no type and all three flags false; checkConforms
// refuses a value that carries such a meta.
ValueMeta::ValueMeta(meta::Property const& property)
    : m_type(property.get() ? property->getType() : meta::Type()),
      m_collection(property.get() && property->isMany()),
      m_ordered(property.get() && property->isOrdered()),
      m_unique(property.get() && property->isUnique()) {
}

// The value's declared type must conform to the target, not the reverse. A missing type on either
// side counts as incompatible.
void Value::checkConforms(meta::Type const& target) const {
    meta::Type const& type = m_meta.getType();
    if (!type.get() || !target.get() || !type->conformsTo(target.get()))
        raiseIncompatible();
}

// Does not return: the getters below end in this call without a return statement after it. A value
// without a type is reported with an empty type name.
void Value::raiseIncompatible() const {
    meta::Type const& type = m_meta.getType();
    reportException(
        messages::CannotCastIncompatibleTypes(type.get() ? type->getQualifiedNameU16() : u""));
}

// The reference points into the payload, so it must not outlive this value or a change of its
// payload.
std::u16string const& Value::stringPayload() const {
    if (auto const* s = std::get_if<std::u16string>(&m_payload))
        return *s;
    raiseIncompatible();
}

// Numbers are refused here, although integerPayload does accept a boolean.
bool Value::boolPayload() const {
    if (auto const* b = std::get_if<bool>(&m_payload))
        return *b;
    raiseIncompatible();
}

// Accepts either integer form, and a boolean as 1 or 0. A double is refused rather than truncated.
std::int64_t Value::integerPayload() const {
    if (auto const* i = std::get_if<std::int64_t>(&m_payload))
        return *i;
    if (auto const* u = std::get_if<std::uint64_t>(&m_payload))
        return static_cast<std::int64_t>(*u);
    if (auto const* b = std::get_if<bool>(&m_payload))
        return *b ? 1 : 0;
    raiseIncompatible();
}

// Widens integers, so a stored 3 reads as 3.0; beyond 2^53 in magnitude the result may be rounded.
// Booleans are refused.
double Value::doublePayload() const {
    if (auto const* d = std::get_if<double>(&m_payload))
        return *d;
    if (auto const* i = std::get_if<std::int64_t>(&m_payload))
        return static_cast<double>(*i);
    if (auto const* u = std::get_if<std::uint64_t>(&m_payload))
        return static_cast<double>(*u);
    raiseIncompatible();
}

boost::posix_time::ptime Value::timePayload() const {
    if (auto const* t = std::get_if<boost::posix_time::ptime>(&m_payload))
        return *t;
    raiseIncompatible();
}

ModelElement Value::elementPayload() const {
    if (auto const* e = std::get_if<ModelElement>(&m_payload))
        return *e;
    raiseIncompatible();
}

// Null means either that the payload is no collection or that it holds a null collection pointer.
// The pointer is not owned by the caller.
AbstractCollection const* Value::getCollection() const noexcept {
    auto const* c = std::get_if<AbstractCollection const*>(&m_payload);
    return c ? *c : nullptr;
}

// A vector of three strings counts 3, a single string counts 1 whatever its length, and a null
// collection pointer counts 0.
std::size_t Value::size() const {
    if (auto const* c = std::get_if<AbstractCollection const*>(&m_payload)) {
        return *c ? (*c)->size() : 0;
    }
    if (auto const* s = std::get_if<std::vector<std::u16string>>(&m_payload))
        return s->size();
    if (auto const* e = std::get_if<std::vector<ModelElement>>(&m_payload))
        return e->size();
    return hasPayload() ? 1 : 0;
}

// Gives an empty, single or many-valued payload the same list form, copied out of the value.
std::vector<ModelElement> Value::elements() const {
    if (std::holds_alternative<std::monostate>(m_payload))
        return {};
    if (auto const* e = std::get_if<std::vector<ModelElement>>(&m_payload))
        return *e;
    if (auto const* c = std::get_if<AbstractCollection const*>(&m_payload)) {
        if (!*c)
            return {};
        if (auto const* seq = dynamic_cast<ElementSequenceBase const*>(*c)) {
            return seq->basicElements();
        }
        // The collection exists but does not hold elements, which is an error and not an empty
        // result.
        raiseIncompatible();
    }
    if (auto const* e = std::get_if<ModelElement>(&m_payload)) {
        // A null element yields an empty list, so callers do not get a list with a null entry from
        // a single reference.
        if (e->isNull())
            return {};
        return {*e};
    }
    raiseIncompatible();
}

std::vector<std::u16string> Value::strings() const {
    if (std::holds_alternative<std::monostate>(m_payload))
        return {};
    if (auto const* s = std::get_if<std::vector<std::u16string>>(&m_payload))
        return *s;
    if (auto const* c = std::get_if<AbstractCollection const*>(&m_payload)) {
        if (!*c)
            return {};
        if (auto const* seq = dynamic_cast<PrimitiveSequence<std::u16string> const*>(*c)) {
            return seq->values();
        }
        raiseIncompatible();
    }
    // Unlike a null element above, an empty string is still a value and yields a list of one
    // entry.
    if (auto const* s = std::get_if<std::u16string>(&m_payload))
        return {*s};
    raiseIncompatible();
}

}  // namespace okf::zero
