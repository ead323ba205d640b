// Properties of factory classes: the base the class object keeps.
//
// `impl::PropertyImpl` (impl/PropertyImpl.hpp) is the property object libraries make, with a
// getter adapter and an optional setter adapter; other frameworks may derive their own property
// classes from `NexoProperty`. Allocation as for method objects (`new`, zero-filled, released
// with `ylFree`); the class object's `addProperty` takes ownership.
//
// `get` and `set` receive the receiver as the host value the caller gave (lent; a 1-by-1 object
// array for a real receiver, anything at all when a host calls `ClassName.property` with a value
// of its choice). `get` returns a new host value owned by the caller.
#pragma once

#include "nexo/Allocation.hpp"
#include "nexo/internal/Interned.hpp"

#include <string>

struct kxArray;

namespace nexo::factory {

class NexoProperty : public ZeroedAllocation {
public:
    NexoProperty(char const* name, char const* description, int flags);
    virtual ~NexoProperty();

    /// The declared type string of the value (see impl/Invoker.hpp).
    virtual char const* getTypeString() const = 0;
    virtual kxArray* get(kxArray const* self) const = 0;
    /// False for a read-only property: the object system refuses `set` with "ReadOnlyProperty".
    virtual bool isSettable() const = 0;
    virtual void set(kxArray const* self, kxArray const* value) const = 0;

    std::string const& getName() const noexcept { return m_name; }
    std::string const& getDescription() const noexcept { return m_description; }
    int getFlags() const noexcept { return m_flags; }
    /// The interned full name of the class the property was added to (null before `addProperty`);
    /// receivers are converted by an interface query with this name.
    internal::Interned getOwnerClass() const noexcept { return m_owner; }
    void setOwnerClass(internal::Interned owner) noexcept { m_owner = owner; }

    NexoProperty(NexoProperty const&) = delete;
    NexoProperty& operator=(NexoProperty const&) = delete;

private:
    std::string m_name;
    std::string m_description;
    int m_flags = 0;
    internal::Interned m_owner;
};

}  // namespace nexo::factory
