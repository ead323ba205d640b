// Metadata: staging in builders.
#include "vantor/filter/MetadataImpl.hpp"

#include "ElementSupport.hpp"

namespace vantor::filter {

using detail::is;
using okf::zero::ModelElement;
using okf::zero::Value;
using okf::zero::meta::Property;

// ---- staging ----

Metadata::Impl::BuilderImpl::BuilderImpl(ModelElement::Builder& builder) noexcept
    : m_builder(builder),
      m_summary(),
      m_user(),
      m_description(),
      m_timeStamp(Metadata::Impl::initialTimeStamp()) {
}

// The staging part holds a reference to its builder, not ownership, so destroying it frees only
// the staged strings and the time.
Metadata::Impl::BuilderImpl::~BuilderImpl() = default;

// Stores the value only. The set mask is left alone, and the getters go by the mask, so a caller
// must also set SUMMARY_INDEX or the staged text stays invisible to getSummary.
void Metadata::Impl::BuilderImpl::doSetSummary(std::u16string const& summary) {
    m_summary = summary;
}

void Metadata::Impl::BuilderImpl::doSetUser(std::u16string const& user) {
    m_user = user;
}

void Metadata::Impl::BuilderImpl::doSetDescription(std::u16string const& description) {
    m_description = description;
}

void Metadata::Impl::BuilderImpl::doSetTimeStamp(boost::posix_time::ptime const& timeStamp) {
    m_timeStamp = timeStamp;
}

// The mask decides, not the field: with the SUMMARY_INDEX bit clear the result is an empty string
// whatever m_summary holds. A summary explicitly staged as empty gives the same result, so only
// the mask can tell the two cases apart.
std::u16string Metadata::Impl::BuilderImpl::getSummary() const {
    return m_builder.getSetMask().test(SUMMARY_INDEX) ? m_summary : std::u16string();
}

std::u16string Metadata::Impl::BuilderImpl::getUser() const {
    return m_builder.getSetMask().test(USER_INDEX) ? m_user : std::u16string();
}

std::u16string Metadata::Impl::BuilderImpl::getDescription() const {
    return m_builder.getSetMask().test(DESCRIPTION_INDEX) ? m_description : std::u16string();
}

// Unlike the strings, an unset time does not read as empty: it falls back to initialTimeStamp(),
// the same source the constructor uses for the field.
boost::posix_time::ptime Metadata::Impl::BuilderImpl::getTimeStamp() const {
    return m_builder.getSetMask().test(TIME_STAMP_INDEX) ? m_timeStamp
                                                         : Metadata::Impl::initialTimeStamp();
}

// Stages a value by metamodel property and answers with the index of the bit the caller has to
// set; it does not touch the mask itself. For the user property, for example, it fills m_user and
// returns USER_INDEX. The conversion runs before the return, so if it throws, no index comes back
// and no bit is set.
int Metadata::Impl::BuilderImpl::doSetOrAdd(Property const& property, Value const& value) {
    MetaPackageVantor_filter const& p = detail::package();
    if (is(property, p.prop_Metadata_summary)) {
        doSetSummary(detail::toString(value));
        return SUMMARY_INDEX;
    }
    if (is(property, p.prop_Metadata_user)) {
        doSetUser(detail::toString(value));
        return USER_INDEX;
    }
    if (is(property, p.prop_Metadata_description)) {
        doSetDescription(detail::toString(value));
        return DESCRIPTION_INDEX;
    }
    if (is(property, p.prop_Metadata_timeStamp)) {
        doSetTimeStamp(detail::toDateTime(value));
        return TIME_STAMP_INDEX;
    }
    // A negative answer means the property is not one of the four handled here; setOrAdd then
    // passes it to ModelElement::Builder.
    return -1;
}

// Metadata holds plain values only, so a child builder is refused whatever the property, and the
// caller's pointer is left untouched for the next taker.
int Metadata::Impl::BuilderImpl::doSetOrAdd(Property const&,
                                            std::unique_ptr<ModelElement::Builder>&) {
    return -1;
}

// ---- builder ----

template <class B>
Metadata::Impl::BuilderBase<B>::BuilderBase(std::size_t n)
    : ModelElement::Builder(n),
      Metadata::Impl::BuilderImpl(static_cast<ModelElement::Builder&>(*this)) {
}

// The staging part receives this same object as its builder and merely keeps the reference, so it
// reads and reports against the one mask that the setters below write to.
template <class B>
Metadata::Impl::BuilderBase<B>::BuilderBase(okf::zero::Model const& model, std::size_t n)
    : ModelElement::Builder(model, n),
      Metadata::Impl::BuilderImpl(static_cast<ModelElement::Builder&>(*this)) {
}

template <class B>
okf::zero::meta::Class const& Metadata::Impl::BuilderBase<B>::getMetaClass() const {
    return Metadata::metaClass();
}

template <class B>
void Metadata::Impl::BuilderBase<B>::setOrAdd(Property const& property, Value const& value) {
    // The qualified call asks the staging part first; ModelElement::Builder sees only what that
    // part turned down.
    int const index = Metadata::Impl::BuilderImpl::doSetOrAdd(property, value);
    // This test has to come before the cast below: -1 converted to std::size_t would become a huge
    // bit position.
    if (index < 0) {
        ModelElement::Builder::setOrAdd(property, value);
        return;
    }
    this->getSetMask().set(static_cast<std::size_t>(index));
}

template <class B>
void Metadata::Impl::BuilderBase<B>::setOrAdd(Property const& property,
                                              std::unique_ptr<ModelElement::Builder>& child) {
    // The staging part answers -1 for child builders, so the call goes on to the base with the
    // child still in the caller's pointer.
    int const index = Metadata::Impl::BuilderImpl::doSetOrAdd(property, child);
    if (index < 0) {
        ModelElement::Builder::setOrAdd(property, child);
        return;
    }
    this->getSetMask().set(static_cast<std::size_t>(index));
}

// Hands this object over twice, once as the generic builder and once as its staging part, because
// the Impl constructor works from the BuilderImpl type while the mask and the model belong to the
// builder.
template <class B>
ModelElement Metadata::Impl::BuilderBase<B>::doCreate(bool constructOnly,
                                                      boost::uuids::uuid const& id) {
    return detail::createFromBuilder<Metadata::Impl>(
        *this, static_cast<Metadata::Impl::BuilderImpl&>(*this), constructOnly, id);
}

// Staging and marking go together: without the bit, getSummary would report an empty string
// despite the stored text. The cast to B returns the concrete builder, so calls such as
// setSummary(a).setUser(b) can be chained without losing the derived type.
template <class B>
B& Metadata::Impl::BuilderBase<B>::setSummary(std::u16string const& summary) {
    this->doSetSummary(summary);
    this->getSetMask().set(SUMMARY_INDEX);
    return static_cast<B&>(*this);
}

template <class B>
B& Metadata::Impl::BuilderBase<B>::setUser(std::u16string const& user) {
    this->doSetUser(user);
    this->getSetMask().set(USER_INDEX);
    return static_cast<B&>(*this);
}

template <class B>
B& Metadata::Impl::BuilderBase<B>::setDescription(std::u16string const& description) {
    this->doSetDescription(description);
    this->getSetMask().set(DESCRIPTION_INDEX);
    return static_cast<B&>(*this);
}

// Staging the time also sets its bit; otherwise getTimeStamp would keep answering with
// initialTimeStamp().
template <class B>
B& Metadata::Impl::BuilderBase<B>::setTimeStamp(boost::posix_time::ptime const& timeStamp) {
    this->doSetTimeStamp(timeStamp);
    this->getSetMask().set(TIME_STAMP_INDEX);
    return static_cast<B&>(*this);
}

Metadata::Builder::Builder() = default;

Metadata::Builder::Builder(okf::zero::Model const& model) : BuilderBase(model) {
}

// The member bodies of BuilderBase stand in this source file rather than in a header, so they must
// be instantiated here for Metadata::Builder. Without this line, other translation units that use
// the builder would fail to link.
template class Metadata::Impl::BuilderBase<Metadata::Builder>;

// ---- element side ----

void Metadata::Impl::cascadeCreation(BuilderImpl&) {
}

}  // namespace vantor::filter
