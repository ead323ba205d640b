// The static `metaClass()` of the six model classes: the class's handle in the metamodel
// package, which the first call builds. Later calls only read.
#include "vantor/filter/FilterManager.hpp"
#include "vantor/filter/FilterResult.hpp"
#include "vantor/filter/FilterSpecification.hpp"
#include "vantor/filter/MetaPackageVantor_filter.hpp"
#include "vantor/filter/Metadata.hpp"
#include "vantor/filter/VantorFilterManager.hpp"
#include "vantor/filter/VantorFilterSpecification.hpp"

namespace vantor::filter {

okf::zero::meta::Class const& VantorFilterManager::metaClass() {
    return MetaPackageVantor_filter::getInstance()->cls_VantorFilterManager;
}

okf::zero::meta::Class const& VantorFilterSpecification::metaClass() {
    return MetaPackageVantor_filter::getInstance()->cls_VantorFilterSpecification;
}

okf::zero::meta::Class const& FilterManager::metaClass() {
    return MetaPackageVantor_filter::getInstance()->cls_FilterManager;
}

okf::zero::meta::Class const& FilterResult::metaClass() {
    return MetaPackageVantor_filter::getInstance()->cls_FilterResult;
}

okf::zero::meta::Class const& FilterSpecification::metaClass() {
    return MetaPackageVantor_filter::getInstance()->cls_FilterSpecification;
}

okf::zero::meta::Class const& Metadata::metaClass() {
    return MetaPackageVantor_filter::getInstance()->cls_Metadata;
}

}  // namespace vantor::filter
