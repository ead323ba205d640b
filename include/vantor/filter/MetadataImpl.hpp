// Metadata::Impl: the metadata element, with its old-value storage and its builder.
//
// Properties (index: the number announced before a change, the bit of the change mask and of a
// builder's set mask): `summary` 1, `user` 2, `description` 3 (strings), `timeStamp` 4
// (boost::posix_time::ptime, 1970-01-01 00:00:00 at first, not not-a-date-time). Every change
// goes through a setter, which announces it inside a transaction of the element's model.
//
// Ownership: plain values only; the element owns nothing and refers to nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <boost/date_time/posix_time/ptime.hpp>
#include <boost/optional.hpp>
#include <boost/uuid/uuid.hpp>

#include "okf/zero/Builder.hpp"
#include "okf/zero/Model.hpp"
#include "okf/zero/ModelElement.hpp"
#include "okf/zero/Value.hpp"
#include "okf/zero/meta/Meta.hpp"
#include "vantor/filter/Metadata.hpp"

namespace vantor::filter {

class Metadata::Impl : public okf::zero::ModelElement::Impl {
public:
    class Storage;
    class BuilderImpl;
    template <class B>
    class BuilderBase;

    /// Property indices (0 is never used).
    static constexpr unsigned SUMMARY_INDEX = 1;
    static constexpr unsigned USER_INDEX = 2;
    static constexpr unsigned DESCRIPTION_INDEX = 3;
    static constexpr unsigned TIME_STAMP_INDEX = 4;
    /// The highest property index of the class.
    static constexpr unsigned PROPERTY_COUNT = TIME_STAMP_INDEX;

    /// The initial time stamp: the Unix epoch (Boost count 210866803200000000).
    static boost::posix_time::ptime initialTimeStamp();

    Impl(okf::zero::Model const& model, boost::uuids::uuid const& id);
    /// Builds the element from a builder's staged values.
    Impl(BuilderImpl& builder, boost::uuids::uuid const& id);

    // ---- element operations, in the framework's slot order ----
    ~Impl() override;
    okf::zero::meta::Class const& getMetaClass() const override;
    bool hasPropertyValue(okf::zero::meta::Property const& property,
                          ReflectionPrivateTag const& tag) const override;
    okf::zero::Value getPropertyValue(okf::zero::meta::Property const& property,
                                      ReflectionPrivateTag const& tag) const override;
    void setPropertyValue(okf::zero::meta::Property const& property, okf::zero::Value const& value,
                          ReflectionPrivateTag const& tag) override;
    void disassociateIncoming() override;
    void convertReferencesToProxies(bool flag,
                                    boost::optional<okf::zero::ProxyId>& proxyId) override;
    void basicDisassociateAll() override;
    std::unique_ptr<Changes> createChanges() const override;
    std::unique_ptr<okf::zero::ModelElement::Impl::Storage> createStorage() const override;
    void copyValue(okf::zero::ModelElement::Impl::Storage* storage, unsigned index) const override;
    void copyStateFromStorage(okf::zero::ModelElement::Impl::Storage* storage) override;
    okf::zero::meta::Property getPropertyByIndex(std::uint64_t index) const override;

    /// A new handle on this element.
    Metadata This() const;

    // ---- accessors ----
    std::u16string const& getSummary() const noexcept { return m_summary; }
    void setSummary(std::u16string const& summary);
    std::u16string const& getUser() const noexcept { return m_user; }
    void setUser(std::u16string const& user);
    std::u16string const& getDescription() const noexcept { return m_description; }
    void setDescription(std::u16string const& description);
    boost::posix_time::ptime const& getTimeStamp() const noexcept { return m_timeStamp; }
    void setTimeStamp(boost::posix_time::ptime const& timeStamp);

    // ---- creation from builders ----
    /// Metadata contains nothing: nothing to create.
    void cascadeCreation(BuilderImpl& builder);

private:
    std::u16string m_summary;
    std::u16string m_user;
    std::u16string m_description;
    boost::posix_time::ptime m_timeStamp;
};

/// The values of metadata's properties before the transaction that changed them. An unsaved
/// time stamp is not-a-date-time (not the element's 1970 default).
class Metadata::Impl::Storage : public okf::zero::ModelElement::Impl::Storage {
public:
    Storage(boost::uuids::uuid const& id, okf::zero::Model const& model,
            okf::zero::meta::Class const& metaClass, unsigned count);
    ~Storage() override;

    void revertUnchanged(okf::zero::ModelElement::Impl* element) override;
    okf::zero::Value getOldValue(okf::zero::meta::Property const& property,
                                 ReflectionPrivateTag const& tag) const override;

private:
    friend class Metadata::Impl;
    std::u16string m_summary;
    std::u16string m_user;
    std::u16string m_description;
    boost::posix_time::ptime m_timeStamp;
};

/// The staged values of metadata that does not exist yet.
class Metadata::Impl::BuilderImpl {
public:
    explicit BuilderImpl(okf::zero::ModelElement::Builder& builder) noexcept;
    virtual ~BuilderImpl();
    BuilderImpl(BuilderImpl const&) = delete;
    BuilderImpl& operator=(BuilderImpl const&) = delete;

    void doSetSummary(std::u16string const& summary);
    void doSetUser(std::u16string const& user);
    void doSetDescription(std::u16string const& description);
    void doSetTimeStamp(boost::posix_time::ptime const& timeStamp);

    /// The staged value when staged, else "" / 1970-01-01 00:00:00.
    std::u16string getSummary() const;
    std::u16string getUser() const;
    std::u16string getDescription() const;
    boost::posix_time::ptime getTimeStamp() const;

    /// Stages a property this level knows; its index, or -1 (nothing changed).
    int doSetOrAdd(okf::zero::meta::Property const& property, okf::zero::Value const& value);
    /// This level has no containment: always -1.
    int doSetOrAdd(okf::zero::meta::Property const& property,
                   std::unique_ptr<okf::zero::ModelElement::Builder>& child);

    okf::zero::ModelElement::Builder& getBuilderPart() const noexcept { return m_builder; }

private:
    okf::zero::ModelElement::Builder& m_builder;
    std::u16string m_summary;
    std::u16string m_user;
    std::u16string m_description;
    boost::posix_time::ptime m_timeStamp;
};

/// The builder of a metadata class: the framework part and the staging part.
template <class B>
class Metadata::Impl::BuilderBase : public okf::zero::ModelElement::Builder,
                                    protected Metadata::Impl::BuilderImpl {
public:
    static constexpr std::size_t SET_MASK_SIZE = Metadata::Impl::PROPERTY_COUNT + 1;

    explicit BuilderBase(std::size_t n = SET_MASK_SIZE);
    explicit BuilderBase(okf::zero::Model const& model, std::size_t n = SET_MASK_SIZE);
    ~BuilderBase() override = default;

    okf::zero::meta::Class const& getMetaClass() const override;
    void setOrAdd(okf::zero::meta::Property const& property,
                  okf::zero::Value const& value) override;
    void setOrAdd(okf::zero::meta::Property const& property,
                  std::unique_ptr<okf::zero::ModelElement::Builder>& child) override;
    okf::zero::ModelElement doCreate(bool constructOnly, boost::uuids::uuid const& id) override;

    // ---- typed staging (each sets the property's bit, as setOrAdd does) ----
    B& setSummary(std::u16string const& summary);
    B& setUser(std::u16string const& user);
    B& setDescription(std::u16string const& description);
    B& setTimeStamp(boost::posix_time::ptime const& timeStamp);
};

class Metadata::Builder : public Metadata::Impl::BuilderBase<Metadata::Builder> {
public:
    Builder();
    explicit Builder(okf::zero::Model const& model);
};

extern template class Metadata::Impl::BuilderBase<Metadata::Builder>;

}  // namespace vantor::filter
