// The scripting package "vantor.filter" and its registration.
//
// `vantor_filterPackage` describes the package to the object system: its short name "filter"
// and parent path "vantor" (the empty-parent package description's two fields). Once registered
// the object system owns it for the rest of the process; the library keeps no pointer to it.
// When the object system initialises the package, `initializePackage` registers the six class
// descriptions, in a fixed order, each defined only when the object system first asks for it.
#pragma once

#include <string>

#include "nexo/NXOPackage.hpp"
#include "okf/zero/ki/EmptyParentPackage.hpp"

namespace vantor::filter::ki {

class vantor_filterPackage : public okf::zero::ki::EmptyParentPackage {
public:
    vantor_filterPackage(std::string shortName, std::string parentPath);
    ~vantor_filterPackage() override;
    /// Registers the six classes with `package`, the package object of "vantor.filter".
    void initializePackage(nexo::NXOPackage* package) override;
};

/// Makes the host load "vantor.check.CheckStatus", then registers "vantor.filter" (and an empty
/// "vantor" when the object system has none).
void registerFilterPackage();

void registerVantorFilterManagerClass(nexo::NXOPackage* package);
void registerVantorFilterSpecificationClass(nexo::NXOPackage* package);
void registerFilterManagerClass(nexo::NXOPackage* package);
void registerFilterResultClass(nexo::NXOPackage* package);
void registerFilterSpecificationClass(nexo::NXOPackage* package);
void registerMetadataClass(nexo::NXOPackage* package);

}  // namespace vantor::filter::ki
