/*
 * Turns a script's constructor call into a model element bound to the object under construction.
 * The inputs are a model, then optionally a structure of initial values and a uuid in either
 * order. All of them are settled before a builder is made; the builder then creates the element,
 * which is announced to the binding registry and given a reference for that binding.
 */
#include "Construct.hpp"

#include <memory>

#include <boost/optional.hpp>
#include <boost/uuid/nil_generator.hpp>

#include "Conversions.hpp"
#include "nexo/factory/BindingRegistry.hpp"
#include "nexo/factory/impl/Invoker.hpp"
#include "okf/zero/Builder.hpp"
#include "okf/zero/Messages.hpp"
#include "okf/zero/ki/NativeObjects.hpp"
#include "okf/zero/ki/StructBuilders.hpp"
#include "okf/zero/ki/Uuid.hpp"

namespace vantor::filter::ki {
namespace {

namespace kid = okf::zero::ki::detail;

// An empty structure or an array of several does not count, so as second input it is read as a
// uuid and refused.
bool isSingleStructure(kxArray const* value) {
    return kid::isStructure(value) && kxGetNumberOfElements(value) == 1;
}

boost::uuids::uuid requiredUuid(kxArray const* value) {
    boost::optional<boost::uuids::uuid> id = kid::extractUuid(value);
    if (!id)
        raiseInvalidValue();
    return *id;
}

}  // namespace

// Both optional inputs are typed "any" because either may hold the structure or the uuid;
// construct tells them apart.
void createConstructorSignature(okf::zero::meta::Class const& metaClass,
                                nexo::factory::Signature& slot) {
    nexo::factory::impl::Invoker::createSignature(
        "model opt_init opt_uuid", classNameOf(metaClass).c_str(),
        {classNameOf(okf::zero::Model::metaClass()).c_str(), "any", "any"}, slot);
    slot.setOptionalCount(2);
}

void construct(okf::zero::meta::Class const& metaClass, kxArray** result, int nIn, kxArray** in) {
    okf::zero::Model model = nIn > 0 ? okf::zero::ki::modelOf(in[0]) : okf::zero::Model();
    if (!model)
        okf::zero::reportException(okf::zero::messages::CannotCreateWithoutModel());

    // Decide the row first, so that a rejected combination creates nothing.
    kxArray const* init = nIn > 1 ? in[1] : nullptr;
    kxArray const* uuidInput = nIn > 2 ? in[2] : nullptr;
    kxArray const* structure = nullptr;
    // Nil stands for no uuid given; extractUuid never returns it, so the two cases cannot be
    // confused.
    boost::uuids::uuid id = boost::uuids::nil_uuid();
    if (nIn > 1) {
        // The second input decides how the third is read. After a structure, a uuid must follow if
        // there is a third input; after a uuid, a structure must. Two structures or two uuids are
        // refused.
        if (isSingleStructure(init)) {
            structure = init;
            if (nIn > 2)
                id = requiredUuid(uuidInput);
        } else {
            id = requiredUuid(init);
            if (nIn > 2) {
                if (!isSingleStructure(uuidInput))
                    raiseInvalidValue();
                structure = uuidInput;
            }
        }
    }
    std::unique_ptr<okf::zero::ModelElement::Builder> builder =
        structure != nullptr ? kid::createBuilderFromStruct(structure, 0, model, metaClass)
                             : metaClass->instantiateBuilder(model);

    okf::zero::ModelElement element = okf::zero::ModelElement::Builder::create(*builder, id);
    okf::zero::ModelElement::Impl* impl = element.get();
    // The object is announced under the created element's own class; the requested class stands in
    // when no element came back.
    okf::zero::meta::Class const& cls = impl != nullptr ? impl->getMetaClass() : metaClass;
    nexo::factory::basic::BindingRegistry::announceForConstructor(
        impl, internName(classNameOf(cls).c_str()), result, true);
    // The local element lets go of its hold on return, so the binding needs this reference of its
    // own.
    if (impl != nullptr)
        impl->addRef();
}

}  // namespace vantor::filter::ki
