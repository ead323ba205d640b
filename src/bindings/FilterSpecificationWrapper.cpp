/*
 * Describes the FilterSpecification element to the scripting host through constexpr tables of
 * properties, create-into methods and ordinary methods, which defineClass hands to
 * defineElementClass. A property access runs from the property object's adapter to one of the
 * accessor functions here and on through the handle to the element. A method call runs through
 * ModelMethod or CreateIntoMethod instead, with toFilterSpecificationHandle converting the
 * receiver. The property and method rows hold function pointers, so no property object exists
 * until its row's function is called.
 */
#include "FilterSpecificationWrapper.hpp"

#include <utility>

#include "ClassDefinition.hpp"
#include "Conversions.hpp"
#include "PropertyValues.hpp"

namespace vantor::filter::ki {
namespace {

using W = FilterSpecificationWrapper;

// `self` points to a handle, not to the element, so `*self` yields the handle and its `->` reaches
// the element. The accessors do not test for an empty handle; they count on the adapter having
// refused such a receiver.
IFilter getFilteredItemAccessor(FilterSpecification* self) {
    return (*self)->getFilteredItem();
}
void setFilteredItemAccessor(FilterSpecification* self, IFilter item) {
    (*self)->setFilteredItem(item);
}
Metadata getMetadataAccessor(FilterSpecification* self) {
    return (*self)->getMetadata();
}
void setMetadataAccessor(FilterSpecification* self, Metadata metadata) {
    (*self)->setMetadata(metadata);
}
FilterMode getModeAccessor(FilterSpecification* self) {
    return (*self)->getMode();
}
void setModeAccessor(FilterSpecification* self, FilterMode mode) {
    (*self)->setMode(mode);
}
// The type and the id have a getter only. Their rows leave SET at its nullptr default, so
// accessorProperty builds them without a setter adapter and scripts cannot assign them.
FilterType getTypeAccessor(FilterSpecification* self) {
    return (*self)->getType();
}
std::u16string getIdAccessor(FilterSpecification* self) {
    return (*self)->getId();
}

using ModeValue = EnumerationValue<FilterMode, &FILTER_MODE_CLASS>;
using TypeValue = EnumerationValue<FilterType, &FILTER_TYPE_CLASS>;

// clang-format off
constexpr PropertyRow PROPERTIES[] = {
    {"filteredItem", &accessorProperty<FilterSpecification, IFilter, ElementValue<IFilter>,
                                       &getFilteredItemAccessor, &setFilteredItemAccessor>},
    {"metadata", &accessorProperty<FilterSpecification, Metadata, ElementValue<Metadata>,
                                   &getMetadataAccessor, &setMetadataAccessor>},
    {"mode", &accessorProperty<FilterSpecification, FilterMode, ModeValue,
                               &getModeAccessor, &setModeAccessor>},
    {"type", &accessorProperty<FilterSpecification, FilterType, TypeValue, &getTypeAccessor>},
    {"id", &accessorProperty<FilterSpecification, std::u16string, StringValue, &getIdAccessor>},
};

constexpr MethodRow CREATE_INTO[] = {
    {"createIntoFilteredItem", PLAIN, 2, &methodOf<W::CreateIntoFilteredItem>},
    {"createIntoMetadata",     PLAIN, 2, &methodOf<W::CreateIntoMetadata>},
};

// The strings are the names scripts call. Each class behind them takes its input and output types
// from the C++ operation, so changing an operation's parameters changes the scripting signature
// with no edit in this table.
constexpr MethodRow METHODS[] = {
    {"isFiltered",      SEALED, 0, &methodOf<W::IsFiltered>},
    {"isType",          PLAIN,  0, &methodOf<W::IsType>},
    {"addCheck",        PLAIN,  0, &methodOf<W::AddCheck>},
    {"isCheckType",     PLAIN,  0, &methodOf<W::IsCheckType>},
    {"isCheckFiltered", PLAIN,  0, &methodOf<W::IsCheckFiltered>},
};
// clang-format on

constexpr ClassTable TABLE{&FilterSpecification::metaClass,
                           nullptr,
                           &constructorOf<W::Construct>,
                           rowsOf(PROPERTIES),
                           rowsOf(CREATE_INTO),
                           rowsOf(METHODS)};

}  // namespace

// The handle may come back empty; liveReceiver turns that into "InvalidHandle", and any other
// caller has to test it before use.
FilterSpecification toFilterSpecificationHandle(kxArray const* value) {
    return toReceiver<FilterSpecification>(value);
}

// A template argument of CreateIntoFilteredItem, hence declared in the header and kept outside the
// unnamed namespace. It stores through setFilteredItem, the same route an assignment to the
// "filteredItem" property takes.
void setNewFilteredItem(FilterSpecification const& specification, IFilter const& item) {
    specification->setFilteredItem(item);
}

void setNewMetadata(FilterSpecification const& specification, Metadata const& metadata) {
    specification->setMetadata(metadata);
}

FilterSpecificationWrapper::FilterSpecificationWrapper(std::string shortName, std::string fullName)
    : OKF0WrapperInfo(std::move(shortName), std::move(fullName)) {
}

FilterSpecificationWrapper::~FilterSpecificationWrapper() = default;

// New properties or methods go into the tables and need no change here. TABLE's second entry is
// nullptr because this class names no parent class, unlike VantorFilterManager.
void FilterSpecificationWrapper::defineClass(nexo::NXOClass* cls) {
    defineElementClass(cls, getShortName(), TABLE);
}

bool FilterSpecificationWrapper::isAbstract() const {
    return false;
}

}  // namespace vantor::filter::ki
