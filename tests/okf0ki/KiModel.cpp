// The scripting support's test metamodel: its element classes and their builder.
#include "KiModel.hpp"

namespace kimodel {

namespace {

using Tag = oz::ModelElement::Impl::ReflectionPrivateTag;

}  // namespace

// ---- handles ------------------------------------------------------------------------------

Record::Record(Impl* impl) noexcept : oz::ModelElement(impl) {
}
Record::Impl* Record::get() const noexcept {
    return static_cast<Impl*>(m_impl);
}
Note::Note(Impl* impl) noexcept : Record(impl) {
}

Record Record::create(oz::Model const& model, std::u16string const& title) {
    Builder builder(model, false);
    builder.setOrAdd(Package::get().title,
                     oz::Value(Package::get().title->getType(), oz::Value::Payload(title)));
    return oz::element_cast<Record>(oz::ModelElement::Builder::create(builder, {}));
}

// ---- Record::Impl -------------------------------------------------------------------------

Record::Impl::Impl(oz::Model const& model, boost::uuids::uuid const& id, Staged& staged)
    : oz::ModelElement::Impl(model, id),
      m_items(std::make_unique<oz::ElementSequence<Record>>(this, Package::get().items, false)),
      m_tags(std::make_unique<oz::PrimitiveSequence<std::u16string>>(oz::CollectionTag(), this,
                                                                     Package::get().tags)) {
    m_values.title = staged.title;
    m_values.serial = staged.serial;
    m_values.text = staged.text;
    m_values.stamp = staged.stamp;
    m_values.shade = staged.shade;
    m_values.flag = staged.flag;
    m_values.level = staged.level;
    m_values.count = staged.count;
    m_values.buddy = staged.buddy;
    for (std::u16string const& tag : staged.tags)
        m_tags->_basicPushBack(tag);
}

Record::Impl::~Impl() {
    markDeleting();
}

Record Record::Impl::detail() const {
    return Record(static_cast<Impl*>(m_detail.get()));
}

Record Record::Impl::buddy() const {
    return Record(static_cast<Impl*>(m_values.buddy.get()));
}

void Record::Impl::setTitle(std::u16string const& title) {
    oz::Transaction tx = getModel()->beginTransaction(false);
    notifyModifying(1);
    m_values.title = title;
    tx.commit();
}

void Record::Impl::createChildren(Staged& staged,
                                  oz::ModelElement::Builder::Orchestrator& orchestrator) {
    if (staged.detail) {
        orchestrator.addBuilder(*staged.detail);
        m_detail = oz::ModelElement::Builder::create(*staged.detail, {});
        _setContainedByThis(m_detail, Package::get().detail);
    }
    for (auto const& item : staged.items) {
        orchestrator.addBuilder(*item);
        m_items->addElement(oz::ModelElement::Builder::create(*item, {}));
    }
}

bool Record::Impl::hasPropertyValue(oz::meta::Property const& property, Tag const&) const {
    return property.get() != nullptr;
}

oz::Value Record::Impl::getPropertyValue(oz::meta::Property const& property, Tag const& tag) const {
    Package const& p = Package::get();
    oz::meta::Type const& type = property->getType();
    auto single = [&](oz::Value::Payload payload) {
        return oz::Value(type, std::move(payload));
    };
    auto* q = property.get();
    if (q == p.title.get())
        return single(m_values.title);
    if (q == p.stamp.get())
        return single(m_values.stamp);
    if (q == p.tags.get())
        return oz::Value(oz::ValueMeta(property), m_tags.get());
    if (q == p.shadeProperty.get())
        return single(static_cast<std::int64_t>(m_values.shade));
    if (q == p.flag.get())
        return single(m_values.flag);
    if (q == p.level.get())
        return single(static_cast<std::uint64_t>(m_values.level));
    if (q == p.count.get())
        return single(static_cast<std::uint64_t>(m_values.count));
    if (q == p.detail.get())
        return single(m_detail);
    if (q == p.items.get())
        return oz::Value(oz::ValueMeta(property), m_items.get());
    if (q == p.buddy.get())
        return single(m_values.buddy);
    if (q == p.serial.get())
        return single(m_values.serial);
    if (q == p.summary.get())
        return single(m_values.title + u"!");
    return oz::ModelElement::Impl::getPropertyValue(property, tag);
}

void Record::Impl::setPropertyValue(oz::meta::Property const& property, oz::Value const& value,
                                    Tag const& tag) {
    Package const& p = Package::get();
    auto* q = property.get();
    if (q == p.serial.get() || q == p.summary.get())
        oz::reportException(oz::messages::CannotSetReadOnlyProperty(property->getQualifiedName()));
    if (q != p.title.get() && q != p.stamp.get() && q != p.shadeProperty.get() &&
        q != p.flag.get() && q != p.level.get() && q != p.count.get()) {
        return oz::ModelElement::Impl::setPropertyValue(property, value, tag);
    }
    value.checkCompatible(property->getType());
    oz::Transaction tx = getModel()->beginTransaction(false);
    notifyModifying(static_cast<unsigned>(property->getIndex()));
    if (q == p.title.get())
        m_values.title = value.getValue<std::u16string>();
    else if (q == p.stamp.get())
        m_values.stamp = value.getValue<boost::posix_time::ptime>();
    else if (q == p.shadeProperty.get())
        m_values.shade = value.getValue<Shade>();
    else if (q == p.flag.get())
        m_values.flag = value.getValue<bool>();
    else if (q == p.level.get())
        m_values.level = value.getValue<std::uint8_t>();
    else
        m_values.count = value.getValue<std::uint16_t>();
    tx.commit();
}

void Record::Impl::doDestroy(bool notify, bool disassociate) {
    if (m_detail)
        m_detail->destroyRecursively(notify, false, disassociate);
    m_detail.reset();
    std::vector<oz::ModelElement> items = m_items->basicElements();
    for (oz::ModelElement const& item : items) {
        if (item)
            item->destroyRecursively(notify, false, disassociate);
    }
    m_items->_basicClear();
    oz::ModelElement::Impl::doDestroy(notify, disassociate);
}

void Record::Impl::inverseRemove(oz::ModelElement const& element,
                                 oz::meta::Property const& property) {
    if (property.get() == Package::get().detail.get()) {
        if (m_detail == element)
            m_detail.reset();
        return;
    }
    if (property.get() == Package::get().items.get()) {
        m_items->_basicRemove(element);
        return;
    }
    oz::ModelElement::Impl::inverseRemove(element, property);
}

void Record::Impl::basicDisassociateAll() {
    m_detail.reset();
    m_values.buddy.reset();
    m_items->_basicClear();
    oz::ModelElement::Impl::basicDisassociateAll();
}

oz::Value Note::Impl::getPropertyValue(oz::meta::Property const& property, Tag const& tag) const {
    if (property.get() == Package::get().text.get())
        return oz::Value(property->getType(), oz::Value::Payload(m_values.text));
    return Record::Impl::getPropertyValue(property, tag);
}

void Note::Impl::setPropertyValue(oz::meta::Property const& property, oz::Value const& value,
                                  Tag const& tag) {
    if (property.get() != Package::get().text.get())
        return Record::Impl::setPropertyValue(property, value, tag);
    value.checkCompatible(property->getType());
    oz::Transaction tx = getModel()->beginTransaction(false);
    notifyModifying(13);
    m_values.text = value.getValue<std::u16string>();
    tx.commit();
}

// ---- the builder --------------------------------------------------------------------------

Record::Builder::Builder(oz::Model const& model, bool forNote)
    : oz::ModelElement::Builder(model, 14), m_forNote(forNote) {
}

oz::meta::Class const& Record::Builder::getMetaClass() const {
    return m_forNote ? Note::metaClass() : Record::metaClass();
}

void Record::Builder::setOrAdd(oz::meta::Property const& property, oz::Value const& value) {
    Package const& p = Package::get();
    auto* q = property.get();
    bool const known = q == p.title.get() || q == p.stamp.get() || q == p.tags.get() ||
                       q == p.shadeProperty.get() || q == p.flag.get() || q == p.level.get() ||
                       q == p.count.get() || q == p.buddy.get() || q == p.serial.get() ||
                       (m_forNote && q == p.text.get());
    if (!known)
        return oz::ModelElement::Builder::setOrAdd(property, value);
    value.checkCompatible(property->getType());
    if (q == p.title.get())
        m_staged.title = value.getValue<std::u16string>();
    else if (q == p.stamp.get())
        m_staged.stamp = value.getValue<boost::posix_time::ptime>();
    else if (q == p.tags.get()) {
        for (std::u16string const& tag : value.strings())
            m_staged.tags.push_back(tag);
    } else if (q == p.shadeProperty.get())
        m_staged.shade = value.getValue<Shade>();
    else if (q == p.flag.get())
        m_staged.flag = value.getValue<bool>();
    else if (q == p.level.get())
        m_staged.level = value.getValue<std::uint8_t>();
    else if (q == p.count.get())
        m_staged.count = value.getValue<std::uint16_t>();
    else if (q == p.buddy.get())
        m_staged.buddy = value.getValue<oz::ModelElement>();
    else if (q == p.serial.get())
        m_staged.serial = value.getValue<std::u16string>();
    else
        m_staged.text = value.getValue<std::u16string>();
    getSetMask().set(static_cast<std::size_t>(property->getIndex()));
}

void Record::Builder::setOrAdd(oz::meta::Property const& property,
                               std::unique_ptr<oz::ModelElement::Builder>& child) {
    Package const& p = Package::get();
    bool const containment = property.get() == p.detail.get() || property.get() == p.items.get();
    if (!containment || !child || !child->getMetaClass()->conformsTo(p.record.get()))
        return oz::ModelElement::Builder::setOrAdd(property, child);
    if (property.get() == p.detail.get())
        m_staged.detail = std::move(child);
    else
        m_staged.items.push_back(std::move(child));
    getSetMask().set(static_cast<std::size_t>(property->getIndex()));
}

oz::ModelElement Record::Builder::doCreate(bool constructOnly, boost::uuids::uuid const& id) {
    if (Orchestrator* orchestrator = getOrchestrator()) {
        oz::ModelElement existing = orchestrator->getCreatedElement(*this);
        if (existing)
            return existing;
        return construct(constructOnly, id);
    }
    Orchestrator orchestrator(*this);
    oz::ModelElement element = construct(constructOnly, id);
    orchestrator.commit();
    return element;
}

oz::ModelElement Record::Builder::construct(bool constructOnly, boost::uuids::uuid const& id) {
    Record::Impl* impl = m_forNote ? new Note::Impl(getModel(), id, m_staged)
                                   : new Record::Impl(getModel(), id, m_staged);
    oz::ModelElement element(impl);
    if (!constructOnly) {
        impl->notifyCreated();
        impl->createChildren(m_staged, *getOrchestrator());
    }
    return element;
}

}  // namespace kimodel
