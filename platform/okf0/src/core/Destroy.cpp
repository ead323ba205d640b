// Destruction of elements.
//
// destroy() opens (or joins) a transaction on the element's model and runs
// destroyRecursively(true, true, true), which, for an element that is still alive:
//   1. notifyDestroying(): the base saves every containment property of the class (its
//      storage takes their values) and the element's container, so that undo restores both;
//   2. aboutToDestroy();
//   3. when removeFromContainer is set and the element has a container: the container
//      announces the containing property's index and its inverseRemove takes the element out;
//   4. doDestroy(notify, disassociate): element classes destroy what they own first (each
//      child with destroyRecursively(notify, false, disassociate): the parent's list is the
//      parent's business), then call the base, which
//        a. calls disassociateIncoming() when `disassociate` is set,
//        b. destroys any live element still contained by this one (a class that left its
//           children alive would otherwise leave them with a dead container),
//        c. kills the element: it leaves its container, the model's index and the top-level
//           list, and is no longer alive. The model keeps its reference until the outermost
//           transaction ends: a commit releases it (after basicDisassociateAll, which drops the
//           dead element's own links), an abort brings the element back.
// `notify` false keeps the destruction out of the change report; it is undone all the same.
#include <vector>

#include "CoreAccess.hpp"
#include "okf/zero/ModelImpl.hpp"
#include "okf/zero/meta/Meta.hpp"

namespace okf::zero {

void ModelElement::Impl::destroy() {
    if (!m_alive)
        return;
    ModelElement hold(this);
    Transaction tx;
    if (m_model)
        tx = m_model->beginTransaction(false);
    destroyRecursively(true, true, true);
    tx.commit();
}

void ModelElement::Impl::destroyRecursively(bool notify, bool removeFromContainer,
                                            bool disassociate) {
    if (!m_alive)
        return;
    ModelElement hold(this);
    notifyDestroying();
    aboutToDestroy();
    if (removeFromContainer && m_container) {
        Impl* container = m_container;
        ModelElement holdContainer(container);
        meta::Property property = getContainingProperty();
        if (property.get() && property->getIndex() > 0) {
            container->notifyModifying(static_cast<unsigned>(property->getIndex()));
        }
        container->inverseRemove(hold, property);
    }
    doDestroy(notify, disassociate);
}

void ModelElement::Impl::doDestroy(bool notify, bool disassociate) {
    if (!m_alive)
        return;
    if (disassociate)
        disassociateIncoming();
    if (m_childCount > 0 && m_model) {
        std::vector<ModelElement> orphans;
        for (Impl* e : detail::CoreAccess::state(*m_model).order) {
            if (e && e->m_alive && e->m_container == this)
                orphans.emplace_back(e);
        }
        for (ModelElement const& child : orphans) {
            child->destroyRecursively(notify, false, disassociate);
        }
    }
    detail::CoreAccess::kill(*this, notify);
}

}  // namespace okf::zero
