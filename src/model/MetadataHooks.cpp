// Metadata: the hooks; metadata neither contains nor refers to anything, so there is nothing to
// let go of, convert or disassociate.
#include "vantor/filter/MetadataImpl.hpp"

namespace vantor::filter {

void Metadata::Impl::disassociateIncoming() {
}

void Metadata::Impl::convertReferencesToProxies(bool, boost::optional<okf::zero::ProxyId>&) {
}

void Metadata::Impl::basicDisassociateAll() {
}

}  // namespace vantor::filter
