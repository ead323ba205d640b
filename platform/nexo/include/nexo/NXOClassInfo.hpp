// The description of a class, written by the library that defines it (how classes are added,
// defined and owned: nexo/NXOClass.hpp).
#pragma once

#include "nexo/Allocation.hpp"
#include "nexo/internal/Interned.hpp"

#include <string>

namespace nexo {

class NXOClass;

/// The description of a class. Holds the short and the full (dotted) name as 8-bit strings.
/// Virtual operations, in slot order (the defaults are the object system's):
///  1, 2 destructor, deleting destructor (destroys the names, releases with `ylFree`);
///  3 `defineClass` (its class object): nothing;
///  4 `isAbstract`: false (an abstract class cannot be constructed);
///  5 `queryInterface` (native object, interned class name, the object's class): the native
///    object when the object's class is that class or derives from it, else null;
///  6 `releaseNative` (native object): nothing; called once when the binding of a native
///    object of this class ends (its scripting object died, or the binding was retracted).
class NXOClassInfo : public ZeroedAllocation {
public:
    NXOClassInfo(std::string shortName, std::string fullName);
    virtual ~NXOClassInfo();
    virtual void defineClass(NXOClass* cls);
    virtual bool isAbstract() const;
    virtual void* queryInterface(void* native, internal::Interned className,
                                 NXOClass const& objectClass) const;
    virtual void releaseNative(void* native) noexcept;

    std::string const& getShortName() const noexcept { return m_shortName; }
    std::string const& getFullName() const noexcept { return m_fullName; }

    NXOClassInfo(NXOClassInfo const&) = delete;
    NXOClassInfo& operator=(NXOClassInfo const&) = delete;

private:
    std::string m_shortName;
    std::string m_fullName;
};

}  // namespace nexo
