#include "FilterManagerWrapper.hpp"

#include <utility>

#include "ClassDefinition.hpp"
#include "Conversions.hpp"
#include "vantor/filter/FilterManagerImpl.hpp"

namespace vantor::filter::ki {
namespace {

constexpr ClassTable TABLE{&FilterManager::metaClass,
                           nullptr,
                           &constructorOf<FilterManagerWrapper::Construct>,
                           {},
                           {},
                           {}};

}  // namespace

FilterManager toFilterManagerHandle(kxArray const* value) {
    return toReceiver<FilterManager>(value);
}

FilterManagerWrapper::FilterManagerWrapper(std::string shortName, std::string fullName)
    : OKF0WrapperInfo(std::move(shortName), std::move(fullName)) {
}

FilterManagerWrapper::~FilterManagerWrapper() = default;

void FilterManagerWrapper::defineClass(nexo::NXOClass* cls) {
    defineElementClass(cls, getShortName(), TABLE);
}

bool FilterManagerWrapper::isAbstract() const {
    return false;
}

}  // namespace vantor::filter::ki
