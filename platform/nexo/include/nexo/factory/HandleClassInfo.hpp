// Class descriptions of classes whose objects stand for counted model handles.
//
// `HandleClassInfo<X, false>` is the base of a class description whose scripting objects stand
// for elements held through the handle type X (requirements in impl/HandleConversion.hpp; nexo
// relies only on them and never includes the framework of X). The binding of such an object
// holds one reference on its element: the code that announces an element and gets `newlyBound`
// true takes it (`addRef`); when the object dies, or the binding is retracted, `releaseNative`
// drops it (a handle made from the element pointer, then `removeRef`).
//
// The second parameter false: the scripting object does not own its element, it only keeps it
// alive; the element's life is the framework's (a destroyed element stays bound, and its handle
// is then not alive). No other form is provided.
//
// The native object of a binding is `static_cast<void*>(typename X::Impl*)`.
#pragma once

#include "nexo/factory/NexoFactoryClassInfo.hpp"
#include "nexo/factory/impl/HandleConversion.hpp"

#include <string>
#include <utility>

namespace nexo::factory {

template <class X, bool OWNING>
class HandleClassInfo : public NexoFactoryClassInfo {
    static_assert(!OWNING, "only the non-owning form of HandleClassInfo is provided");

public:
    using Handle = X;

    HandleClassInfo(std::string shortName, std::string fullName)
        : NexoFactoryClassInfo(std::move(shortName), std::move(fullName)) {}
    ~HandleClassInfo() override = default;

    void releaseNative(void* native) noexcept override {
        if (native != nullptr) {
            X handle(static_cast<typename X::Impl*>(native));
            handle.removeRef();
        }
    }

    /// The handle of the element of class `className` behind object 0 of `value` (empty when
    /// there is none). The interface query is the object's class description's.
    static X toHandle(kxArray const* value, internal::Interned className) {
        return impl::handleFromValue<X>(value, className);
    }
};

}  // namespace nexo::factory
