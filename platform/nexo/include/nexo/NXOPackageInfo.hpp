// The description of a package, written by the library that registers it (how packages are
// registered, initialised and owned: nexo/NXOPackage.hpp).
#pragma once

#include "nexo/Allocation.hpp"
#include "nexo/internal/Interned.hpp"

namespace nexo {

class NXOPackage;

/// The description of a package, written by the library that registers it. Allocate it with
/// `new` (zero-filled `calloc` through `ZeroedAllocation`) or with `calloc` and placement new.
/// Virtual operations, in slot order (the defaults are the object system's):
///  1, 2 destructor, deleting destructor (releases the memory with `ylFree`);
///  3 `getName`: the short name (the last part of the dotted path), required;
///  4, 5 `getDescription`, `getDetailedDescription`: null;
///  6, 8, 9, 10 `attemptToLoadSubPackage`, `attemptToLoadClass`, `attemptToLoadFunction`,
///    `attemptToLoadType` (interned short name): false, nothing loaded; a package that answers
///    true has registered what was asked for and is looked up again;
///  7 `throwErrorForDefinitionOfExistingName` (interned name): raises "NameAlreadyDefined";
///  11 `getMethodSelector`: null;
///  12 `initializePackage` (its package object): nothing;
///  13, 14 `isDestructible`, `isLocked`: true;
///  15, 16 `getH1Line`, `getHelpText`: null.
class NXOPackageInfo : public ZeroedAllocation {
public:
    virtual ~NXOPackageInfo();
    virtual char const* getName() const = 0;
    virtual char const* getDescription() const;
    virtual char const* getDetailedDescription() const;
    virtual bool attemptToLoadSubPackage(internal::Interned name);
    virtual void throwErrorForDefinitionOfExistingName(internal::Interned name);
    virtual bool attemptToLoadClass(internal::Interned name);
    virtual bool attemptToLoadFunction(internal::Interned name);
    virtual bool attemptToLoadType(internal::Interned name);
    virtual void const* getMethodSelector() const;
    virtual void initializePackage(NXOPackage* package);
    virtual bool isDestructible() const;
    virtual bool isLocked() const;
    virtual char const* getH1Line() const;
    virtual char const* getHelpText() const;

protected:
    NXOPackageInfo() = default;
    NXOPackageInfo(NXOPackageInfo const&) = delete;
    NXOPackageInfo& operator=(NXOPackageInfo const&) = delete;
};

}  // namespace nexo
