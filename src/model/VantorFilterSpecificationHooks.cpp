// VantorFilterSpecification: the one hook of its own; the others are FilterSpecification's.
#include "vantor/filter/VantorFilterSpecificationImpl.hpp"

namespace vantor::filter {

void VantorFilterSpecification::Impl::invalidate() {
    if (okf::zero::ElementImpl::m_callback)
        okf::zero::ElementImpl::m_callback(this, &m_checks);
    FilterSpecification::Impl::invalidate();
}

}  // namespace vantor::filter
