// The element side of IFilter: construction, the identifier and its reflection.
#include "vantor/filter/base/IFilter.hpp"

#include "Coverage.hpp"
#include "okf/zero/Messages.hpp"
#include "okf/zero/ModelImpl.hpp"
#include "vantor/filter/base/MetaPackageVantor_filter_base.hpp"

namespace vantor::filter {

namespace {

// The comparisons below use the address behind this handle, so a property of another class that is
// also called "id" does not match.
okf::zero::meta::Property const& idProperty() {
    return MetaPackageVantor_filter_base::getInstance()->getIFilter_id();
}

}  // namespace

okf::zero::meta::Class const& IFilter::metaClass() {
    return MetaPackageVantor_filter_base::getInstance()->getIFilter();
}

IFilter::Impl::Impl(okf::zero::Model const& model, boost::uuids::uuid const& id)
    : okf::zero::ModelElement::Impl(model, id) {
}

// The identifier is taken over directly, without setID: a new element has no old value to record.
// It is empty when the builder was given none.
IFilter::Impl::Impl(BuilderImpl& builder, boost::uuids::uuid const& id)
    : okf::zero::ModelElement::Impl(builder.framework(), id), m_id(builder.getID()) {
}

IFilter::Impl::~Impl() {
    // Runs while the object is still an IFilter::Impl; once this body ends, virtual calls reach
    // only the base versions. The concrete filters make the same call in their own destructors.
    markDeleting();
}

IFilter IFilter::Impl::This() const {
    return IFilter(const_cast<Impl*>(this));
}

okf::zero::meta::Class const& IFilter::Impl::getMetaClass() const {
    return IFilter::metaClass();
}

void IFilter::Impl::setID(std::u16string const& id) {
    if (isProxy())
        okf::zero::reportException(okf::zero::messages::CannotModifyProxy());
    if (id == m_id)
        return;
    okf::zero::Model model = getModel();
    if (!model) {
        // The model is gone and took the element's life with it: nothing records the change.
        m_id = id;
        m_target.clear();
        return;
    }
    okf::zero::Transaction tx = model->beginTransaction(false);
    notifyModifying(ID_INDEX);
    m_id = id;
    m_target.clear();
    tx.commit();
}

host::ItemRef IFilter::Impl::resolveTarget() const {
    if (m_id.empty())
        return {};
    // The count is read before the lookup: a change during the lookup leaves the answer kept
    // under the older count, which the next question no longer takes.
    std::uint64_t const count = host::changeCount();
    host::ItemRef const found = host::findItem(m_id);
    m_target.keep(count, found);
    return found;
}

// With the new name "plant", "engine:12" becomes "plant:12" and "engine/Gain" becomes
// "plant/Gain". A text without a colon or slash stays, and so does every identifier when the new
// name is empty.
void IFilter::Impl::renameBVIDs(std::u16string const& newModelName) {
    // Only a real change goes through the setter: renaming a whole manager must not trip over
    // filters (proxies among them) whose identifiers stay as they are.
    std::u16string renamed = detail::renamedElementIdentifier(m_id, newModelName);
    if (renamed != m_id)
        setID(renamed);
}

bool IFilter::Impl::hasPropertyValue(okf::zero::meta::Property const& property,
                                     ReflectionPrivateTag const& tag) const {
    if (property.get() == idProperty().get())
        return true;
    return okf::zero::ModelElement::Impl::hasPropertyValue(property, tag);
}

okf::zero::Value IFilter::Impl::getPropertyValue(okf::zero::meta::Property const& property,
                                                 ReflectionPrivateTag const& tag) const {
    if (property.get() == idProperty().get()) {
        return okf::zero::Value(property->getType(), okf::zero::Value::Payload(m_id));
    }
    return okf::zero::ModelElement::Impl::getPropertyValue(property, tag);
}

void IFilter::Impl::setPropertyValue(okf::zero::meta::Property const& property,
                                     okf::zero::Value const& value,
                                     ReflectionPrivateTag const& tag) {
    if (property.get() == idProperty().get()) {
        value.checkCompatible(property->getType());
        // A collection is refused even if its type passed the check above, because a single string
        // is read next.
        if (value.isCollection()) {
            okf::zero::reportException(okf::zero::messages::CannotCastIncompatibleTypes(
                value.getType()->getQualifiedNameU16()));
        }
        // Reflection takes the same route as a direct call, so the proxy check and change
        // recording apply here too.
        return setID(value.getValue<std::u16string>());
    }
    okf::zero::ModelElement::Impl::setPropertyValue(property, value, tag);
}

okf::zero::meta::Property IFilter::Impl::getPropertyByIndex(std::uint64_t index) const {
    if (index == ID_INDEX)
        return idProperty();
    return okf::zero::ModelElement::Impl::getPropertyByIndex(index);
}

}  // namespace vantor::filter
