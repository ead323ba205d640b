// Metadata: change tracking, the old values a transaction saved and their restoration.
#include "vantor/filter/MetadataImpl.hpp"

#include "ElementSupport.hpp"

namespace vantor::filter {

using detail::is;
using okf::zero::Value;
using okf::zero::meta::Property;
using BaseStorage = okf::zero::ModelElement::Impl::Storage;

std::unique_ptr<okf::zero::ModelElement::Impl::Changes> Metadata::Impl::createChanges() const {
    return std::make_unique<Changes>(identifier(), getModel(), getMetaClass(), PROPERTY_COUNT);
}

// The storage made here is this class's own Storage type, which copyValue and copyStateFromStorage
// rely on when they cast the base pointer down.
std::unique_ptr<BaseStorage> Metadata::Impl::createStorage() const {
    return std::make_unique<Storage>(identifier(), getModel(), getMetaClass(), PROPERTY_COUNT + 1);
}

// Saves the present value of a single field, so it must run before the field is overwritten. The
// changed flag is not set here. The cast is unchecked: the storage has to come from createStorage
// of this same class.
void Metadata::Impl::copyValue(BaseStorage* storage, unsigned index) const {
    auto* own = static_cast<Storage*>(storage);
    switch (index) {
        case SUMMARY_INDEX:
            own->m_summary = m_summary;
            return;
        case USER_INDEX:
            own->m_user = m_user;
            return;
        case DESCRIPTION_INDEX:
            own->m_description = m_description;
            return;
        case TIME_STAMP_INDEX:
            own->m_timeStamp = m_timeStamp;
            return;
        default:
            ModelElement::Impl::copyValue(storage, index);
    }
}

void Metadata::Impl::copyStateFromStorage(BaseStorage* storage) {
    // A counted handle on the model for the whole restore: writing the saved values back
    // releases what the fields held, and the model must outlive whatever that release frees.
    okf::zero::Model const keepModel = getModel();
    auto* own = static_cast<Storage*>(storage);
    // Only flagged fields are written back. An unflagged one may still hold what the Storage
    // constructor gave it, an empty string or not_a_date_time, and copying that would wipe out a
    // live value that was never changed.
    if (own->isChanged(SUMMARY_INDEX))
        m_summary = own->m_summary;
    if (own->isChanged(USER_INDEX))
        m_user = own->m_user;
    if (own->isChanged(DESCRIPTION_INDEX))
        m_description = own->m_description;
    if (own->isChanged(TIME_STAMP_INDEX))
        m_timeStamp = own->m_timeStamp;
    // The base restores its own part from the same storage, so it gets the original pointer.
    ModelElement::Impl::copyStateFromStorage(storage);
}

// ---- storage ----

Metadata::Impl::Storage::Storage(boost::uuids::uuid const& id, okf::zero::Model const& model,
                                 okf::zero::meta::Class const& metaClass, unsigned count)
    : BaseStorage(id, model, metaClass, count),
      m_summary(),
      m_user(),
      m_description(),
      m_timeStamp(boost::posix_time::not_a_date_time) {
}

Metadata::Impl::Storage::~Storage() = default;

// Drops the flags of fields that ended up where they started. If the summary goes from "A" to "B"
// and back to "A", the saved "A" equals the live value and its flag is cleared; had it stayed "B",
// the flag would remain. The element must be a Metadata::Impl, since the cast is unchecked.
void Metadata::Impl::Storage::revertUnchanged(okf::zero::ModelElement::Impl* element) {
    auto const* metadata = static_cast<Metadata::Impl const*>(element);
    // The flag is tested first because the saved field means something only when it is set.
    if (isChanged(SUMMARY_INDEX) && metadata->m_summary == m_summary)
        clearChanged(SUMMARY_INDEX);
    if (isChanged(USER_INDEX) && metadata->m_user == m_user)
        clearChanged(USER_INDEX);
    if (isChanged(DESCRIPTION_INDEX) && metadata->m_description == m_description)
        clearChanged(DESCRIPTION_INDEX);
    if (isChanged(TIME_STAMP_INDEX) && metadata->m_timeStamp == m_timeStamp)
        clearChanged(TIME_STAMP_INDEX);
    BaseStorage::revertUnchanged(element);
}

// Gives the saved value only for a property whose flag is set. A property of this class that is
// not flagged matches none of the branches and falls through to the base, so a default left by the
// constructor is not passed off as an old value.
Value Metadata::Impl::Storage::getOldValue(Property const& property,
                                           ReflectionPrivateTag const& tag) const {
    MetaPackageVantor_filter const& p = detail::package();
    if (is(property, p.prop_Metadata_summary) && isChanged(SUMMARY_INDEX)) {
        return detail::attributeValue(property, m_summary);
    }
    if (is(property, p.prop_Metadata_user) && isChanged(USER_INDEX)) {
        return detail::attributeValue(property, m_user);
    }
    if (is(property, p.prop_Metadata_description) && isChanged(DESCRIPTION_INDEX)) {
        return detail::attributeValue(property, m_description);
    }
    if (is(property, p.prop_Metadata_timeStamp) && isChanged(TIME_STAMP_INDEX)) {
        return detail::attributeValue(property, m_timeStamp);
    }
    return BaseStorage::getOldValue(property, tag);
}

}  // namespace vantor::filter
