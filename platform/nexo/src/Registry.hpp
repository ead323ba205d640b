// The object system's process-wide state: packages, loaded classes, loaders, flags, call log.
// Shared by the nexo sources only. Never destroyed (descriptions and class objects live for the
// process; host values holding class pointers may outlive static destructors).
#pragma once

#include "nexo/NXOClass.hpp"
#include "nexo/NXOPackage.hpp"
#include "nexo/testing/Testing.hpp"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct kxArray;

namespace nexo::internal {

struct LoadedClass {
    std::unique_ptr<NXOClassInfo> info;
    std::unique_ptr<NXOClass> cls;
};

struct Registry {
    std::unordered_map<Interned, std::unique_ptr<NXOPackage>> packages;
    std::unordered_map<Interned, LoadedClass> loadedClasses;
    std::vector<std::pair<int, ClassLoader>> loaders;
    int nextLoaderId = 1;
    bool usingUSM = false;
    bool failNextAllocation = false;
    bool logging = false;
    std::vector<testing::CallLogEntry> log;
};

Registry& registry();

/// Appends to the call log when it is on.
void logCall(char const* operation, std::string name, std::int64_t argument = 0);

}  // namespace nexo::internal

namespace nexo::internal {

/// The class object of `name` (a package's, initialising the package; else a loaded one; else
/// a loader's), not yet defined; null when none. Logs nothing.
NXOClass* findClassObject(Interned name);
/// `findClassObject`, then defined.
NXOClass* lookupClass(Interned name);
/// `lookupClass`, or the error "NoSuchClass".
NXOClass& requireClass(Interned name);

/// A new 1-by-1 object array of the object's class holding `object`; takes the caller's
/// reference to it, also when it fails.
kxArray* objectValue(NXOObject* object);

}  // namespace nexo::internal
