// The object system's binding registry: which native objects stand behind scripting objects.
//
// A binding ties one native object (by address) to the scripting side. Whoever binds an object may
// give a release action (for instance, dropping the reference that the binding holds on a model
// element); `retract` drops the binding and runs that action once. The registry is process-wide
// and never destroyed, so native objects may retract their bindings from static destructors.
//
// Thread-safe: the map is guarded by a mutex; release actions run outside it.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <unordered_map>

namespace nexo::factory::basic {

class BindingRegistry {
public:
    using ReleaseAction = std::function<void()>;

    /// The process-wide registry.
    static BindingRegistry& instance();

    /// Binds `nativeObject` (non-null). Answers false, and keeps the existing binding and its
    /// action, when the object is bound already; `onRetract` is then not kept.
    bool bind(void const* nativeObject, ReleaseAction onRetract = {});
    bool isBound(void const* nativeObject) const;
    /// Drops any binding of `nativeObject` and runs its release action; an unbound object (null
    /// included) is no error.
    void retract(void const* nativeObject);
    std::size_t size() const;

    BindingRegistry(BindingRegistry const&) = delete;
    BindingRegistry& operator=(BindingRegistry const&) = delete;

private:
    BindingRegistry() = default;
    ~BindingRegistry() = default;

    mutable std::mutex m_mutex;
    std::unordered_map<void const*, ReleaseAction> m_bindings;
};

}  // namespace nexo::factory::basic
