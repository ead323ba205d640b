#include "FilterSpecificationWrapper.hpp"

#include <utility>

#include "ClassDefinition.hpp"
#include "Conversions.hpp"
#include "vantor/filter/FilterSpecificationImpl.hpp"

namespace vantor::filter::ki {
namespace {

constexpr ClassTable TABLE{&FilterSpecification::metaClass,
                           nullptr,
                           &constructorOf<FilterSpecificationWrapper::Construct>,
                           {},
                           {},
                           {}};

}  // namespace

FilterSpecification toFilterSpecificationHandle(kxArray const* value) {
    return toReceiver<FilterSpecification>(value);
}

FilterSpecificationWrapper::FilterSpecificationWrapper(std::string shortName, std::string fullName)
    : OKF0WrapperInfo(std::move(shortName), std::move(fullName)) {
}

FilterSpecificationWrapper::~FilterSpecificationWrapper() = default;

void FilterSpecificationWrapper::defineClass(nexo::NXOClass* cls) {
    defineElementClass(cls, getShortName(), TABLE);
}

bool FilterSpecificationWrapper::isAbstract() const {
    return false;
}

}  // namespace vantor::filter::ki
