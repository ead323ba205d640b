// Package descriptions that a library registers under a dotted path, and the registration that
// makes every missing parent package on the way.
//
// `EmptyParentPackage` holds the two names of a package, in this order: its short name (the text
// after the last "." of its full name) and its parent path (the text before it; empty for a
// top-level package). The full name itself is not stored. A library derives its own package
// description from it (and gives it an `initializePackage` that registers its classes); a plain
// `EmptyParentPackage` is what the registration makes for a missing parent: it has no classes,
// and its `initializePackage` does nothing. Allocation: `new` (zero-filled `calloc` through the
// object system's base, `lithar::core::except::bad_alloc` when it fails), released with `ylFree`
// by the deleting destructor; once registered the object system owns it.
//
// `registerWithEmptyParents(D)`:
//  1. D's parent path empty: `NXOPackage::addPackage(D)`.
//  2. Otherwise look the parent up (`NXOPackage::getPackage` of the interned parent path); found:
//     its add-sub-package operation takes D.
//  3. Not found: make an `EmptyParentPackage` P from D's parent path, register P by this same
//     procedure (so every missing level is made from the top down), look D's parent up again and
//     hand D to it. When the parent still cannot be found (the object system refused to make
//     it), D is disposed of and the object system's "nexo:object" "NoSuchPackage" error is raised
//     with the parent path: D is never handed to a null package.
// D belongs to the registration from the call on: whatever fails before the object system takes
// it (no memory for a parent, a parent that cannot be made), D is disposed of before the
// exception goes on. Packages registered before a failure stay registered.
#pragma once

#include <string>

#include "nexo/NXOPackage.hpp"

namespace okf::zero::ki {

class EmptyParentPackage : public nexo::NXOPackageInfo {
public:
    EmptyParentPackage(std::string shortName, std::string parentPath);
    ~EmptyParentPackage() override;

    /// The short name.
    char const* getName() const override;
    std::string const& getShortName() const noexcept { return m_shortName; }
    std::string const& getParentPath() const noexcept { return m_parentPath; }
    /// Nothing: an empty parent package has no classes.
    void initializePackage(nexo::NXOPackage* package) override;

private:
    std::string m_shortName;
    std::string m_parentPath;
};

/// The two names of the package `fullName`: searching backwards for the last "."; without one,
/// the short name is the whole name and the parent path is empty.
void splitPackageName(std::string const& fullName, std::string& shortName, std::string& parentPath);

/// Registers `description` (owned from the call on, null is ignored) with every missing parent
/// package made empty on the way (see above).
void registerWithEmptyParents(EmptyParentPackage* description);

}  // namespace okf::zero::ki
