/*
 * Registers the scripting package and the classes in it. `registerFilterPackage` loads a class the
 * package depends on, splits the package name and hands a new package description to the object
 * system. That later calls `initializePackage`, which runs the registration functions in table
 * order, each adding one class description to the package.
 */
#include "FilterPackage.hpp"

#include <utility>

#include "Conversions.hpp"
#include "FilterManagerWrapper.hpp"
#include "FilterResultWrapper.hpp"
#include "FilterSpecificationWrapper.hpp"
#include "MetadataWrapper.hpp"
#include "VantorFilterManagerWrapper.hpp"
#include "VantorFilterSpecificationWrapper.hpp"
#include "nexo/NXOClass.hpp"

namespace vantor::filter::ki {
namespace {

constexpr char const* PACKAGE_NAME = "vantor.filter";
constexpr char const* CHECK_STATUS_CLASS = "vantor.check.CheckStatus";
/// What the object system is told about how each class is added.
constexpr int ADD_CLASS_FLAG = 2;

// `Wrapper` needs a constructor taking the short and the full name. The description is not deleted
// here, because the package takes it over through `addClass`.
template <class Wrapper>
void registerClass(nexo::NXOPackage* package, char const* shortName, char const* fullName) {
    auto const addClass = &nexo::NXOPackage::addClass;
    // Zero-filled; a failing constructor releases the memory before the exception goes on.
    Wrapper* description = new Wrapper(shortName, fullName);
    (package->*addClass)(description, ADD_CLASS_FLAG);
}

using ClassRegistration = void (*)(nexo::NXOPackage*);

/// The order in which the package registers its classes.
constexpr ClassRegistration CLASS_REGISTRATIONS[] = {
    &registerVantorFilterManagerClass, &registerVantorFilterSpecificationClass,
    &registerFilterManagerClass,       &registerFilterResultClass,
    &registerFilterSpecificationClass, &registerMetadataClass,
};

}  // namespace

// Both parameters are strings, so swapping them would still compile: the short name goes first,
// then the parent path.
vantor_filterPackage::vantor_filterPackage(std::string shortName, std::string parentPath)
    : EmptyParentPackage(std::move(shortName), std::move(parentPath)) {
}

vantor_filterPackage::~vantor_filterPackage() = default;

void vantor_filterPackage::initializePackage(nexo::NXOPackage* package) {
    // An exception from one registration ends the loop, so the classes after it in the table are
    // not added.
    for (ClassRegistration registration : CLASS_REGISTRATIONS)
        registration(package);
}

void registerFilterPackage() {
    // The checking tool's class must be known before the filter package exists.
    nexo::NXOClass::getClass(internName(CHECK_STATUS_CLASS), nullptr);
    std::string shortName;
    std::string parentPath;
    // Fills both strings from the dotted name: "vantor.filter" gives the short name "filter" and
    // the parent path "vantor".
    okf::zero::ki::splitPackageName(PACKAGE_NAME, shortName, parentPath);
    okf::zero::ki::registerWithEmptyParents(
        new vantor_filterPackage(std::move(shortName), std::move(parentPath)));
}

// In this and the registrations below, the full name is PACKAGE_NAME, a dot and the short name,
// written out as a literal. A change to PACKAGE_NAME does not reach these strings, so they must be
// changed with it.
void registerVantorFilterManagerClass(nexo::NXOPackage* package) {
    registerClass<VantorFilterManagerWrapper>(package, "VantorFilterManager",
                                              "vantor.filter.VantorFilterManager");
}

void registerVantorFilterSpecificationClass(nexo::NXOPackage* package) {
    registerClass<VantorFilterSpecificationWrapper>(package, "VantorFilterSpecification",
                                                    "vantor.filter.VantorFilterSpecification");
}

void registerFilterManagerClass(nexo::NXOPackage* package) {
    registerClass<FilterManagerWrapper>(package, "FilterManager", "vantor.filter.FilterManager");
}

void registerFilterResultClass(nexo::NXOPackage* package) {
    registerClass<FilterResultWrapper>(package, "FilterResult", "vantor.filter.FilterResult");
}

void registerFilterSpecificationClass(nexo::NXOPackage* package) {
    registerClass<FilterSpecificationWrapper>(package, "FilterSpecification",
                                              "vantor.filter.FilterSpecification");
}

void registerMetadataClass(nexo::NXOPackage* package) {
    registerClass<MetadataWrapper>(package, "Metadata", "vantor.filter.Metadata");
}

}  // namespace vantor::filter::ki
