/*
 * Describes the Metadata element to the scripting host as a class with four properties and no
 * methods beyond its constructor. The three texts pass through accessor functions and StringValue,
 * while "timeStamp" gets a property object built from the metamodel. defineClass hands the table
 * of all four to defineElementClass.
 */
#include "MetadataWrapper.hpp"

#include <memory>
#include <utility>

#include "ClassDefinition.hpp"
#include "PropertyValues.hpp"
#include "okf/zero/ki/PrimitiveProperty.hpp"
#include "vantor/filter/MetaPackageVantor_filter.hpp"
#include "vantor/filter/MetadataImpl.hpp"

namespace vantor::filter::ki {
namespace {

// Texts cross by value as UTF-16 strings; StringValue does the conversion on both sides, so the
// accessors only forward to the element behind the handle.
std::u16string getSummaryAccessor(Metadata* self) {
    return (*self)->getSummary();
}
void setSummaryAccessor(Metadata* self, std::u16string summary) {
    (*self)->setSummary(summary);
}
std::u16string getUserAccessor(Metadata* self) {
    return (*self)->getUser();
}
void setUserAccessor(Metadata* self, std::u16string user) {
    (*self)->setUser(user);
}
std::u16string getDescriptionAccessor(Metadata* self) {
    return (*self)->getDescription();
}
void setDescriptionAccessor(Metadata* self, std::u16string description) {
    (*self)->setDescription(description);
}

/// "timeStamp" is served by the metamodel property and the marshaler of its date-time type.
nexo::factory::NexoProperty* makeTimeStampProperty(char const* name) {
    // The metamodel's own description of the attribute supplies the value type, so the date-time
    // type is not spelled out here and follows the metamodel.
    okf::zero::meta::Property const& property =
        MetaPackageVantor_filter::getInstance()->prop_Metadata_timeStamp;
    // Held by a unique_ptr because the registry calls below come before the hand-over; if one
    // throws, the property is destroyed and not leaked.
    std::unique_ptr<okf::zero::ki::PrimitiveProperty> made(
        new okf::zero::ki::PrimitiveProperty(name, "", 0, property));
    // The marshaler is found by the property's type and has its dependencies initialised here,
    // while the property is being made, not at the first access to a time stamp.
    okf::zero::ki::MetaMarshalerRegistry::getInstance()
        ->getPropertyMarshaler(property->getType())
        .initializeDependencies();
    // Ownership passes to the caller as a raw pointer, as with accessorProperty, so both kinds of
    // factory fit the same PropertyRow.
    return made.release();
}

// clang-format off
constexpr PropertyRow PROPERTIES[] = {
    {"summary", &accessorProperty<Metadata, std::u16string, StringValue,
                                  &getSummaryAccessor, &setSummaryAccessor>},
    {"user", &accessorProperty<Metadata, std::u16string, StringValue,
                               &getUserAccessor, &setUserAccessor>},
    {"description", &accessorProperty<Metadata, std::u16string, StringValue,
                                      &getDescriptionAccessor, &setDescriptionAccessor>},
    {"timeStamp", &makeTimeStampProperty},
};
// clang-format on

constexpr ClassTable TABLE{
    &Metadata::metaClass, nullptr, &constructorOf<MetadataWrapper::Construct>,
    rowsOf(PROPERTIES),   {},      {}};

}  // namespace

MetadataWrapper::MetadataWrapper(std::string shortName, std::string fullName)
    : OKF0WrapperInfo(std::move(shortName), std::move(fullName)) {
}

MetadataWrapper::~MetadataWrapper() = default;

void MetadataWrapper::defineClass(nexo::NXOClass* cls) {
    defineElementClass(cls, getShortName(), TABLE);
}

bool MetadataWrapper::isAbstract() const {
    return false;
}

}  // namespace vantor::filter::ki
