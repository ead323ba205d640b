#include "VantorFilterSpecificationWrapper.hpp"

#include <utility>

#include "ClassDefinition.hpp"
#include "Conversions.hpp"
#include "PropertyValues.hpp"
#include "okf/zero/ki/FrameworkClasses.hpp"

namespace vantor::filter::ki {
namespace {

using W = VantorFilterSpecificationWrapper;

okf::zero::AbstractCollection const* getChecksAccessor(VantorFilterSpecification* self) {
    return &(*self)->getChecks();
}

// clang-format off
constexpr PropertyRow PROPERTIES[] = {
    {"checks", &accessorProperty<VantorFilterSpecification, okf::zero::AbstractCollection const*,
                                 CollectionValue<&okf::zero::ki::PRIMITIVE_SET_CLASS>,
                                 &getChecksAccessor>},
};

constexpr MethodRow METHODS[] = {
    {"addVantorFilter", SEALED, 0, &methodOf<W::AddVantorFilter>},
    {"addCheck",        PLAIN,  0, &methodOf<W::AddCheck>},
    {"isCheckType",     PLAIN,  0, &methodOf<W::IsCheckType>},
    {"isCheckFiltered", PLAIN,  0, &methodOf<W::IsCheckFiltered>},
};
// clang-format on

constexpr ClassTable TABLE{&VantorFilterSpecification::metaClass,
                           &FilterSpecification::metaClass,
                           &constructorOf<W::Construct>,
                           rowsOf(PROPERTIES),
                           {},
                           rowsOf(METHODS)};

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
