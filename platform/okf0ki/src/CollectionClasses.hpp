// The classes of collection objects (their methods: FrameworkClasses.hpp).
#pragma once

#include <string>

#include "nexo/factory/NexoFactoryClassInfo.hpp"

struct kxArray;

namespace okf::zero {
class AbstractCollection;
}

namespace okf::zero::ki::detail {

/// Objects stand for owned collections (`AbstractCollection*`); the binding holds a reference
/// on the owner, which `releaseNative` drops.
class CollectionClassInfo : public nexo::factory::NexoFactoryClassInfo {
public:
    CollectionClassInfo(std::string shortName, std::string fullName, bool ofElements);
    ~CollectionClassInfo() override;
    void defineClass(nexo::NXOClass* cls) override;
    void releaseNative(void* native) noexcept override;

private:
    bool m_ofElements;
};

/// True for the names of the seven collection classes; `ofElements` tells which family.
bool isCollectionClassName(std::string const& name, bool& ofElements);

/// The live collection behind receiver `in[0]` of a collection class `className`; raises
/// "Korvane:class" "InvalidHandle" when there is none or its owner is no longer alive.
AbstractCollection const* collectionReceiver(int nIn, kxArray** in,
                                             nexo::internal::Interned className);

}  // namespace okf::zero::ki::detail
