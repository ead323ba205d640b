#include "VantorFilterManagerWrapper.hpp"

#include <utility>

#include "ClassDefinition.hpp"
#include "Conversions.hpp"
#include "vantor/filter/VantorFilterManagerImpl.hpp"

namespace vantor::filter::ki {
namespace {

constexpr ClassTable TABLE{&VantorFilterManager::metaClass,
                           &FilterManager::metaClass,
                           &constructorOf<VantorFilterManagerWrapper::Construct>,
                           {},
                           {},
                           {}};

}  // namespace

VantorFilterManager toVantorFilterManagerHandle(kxArray const* value) {
    return toReceiver<VantorFilterManager>(value);
}

VantorFilterManagerWrapper::VantorFilterManagerWrapper(std::string shortName, std::string fullName)
    : OKF0WrapperInfo(std::move(shortName), std::move(fullName)) {
}

VantorFilterManagerWrapper::~VantorFilterManagerWrapper() = default;

void VantorFilterManagerWrapper::defineClass(nexo::NXOClass* cls) {
    defineElementClass(cls, getShortName(), TABLE);
}

bool VantorFilterManagerWrapper::isAbstract() const {
    return false;
}

}  // namespace vantor::filter::ki
