// The staging part that every filter builder shares.
#include "okf/zero/Messages.hpp"
#include "vantor/filter/base/IFilter.hpp"
#include "vantor/filter/base/MetaPackageVantor_filter_base.hpp"

namespace vantor::filter {

IFilter::Impl::BuilderImpl::~BuilderImpl() = default;

// The set mask decides, not the text: an identifier that was never staged reads as empty.
std::u16string IFilter::Impl::BuilderImpl::getID() const {
    return m_framework.getSetMask().test(ID_INDEX) ? m_id : std::u16string();
}

// Returns the index of the property it stored, or -1 when the property is not the identifier. A
// value of the wrong type or a collection is reported before m_id is touched.
int IFilter::Impl::BuilderImpl::doSetOrAdd(okf::zero::meta::Property const& property,
                                           okf::zero::Value const& value) {
    auto const& id = MetaPackageVantor_filter_base::getInstance()->getIFilter_id();
    if (property.get() != id.get())
        return -1;
    value.checkCompatible(id->getType());
    if (value.isCollection()) {
        okf::zero::reportException(okf::zero::messages::CannotCastIncompatibleTypes(
            value.getType()->getQualifiedNameU16()));
    }
    m_id = value.getValue<std::u16string>();
    return static_cast<int>(ID_INDEX);
}

// The identifier is plain text, so no property here accepts a nested builder. The pointer is not
// moved from and stays with the caller.
int IFilter::Impl::BuilderImpl::doSetOrAdd(okf::zero::meta::Property const& /*property*/,
                                           std::unique_ptr<okf::zero::ModelElement::Builder>&) {
    return -1;
}

}  // namespace vantor::filter
