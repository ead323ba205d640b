// VantorFilterManager: staging in builders and creation of the staged specifications.
#include "vantor/filter/VantorFilterManagerImpl.hpp"

#include "FilterManagerBuilderBase.hpp"

namespace vantor::filter {

using detail::is;
using okf::zero::ModelElement;
using okf::zero::Value;
using okf::zero::meta::Property;

// ---- staging ----

VantorFilterManager::Impl::BuilderImpl::~BuilderImpl() = default;

// Fills the field without marking it; setModelName and setOrAdd set the MODEL_NAME_INDEX bit
// afterwards.
void VantorFilterManager::Impl::BuilderImpl::doSetModelName(std::u16string const& modelName) {
    m_modelName = modelName;
}

// This staging part has no builder reference of its own and reaches the mask through the
// FilterManager part it was given. Both parts therefore share one mask, and a name without its bit
// reads as empty.
std::u16string VantorFilterManager::Impl::BuilderImpl::getModelName() const {
    return m_parent.getBuilderPart().getSetMask().test(MODEL_NAME_INDEX) ? m_modelName
                                                                         : std::u16string();
}

// Handles the one property this class adds and returns its index for the caller to mark. Anything
// else gives -1, which sends the caller on to the FilterManager part.
int VantorFilterManager::Impl::BuilderImpl::doSetOrAdd(Property const& property,
                                                       Value const& value) {
    MetaPackageVantor_filter const& p = detail::package();
    if (is(property, p.prop_VantorFilterManager_modelName)) {
        doSetModelName(detail::toString(value));
        return MODEL_NAME_INDEX;
    }
    return -1;
}

// The model name is a plain value, so no child builder is accepted here and the pointer is left as
// it was.
int VantorFilterManager::Impl::BuilderImpl::doSetOrAdd(Property const&,
                                                       std::unique_ptr<ModelElement::Builder>&) {
    return -1;
}

// ---- builder ----

template <class B>
VantorFilterManager::Impl::BuilderBase<B>::BuilderBase(std::size_t n)
    : FilterManager::Impl::BuilderBase<B>(n),
      VantorFilterManager::Impl::BuilderImpl(
          static_cast<FilterManager::Impl::BuilderImpl&>(*this)) {
}

// The FilterManager builder base already contains a FilterManager staging part; the cast passes
// that very part on as the parent, so inherited and own values are staged in the same builder
// object.
template <class B>
VantorFilterManager::Impl::BuilderBase<B>::BuilderBase(okf::zero::Model const& model, std::size_t n)
    : FilterManager::Impl::BuilderBase<B>(model, n),
      VantorFilterManager::Impl::BuilderImpl(
          static_cast<FilterManager::Impl::BuilderImpl&>(*this)) {
}

template <class B>
okf::zero::meta::Class const& VantorFilterManager::Impl::BuilderBase<B>::getMetaClass() const {
    return VantorFilterManager::metaClass();
}

// Offers the property to the most derived class first, then to FilterManager, and last to
// ModelElement::Builder. For modelName the first call returns MODEL_NAME_INDEX, the other two are
// skipped and that bit is set.
template <class B>
void VantorFilterManager::Impl::BuilderBase<B>::setOrAdd(Property const& property,
                                                         Value const& value) {
    // The class qualifier picks which of the two staging parts is asked; both have a function of
    // this name.
    int index = VantorFilterManager::Impl::BuilderImpl::doSetOrAdd(property, value);
    if (index < 0)
        index = FilterManager::Impl::BuilderImpl::doSetOrAdd(property, value);
    if (index < 0) {
        ModelElement::Builder::setOrAdd(property, value);
        return;
    }
    // The index may come from either staging part and lands in the same mask, so the index
    // constants of the two classes must not overlap.
    this->getSetMask().set(static_cast<std::size_t>(index));
}

template <class B>
void VantorFilterManager::Impl::BuilderBase<B>::setOrAdd(
    Property const& property, std::unique_ptr<ModelElement::Builder>& child) {
    // This class's part turns down child builders and leaves the pointer alone, so FilterManager's
    // part still receives the child intact.
    int index = VantorFilterManager::Impl::BuilderImpl::doSetOrAdd(property, child);
    if (index < 0)
        index = FilterManager::Impl::BuilderImpl::doSetOrAdd(property, child);
    // Only when both parts have refused does the base get the child. The return matters: a
    // negative index must not reach the cast below.
    if (index < 0) {
        ModelElement::Builder::setOrAdd(property, child);
        return;
    }
    this->getSetMask().set(static_cast<std::size_t>(index));
}

// The staging part passed on is this class's, not FilterManager's; the Impl constructor and
// cascadeCreation reach the inherited values from it through getParent.
template <class B>
ModelElement VantorFilterManager::Impl::BuilderBase<B>::doCreate(bool constructOnly,
                                                                 boost::uuids::uuid const& id) {
    return detail::createFromBuilder<VantorFilterManager::Impl>(
        *this, static_cast<VantorFilterManager::Impl::BuilderImpl&>(*this), constructOnly, id);
}

// Stores the name and then sets its bit, without which the new element would start with an empty
// name. Returning B keeps the concrete builder type for chained calls.
template <class B>
B& VantorFilterManager::Impl::BuilderBase<B>::setModelName(std::u16string const& modelName) {
    this->doSetModelName(modelName);
    this->getSetMask().set(MODEL_NAME_INDEX);
    return static_cast<B&>(*this);
}

VantorFilterManager::Builder::Builder() = default;

VantorFilterManager::Builder::Builder(okf::zero::Model const& model) : BuilderBase(model) {
}

// The inherited builder base is parameterised with the concrete builder, so
// VantorFilterManager::Builder needs its own instantiation of FilterManager's template besides the
// one of this class's template.
template class FilterManager::Impl::BuilderBase<VantorFilterManager::Builder>;
template class VantorFilterManager::Impl::BuilderBase<VantorFilterManager::Builder>;

// ---- element side ----

void VantorFilterManager::Impl::cascadeCreation(BuilderImpl& builder) {
    // The model name needs no further creation step, as the constructor has already copied it.
    // What the FilterManager part staged is handled by passing on the parent, since that function
    // expects FilterManager's own staging type.
    FilterManager::Impl::cascadeCreation(builder.getParent());
}

}  // namespace vantor::filter
