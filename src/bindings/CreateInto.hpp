// The `createInto` methods: a new element of a property's class, created in the receiver's model
// and then set as, or appended to, that property of the receiver.
//
// Inputs after the receiver (init, uuid), by the rows below; a structure is a host value of class
// code 2 (or 18) of any size:
//   none                        the target class builder        a new identity
//   init a structure            from its first element          a new identity
//   init anything else          the target class builder        init's uuid (none: rejected)
//   init a structure, uuid      from its first element          uuid's uuid (none: rejected)
//   init anything else, uuid    rejected
// A rejected row raises "okf0:messages" "InvalidValue" before anything is created. Creating the
// element and the class's own step are two model changes, with no transaction around both; when
// the step fails (a proxy receiver, for one), the element created is destroyed before the error
// goes on, so that no uncontained element is left behind, and an element that is not of the
// target class raises "InvalidValue" the same way.
#pragma once

#include <memory>

#include "ModelMethod.hpp"
#include "okf/zero/ModelElement.hpp"

namespace vantor::filter::ki {

/// The part every `createInto` shares: the new element of `target`, created in the model of
/// `receiver` from the inputs after the receiver.
okf::zero::ModelElement createElementFor(okf::zero::ModelElement const& receiver,
                                         okf::zero::meta::Class const& target, int nIn,
                                         kxArray** in);

/// Destroys the element it holds unless dismissed.
class DestroyUnlessKept {
public:
    explicit DestroyUnlessKept(okf::zero::ModelElement element) noexcept
        : m_element(std::move(element)) {}
    ~DestroyUnlessKept();
    void keep() noexcept { m_element.reset(); }
    DestroyUnlessKept(DestroyUnlessKept const&) = delete;
    DestroyUnlessKept& operator=(DestroyUnlessKept const&) = delete;

private:
    okf::zero::ModelElement m_element;
};

template <class Binding, class Target,
          void (*STEP)(typename Binding::Handle const& receiver, Target const& element)>
class CreateIntoMethod : public nexo::factory::NexoMethod {
public:
    using NexoMethod::NexoMethod;

    void createSignature() {
        nexo::factory::impl::Invoker::createSignature(
            "", classNameOf(Target::metaClass()).c_str(),
            {classNameOf(Binding::Handle::metaClass()).c_str(), "any", "char"}, signature());
    }

    void invoke(int* nOut, kxArray** result, int nIn, kxArray** in) override {
        typename Binding::Handle receiver = liveReceiver<Binding>(nIn, in);
        okf::zero::ModelElement created = createElementFor(receiver, Target::metaClass(), nIn, in);
        DestroyUnlessKept guard(created);
        Target element = okf::zero::element_cast<Target>(created);
        if (!element)
            raiseInvalidValue();
        STEP(receiver, element);
        guard.keep();
        *nOut = 1;
        if (result != nullptr)
            *result = bindElement(element, Target::metaClass());
    }
};

}  // namespace vantor::filter::ki
