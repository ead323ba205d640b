// Test hooks of the object system, for the tests of nexo and of the libraries that build on it.
//
// Process-wide and meant for one test thread. A test that checks "nothing is left" ends with
// `liveObjectCount() == 0` and `bindingCount() == 0` (in its TearDown).
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

struct kxArray;

namespace nexo::testing {

/// Sets the flag `nxGetNexoUsingUSM` answers.
void setUsingUSM(bool value) noexcept;

/// Initialises the registered package `path` now, as a first use would ("NoSuchPackage").
void initializePackageNow(std::string const& path);

/// Registers an empty package (and its missing parents), as another library would register one.
/// A registered path is left as it is.
void preRegisterPackage(std::string const& path);

/// One entry of the call log. `operation` is one of "getClass", "addPackage", "addSubPackage",
/// "addClass", "defineClass", "announce", "nxSetArrayElement", "nxSetClassOfHeterogeneousArray";
/// `name` names what it concerns (the requested class name; the full path of the package; the
/// full name of the class; the class announced under, or set); `argument` is, in that order:
/// 1 when a function handle was given, else 0; 0; 0; the add-class flag; 0; 1 when the call
/// bound, else 0 (-1 for a null native object); the index; the number of set elements.
struct CallLogEntry {
    std::string operation;
    std::string name;
    std::int64_t argument = 0;

    bool operator==(CallLogEntry const& other) const {
        return operation == other.operation && name == other.name && argument == other.argument;
    }
    friend std::ostream& operator<<(std::ostream& out, CallLogEntry const& entry) {
        return out << entry.operation << "(" << entry.name << ", " << entry.argument << ")";
    }
};

/// Starts (and empties) the call log; `takeCallLog` returns what was logged since and empties
/// it; `stopCallLog` stops logging.
void startCallLog();
std::vector<CallLogEntry> takeCallLog();
void stopCallLog();

/// A host value of an arbitrary class code: an m-by-n structure storage (fields may be added
/// with kxAddField) labelled `classCode`.
kxArray* makeHostValue(std::int32_t classCode, std::size_t m = 1, std::size_t n = 1);

/// Makes the next `nexo::allocateZeroed` (descriptions, method and property objects) fail with
/// `lithar::core::except::bad_alloc`.
void failNextAllocation() noexcept;

/// Live scripting objects in the process.
std::size_t liveObjectCount() noexcept;
/// Bindings in the registry (scripting and plain).
std::size_t bindingCount();

}  // namespace nexo::testing
