// Base of class descriptions made with the object system's factory layer (method objects derived
// from `NexoMethod`, properties from `NexoProperty`).
//
// It adds nothing to `NXOClassInfo` but the factory's defaults: `defineClass` defines nothing,
// `isAbstract` is false, the interface query answers the native object for the object's class
// and its superclasses, and `releaseNative` does nothing (classes whose bindings hold a reference
// override it: `HandleClassInfo`). Allocation and ownership as for every class description
// (nexo/NXOClass.hpp).
#pragma once

#include "nexo/NXOClass.hpp"

#include <string>
#include <utility>

namespace nexo::factory {

class NexoFactoryClassInfo : public NXOClassInfo {
public:
    NexoFactoryClassInfo(std::string shortName, std::string fullName)
        : NXOClassInfo(std::move(shortName), std::move(fullName)) {}
    ~NexoFactoryClassInfo() override = default;
};

}  // namespace nexo::factory
