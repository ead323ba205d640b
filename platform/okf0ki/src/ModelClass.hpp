// The class of model objects, and the end of a model's life as the scripting side sees it.
#pragma once

#include <string>

#include "nexo/factory/NexoFactoryClassInfo.hpp"

namespace okf::zero::ki::detail {

/// Objects stand for models (`Model::Impl*`) without keeping them alive; no members.
class ModelClassInfo : public nexo::factory::NexoFactoryClassInfo {
public:
    using NexoFactoryClassInfo::NexoFactoryClassInfo;
    ~ModelClassInfo() override;
};

/// Makes the end of every model's life retract its binding (installed once, chaining okf0's
/// model callback that was set before).
void ensureModelEndRetractsBinding();

}  // namespace okf::zero::ki::detail
