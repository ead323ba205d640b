/*
 * Chooses the identity and the builder for an element made in a receiver's model, and supplies the
 * guard that removes the element if a later step fails. `CreateIntoMethod` calls the function
 * first, then holds the result in the guard until its own step has succeeded.
 */
#include "CreateInto.hpp"

#include <boost/optional.hpp>

#include "okf/zero/Builder.hpp"
#include "okf/zero/ElementImpl.hpp"
#include "okf/zero/ki/StructBuilders.hpp"
#include "okf/zero/ki/Uuid.hpp"

namespace vantor::filter::ki {

namespace kid = okf::zero::ki::detail;

DestroyUnlessKept::~DestroyUnlessKept() {
    // After `keep()` the handle is empty, so nothing is destroyed.
    if (!m_element)
        return;
    // An exception leaving a destructor during unwinding would end the process.
    try {
        m_element->destroy();
    } catch (...) {
        // The error that brought us here is the one the caller must see.
    }
}

okf::zero::ModelElement createElementFor(okf::zero::ModelElement const& receiver,
                                         okf::zero::meta::Class const& target, int nIn,
                                         kxArray** in) {
    okf::zero::Model model = receiver->getModel();
    // `nIn` counts the receiver: 1 means no inputs, 2 init alone, 3 init with uuid.
    kxArray const* init = nIn > 1 ? in[1] : nullptr;
    bool const structured = nIn > 1 && kid::isStructure(init);
    boost::uuids::uuid id;
    if (nIn > 2) {
        if (!structured)
            raiseInvalidValue();
        boost::optional<boost::uuids::uuid> given = kid::extractUuid(in[2]);
        if (!given)
            raiseInvalidValue();
        id = *given;
    } else if (nIn > 1 && !structured) {
        boost::optional<boost::uuids::uuid> given = kid::extractUuid(init);
        if (!given)
            raiseInvalidValue();
        id = *given;
    } else {
        id = okf::zero::ElementImpl::generateNewUuid();
    }
    std::unique_ptr<okf::zero::ModelElement::Builder> builder =
        structured ? kid::createBuilderFromStructFirst(init, 0, model, target)
                   : target->instantiateBuilder(model);
    return okf::zero::ModelElement::Builder::create(*builder, id);
}

}  // namespace vantor::filter::ki
