// The out-of-line parts of the invoker templates.
#include "okf/zero/meta/Invoker.hpp"

#include "okf/zero/Messages.hpp"

namespace okf::zero::meta {

AbstractMethodInvoker::~AbstractMethodInvoker() = default;

namespace detail {

void raiseIncompatible(Value const& value) {
    Type const& type = value.getType();
    reportException(
        messages::CannotCastIncompatibleTypes(type.get() ? type->getQualifiedNameU16() : u""));
}

void raiseInvalidValue() {
    reportException(messages::InvalidValue());
}

}  // namespace detail
}  // namespace okf::zero::meta
