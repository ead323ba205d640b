/*
 * Describes the FilterResult scripting class as a constant table with a constructor and three
 * readable and writable properties. Each property pairs a getter and a setter with a value type
 * that converts between the host and the model: logical, string or element. `defineClass` passes
 * the table to `defineElementClass`; the table's last two parts are empty, as the class has no
 * creation or model methods.
 */
#include "FilterResultWrapper.hpp"

#include <utility>

#include "ClassDefinition.hpp"
#include "PropertyValues.hpp"
#include "vantor/filter/FilterResultImpl.hpp"
#include "vantor/filter/FilterSpecificationImpl.hpp"

namespace vantor::filter::ki {
namespace {

// The accessors receive a pointer to the handle, hence the dereference before the arrow that
// reaches the element.
bool getStatusAccessor(FilterResult* self) {
    return (*self)->getStatus();
}
void setStatusAccessor(FilterResult* self, bool status) {
    (*self)->setStatus(status);
}
std::u16string getDataAccessor(FilterResult* self) {
    return (*self)->getData();
}
void setDataAccessor(FilterResult* self, std::u16string data) {
    (*self)->setData(data);
}
// Returns a handle to the specification, which `ElementValue` turns into a scripting object, so
// the script gets the element and not a copy of its data.
FilterSpecification getSpecificationAccessor(FilterResult* self) {
    return (*self)->getSpecification();
}
void setSpecificationAccessor(FilterResult* self, FilterSpecification specification) {
    (*self)->setSpecification(specification);
}

// clang-format off
constexpr PropertyRow PROPERTIES[] = {
    {"status", &accessorProperty<FilterResult, bool, LogicalValue,
                                 &getStatusAccessor, &setStatusAccessor>},
    {"data", &accessorProperty<FilterResult, std::u16string, StringValue,
                               &getDataAccessor, &setDataAccessor>},
    {"specification", &accessorProperty<FilterResult, FilterSpecification,
                                        ElementValue<FilterSpecification>,
                                        &getSpecificationAccessor, &setSpecificationAccessor>},
};
// clang-format on

constexpr ClassTable TABLE{
    &FilterResult::metaClass, nullptr, &constructorOf<FilterResultWrapper::Construct>,
    rowsOf(PROPERTIES),       {},      {}};

}  // namespace

FilterResultWrapper::FilterResultWrapper(std::string shortName, std::string fullName)
    : OKF0WrapperInfo(std::move(shortName), std::move(fullName)) {
}

FilterResultWrapper::~FilterResultWrapper() = default;

void FilterResultWrapper::defineClass(nexo::NXOClass* cls) {
    defineElementClass(cls, getShortName(), TABLE);
}

// Scripts can create results themselves, through the constructor in TABLE.
bool FilterResultWrapper::isAbstract() const {
    return false;
}

}  // namespace vantor::filter::ki
