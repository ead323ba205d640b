// The element interface query, the default element class definition with "destroy", and the
// element classes the loader makes.
#include "ElementClasses.hpp"

#include <memory>

#include "Support.hpp"
#include "nexo/factory/NexoMethod.hpp"
#include "nexo/factory/impl/HandleConversion.hpp"
#include "nexo/factory/impl/Invoker.hpp"
#include "okf/zero/ki/FrameworkClasses.hpp"
#include "okf/zero/meta/MetaRegistry.hpp"

namespace okf::zero::ki {

namespace detail {

namespace {

/// Destroys the receiver's element.
class DestroyMethod : public nexo::factory::NexoMethod {
public:
    explicit DestroyMethod(std::string const& className)
        : nexo::factory::NexoMethod("destroy", 0, ""), m_className(intern(className)) {}

    void invoke(int* nOut, kxArray**, int nIn, kxArray** in) override {
        // A call without inputs yields the null handle and so ends in the same "InvalidHandle" as
        // a receiver that does not convert.
        ModelElement element =
            nIn > 0 ? nexo::factory::impl::handleFromValue<ModelElement>(in[0], m_className)
                    : ModelElement();
        if (!element)
            raiseInvalidHandle();
        element->destroy();
        // Destroying returns nothing, so the output count is set to zero and the result array is
        // left untouched.
        if (nOut)
            *nOut = 0;
    }

private:
    nexo::internal::Interned m_className;
};

}  // namespace

// Answers whether a bound element can serve as `className`, returning the same pointer for yes and
// null for no. `native` must point to a `ModelElement::Impl`.
void* queryElement(void* native, nexo::internal::Interned className,
                   nexo::NXOClass const& objectClass, nexo::NXOClassInfo const& info) {
    if (native == nullptr || className.isNull())
        return nullptr;
    // Answered without a registry lookup, since being bound to an element is enough for the root
    // class.
    if (className.view() == MODEL_ELEMENT_CLASS)
        return native;
    meta::Type const type =
        meta::MetaRegistry::getInstance()->findType(std::string(className.view()));
    if (auto const* cls = dynamic_cast<meta::Class::Impl const*>(type.get())) {
        auto const* element = static_cast<ModelElement::Impl const*>(native);
        // Decided by the element's actual metaclass, not by the class of the scripting object. If
        // B derives from A, an element of B answers for A and B, and an element of A does not
        // answer for B.
        return element->getMetaClass()->isSubclassOf(cls) ? native : nullptr;
    }
    // The name is not a metaclass, so the base implementation decides. The qualified call bypasses
    // virtual dispatch; an override that forwards to this function would otherwise be entered
    // again without end.
    return info.nexo::NXOClassInfo::queryInterface(native, className, objectClass);
}

// Gives an empty name for the root metaclass, which has no scripting superclass, and the root
// class for a metaclass without a superclass of its own.
std::string superclassScriptingName(meta::Class const& metaClass) {
    if (metaClass == ModelElement::metaClass())
        return std::string();
    meta::Class const& superclass = metaClass->getSuperclass();
    return superclass.isNull() ? std::string(MODEL_ELEMENT_CLASS) : superclass->getQualifiedName();
}

namespace {
void addSuperclassOf(nexo::NXOClass* cls, meta::Class const& metaClass) {
    std::string const superclass = superclassScriptingName(metaClass);
    // Skipping the empty name keeps the root class from being given a superclass.
    if (!superclass.empty())
        cls->addSuperclass(intern(superclass), 1, 0, 1);
}
}  // namespace

// Links the superclass and adds "destroy", whose only input is the receiver, declared as
// `fullName`. The same name is used to convert the receiver on each call, so the signature and the
// check agree.
void defineDefaultElementClass(nexo::NXOClass* cls, meta::Class const& metaClass,
                               std::string const& fullName) {
    addSuperclassOf(cls, metaClass);
    std::unique_ptr<DestroyMethod> destroy(new DestroyMethod(fullName));
    nexo::factory::impl::Invoker::createSignature("", "void", {fullName.c_str()},
                                                  destroy->signature());
    destroy->signature().setOptionalCount(0);
    cls->addMethod(destroy.release());
}

ElementClassInfo::ElementClassInfo(std::string shortName, std::string fullName)
    : OKF0WrapperInfo<ModelElement>(std::move(shortName), std::move(fullName)) {
}

ElementClassInfo::~ElementClassInfo() = default;

// Adds the superclass link and no "destroy". If the registry no longer finds a metaclass of this
// name, the class is defined without a superclass.
void ElementClassInfo::defineClass(nexo::NXOClass* cls) {
    meta::Class const metaClass =
        meta::Class::cast(meta::MetaRegistry::getInstance()->findType(getFullName()));
    if (metaClass)
        addSuperclassOf(cls, metaClass);
}

}  // namespace detail
}  // namespace okf::zero::ki
