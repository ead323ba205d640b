// The framework's base of class descriptions whose scripting objects stand for model elements.
//
// `OKF0WrapperInfo<X>` (X a handle class of the framework: `okf::zero::ModelElement` or a
// generated class) adds to the object system's `HandleClassInfo<X, false>`:
// - the interface query by class name: an element object answers for its element's metaclass
//   and every superclass of it (the metaclass of the name, looked up in the metamodel registry,
//   `isSubclassOf`), "okf.zero.ModelElement" for every element; a name that is no metaclass is
//   answered by the object system's rule (the object's scripting class or a superclass of it).
//   A destroyed element is still answered (its handle is then not alive); an unbound object
//   answers nothing;
// - the release when a scripting object goes away: the object system ends the binding and the
//   handle base drops the reference that the binding held on the element;
// - a default class definition of its own, for descriptions that keep it: the superclass is the
//   scripting class of the metaclass's superclass ("okf.zero.ModelElement" when it has none),
//   and one method "destroy" (attribute word 0, no inputs after the receiver, "void"), which
//   destroys the receiver's element ("Korvane:class" "InvalidHandle" when there is no live one).
//   Descriptions that define their class themselves replace it entirely.
//
// Binding rule: an element is bound, and found again, under its `ModelElement::Impl*` address
// (which every class's `Impl*` shares, the element classes being single-inheritance).
// Allocation and ownership as for every class description (nexo/NXOClass.hpp).
#pragma once

#include <string>
#include <utility>

#include "nexo/factory/HandleClassInfo.hpp"
#include "okf/zero/ModelElement.hpp"
#include "okf/zero/meta/Meta.hpp"

namespace okf::zero::ki {

namespace detail {
/// The element interface query (above); null when it does not answer.
void* queryElement(void* native, nexo::internal::Interned className,
                   nexo::NXOClass const& objectClass, nexo::NXOClassInfo const& info);
/// The default definition: superclass from `metaClass`, the method "destroy".
void defineDefaultElementClass(nexo::NXOClass* cls, meta::Class const& metaClass,
                               std::string const& fullName);
/// The scripting class name of the superclass of `metaClass` ("okf.zero.ModelElement" when
/// there is none).
std::string superclassScriptingName(meta::Class const& metaClass);
}  // namespace detail

template <class X>
class OKF0WrapperInfo : public nexo::factory::HandleClassInfo<X, false> {
    using Base = nexo::factory::HandleClassInfo<X, false>;

public:
    OKF0WrapperInfo(std::string shortName, std::string fullName)
        : Base(std::move(shortName), std::move(fullName)) {}
    ~OKF0WrapperInfo() override = default;

    void defineClass(nexo::NXOClass* cls) override {
        detail::defineDefaultElementClass(cls, X::metaClass(), this->getFullName());
    }

    void* queryInterface(void* native, nexo::internal::Interned className,
                         nexo::NXOClass const& objectClass) const override {
        return detail::queryElement(native, className, objectClass, *this);
    }
};

}  // namespace okf::zero::ki
