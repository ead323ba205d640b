#include "VantorFilterSpecificationWrapper.hpp"

#include <utility>

#include "ClassDefinition.hpp"
#include "Conversions.hpp"
#include "vantor/filter/VantorFilterSpecificationImpl.hpp"

namespace vantor::filter::ki {
namespace {

constexpr ClassTable TABLE{&VantorFilterSpecification::metaClass,
                           &FilterSpecification::metaClass,
                           &constructorOf<VantorFilterSpecificationWrapper::Construct>,
                           {},
                           {},
                           {}};

}  // namespace

VantorFilterSpecification toVantorFilterSpecificationHandle(kxArray const* value) {
    return toReceiver<VantorFilterSpecification>(value);
}

VantorFilterSpecificationWrapper::VantorFilterSpecificationWrapper(std::string shortName,
                                                                   std::string fullName)
    : OKF0WrapperInfo(std::move(shortName), std::move(fullName)) {
}

VantorFilterSpecificationWrapper::~VantorFilterSpecificationWrapper() = default;

void VantorFilterSpecificationWrapper::defineClass(nexo::NXOClass* cls) {
    defineElementClass(cls, getShortName(), TABLE);
}

bool VantorFilterSpecificationWrapper::isAbstract() const {
    return false;
}

}  // namespace vantor::filter::ki
