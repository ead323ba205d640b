// The scripting classes of metamodel enumerations.
#pragma once

#include "nexo/factory/NexoFactoryClassInfo.hpp"

namespace okf::zero::ki::detail {

/// An enumeration class named by the qualified name of a metamodel enumeration, its literals
/// those of the metamodel (looked up by name when the class is defined).
class EnumerationClassInfo : public nexo::factory::NexoFactoryClassInfo {
public:
    using NexoFactoryClassInfo::NexoFactoryClassInfo;
    ~EnumerationClassInfo() override;
    void defineClass(nexo::NXOClass* cls) override;
};

}  // namespace okf::zero::ki::detail
