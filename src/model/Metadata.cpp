// Metadata: the handle, the element's construction and destruction, accessors and setters.
#include "vantor/filter/MetadataImpl.hpp"

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include "ElementSupport.hpp"

namespace vantor::filter {

// ---- handle ----

Metadata::Metadata(Impl* impl) noexcept : ModelElement(impl) {
}

Metadata::Impl* Metadata::get() const noexcept {
    return static_cast<Impl*>(m_impl);
}

Metadata Metadata::create(okf::zero::Model const& model, boost::uuids::uuid const& id) {
    return detail::createElement<Metadata>(model, id);
}

boost::uuids::uuid const& Metadata::Uuid() {
    static boost::uuids::uuid const nil{};
    return nil;
}

// ---- element ----

boost::posix_time::ptime Metadata::Impl::initialTimeStamp() {
    return boost::posix_time::ptime(boost::gregorian::date(1970, 1, 1));
}

// A new element starts with empty texts and midnight of 1970-01-01, the same defaults that a
// builder answers for fields nobody staged.
Metadata::Impl::Impl(okf::zero::Model const& model, boost::uuids::uuid const& id)
    : ModelElement::Impl(model, id),
      m_summary(),
      m_user(),
      m_description(),
      m_timeStamp(initialTimeStamp()) {
}

// Reads through the builder's getters and not its fields, so that a property whose mask bit is
// clear gets its default here.
Metadata::Impl::Impl(BuilderImpl& builder, boost::uuids::uuid const& id)
    : ModelElement::Impl(builder.getBuilderPart(), id),
      m_summary(builder.getSummary()),
      m_user(builder.getUser()),
      m_description(builder.getDescription()),
      m_timeStamp(builder.getTimeStamp()) {
}

Metadata::Impl::~Impl() {
    // A stray addRef or removeRef while the fields go must not free the element twice.
    markDeleting();
}

okf::zero::meta::Class const& Metadata::Impl::getMetaClass() const {
    return Metadata::metaClass();
}

// The handle takes a non-const Impl, hence the cast: a handle obtained from a const element can
// still be used to change it.
Metadata Metadata::Impl::This() const {
    return Metadata(const_cast<Impl*>(this));
}

void Metadata::Impl::setSummary(std::u16string const& summary) {
    detail::refuseProxy(*this);
    if (m_summary == summary)
        return;
    detail::AnnouncedChange change(*this, SUMMARY_INDEX);
    m_summary = summary;
    change.commit();
}

void Metadata::Impl::setUser(std::u16string const& user) {
    detail::refuseProxy(*this);
    if (m_user == user)
        return;
    detail::AnnouncedChange change(*this, USER_INDEX);
    m_user = user;
    change.commit();
}

void Metadata::Impl::setDescription(std::u16string const& description) {
    detail::refuseProxy(*this);
    if (m_description == description)
        return;
    detail::AnnouncedChange change(*this, DESCRIPTION_INDEX);
    m_description = description;
    change.commit();
}

void Metadata::Impl::setTimeStamp(boost::posix_time::ptime const& timeStamp) {
    detail::refuseProxy(*this);
    // By count: two not-a-date-time values are equal.
    if (m_timeStamp == timeStamp)
        return;
    detail::AnnouncedChange change(*this, TIME_STAMP_INDEX);
    m_timeStamp = timeStamp;
    change.commit();
}

}  // namespace vantor::filter
