// The small metamodel of the scripting support's tests: one class with a property of every kind
// the scripting support handles, and a subclass that no library wraps.
//
//   kimodel.Shade   enumeration: Light 1, Dark 2
//   kimodel.Tone    enumeration: Warm 1 (no property has it)
//   kimodel.Record  title String [1], stamp DateTime [2], tags String many [3],
//                   shade Shade [4], flag Boolean [5], level UInteger8 [6], count UInteger16 [7],
//                   detail containment of Record, single [8], items containment of Record,
//                   many, ordered [9], buddy plain reference to Record [10],
//                   serial String, read-only [11], summary String, derived (title + "!") [12]
//   kimodel.Note    derives from Record; text String [13]
//
// Elements keep no old values (no change tracking of their own); creations and destructions are
// undone by the framework all the same.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <boost/date_time/posix_time/ptime.hpp>

#include "okf/zero/Core.hpp"

namespace kimodel {

namespace oz = okf::zero;

enum class Shade : std::int32_t { Light = 1, Dark = 2 };

class Package : public oz::meta::AbstractMetaPackage {
public:
    static Package const& get();

    oz::meta::Package root, package;
    oz::meta::Enumeration shade, tone;
    oz::meta::Class record, note;
    oz::meta::Property title, stamp, tags, shadeProperty, flag, level, count, detail, items, buddy,
        serial, summary, text;

private:
    Package();
    oz::meta::Property property(oz::meta::Class const& owner, char16_t const* name,
                                oz::meta::Type const& type, int index, bool many, bool containment,
                                char const* uuid) const;
};

class Record : public oz::ModelElement {
public:
    class Impl;
    class Builder;
    Record() noexcept = default;
    explicit Record(Impl* impl) noexcept;
    Impl* get() const noexcept;
    Impl* operator->() const noexcept { return get(); }
    static oz::meta::Class const& metaClass() { return Package::get().record; }
    static Record create(oz::Model const& model, std::u16string const& title = u"");
};

class Note : public Record {
public:
    class Impl;
    Note() noexcept = default;
    explicit Note(Impl* impl) noexcept;
    static oz::meta::Class const& metaClass() { return Package::get().note; }
};

/// The staged values of a Record or Note.
struct Staged {
    std::u16string title, serial, text;
    boost::posix_time::ptime stamp;
    std::vector<std::u16string> tags;
    Shade shade = Shade::Light;
    bool flag = false;
    std::uint8_t level = 0;
    std::uint16_t count = 0;
    std::unique_ptr<oz::ModelElement::Builder> detail;
    std::vector<std::unique_ptr<oz::ModelElement::Builder>> items;
    oz::ModelElement buddy;
};

class Record::Impl : public oz::ModelElement::Impl {
public:
    Impl(oz::Model const& model, boost::uuids::uuid const& id, Staged& staged);
    ~Impl() override;
    oz::meta::Class const& getMetaClass() const override { return Record::metaClass(); }

    std::u16string const& title() const noexcept { return m_values.title; }
    boost::posix_time::ptime const& stamp() const noexcept { return m_values.stamp; }
    oz::PrimitiveSequence<std::u16string> const& tags() const noexcept { return *m_tags; }
    oz::PrimitiveSequence<std::u16string>& tags() noexcept { return *m_tags; }
    Shade shade() const noexcept { return m_values.shade; }
    bool flag() const noexcept { return m_values.flag; }
    std::uint8_t level() const noexcept { return m_values.level; }
    std::uint16_t count() const noexcept { return m_values.count; }
    Record detail() const;
    oz::ElementSequence<Record> const& items() const noexcept { return *m_items; }
    oz::ElementSequence<Record>& items() noexcept { return *m_items; }
    Record buddy() const;
    std::u16string const& serial() const noexcept { return m_values.serial; }
    void setTitle(std::u16string const& title);

    /// Creates the staged children (called once the element is announced).
    void createChildren(Staged& staged, oz::ModelElement::Builder::Orchestrator& orchestrator);

    bool hasPropertyValue(oz::meta::Property const& property,
                          ReflectionPrivateTag const& tag) const override;
    oz::Value getPropertyValue(oz::meta::Property const& property,
                               ReflectionPrivateTag const& tag) const override;
    void setPropertyValue(oz::meta::Property const& property, oz::Value const& value,
                          ReflectionPrivateTag const& tag) override;
    void doDestroy(bool notify, bool disassociate) override;
    void inverseRemove(oz::ModelElement const& element,
                       oz::meta::Property const& property) override;
    void basicDisassociateAll() override;

protected:
    Staged m_values;  // children and the reference are not kept here once created

private:
    oz::ModelElement m_detail;
    std::unique_ptr<oz::ElementSequence<Record>> m_items;
    std::unique_ptr<oz::PrimitiveSequence<std::u16string>> m_tags;
};

class Note::Impl : public Record::Impl {
public:
    using Record::Impl::Impl;
    oz::meta::Class const& getMetaClass() const override { return Note::metaClass(); }
    std::u16string const& text() const noexcept { return m_values.text; }
    oz::Value getPropertyValue(oz::meta::Property const& property,
                               ReflectionPrivateTag const& tag) const override;
    void setPropertyValue(oz::meta::Property const& property, oz::Value const& value,
                          ReflectionPrivateTag const& tag) override;
};

/// The builder of both classes (`forNote` picks the class).
class Record::Builder : public oz::ModelElement::Builder {
public:
    Builder(oz::Model const& model, bool forNote);
    oz::meta::Class const& getMetaClass() const override;
    void setOrAdd(oz::meta::Property const& property, oz::Value const& value) override;
    void setOrAdd(oz::meta::Property const& property,
                  std::unique_ptr<oz::ModelElement::Builder>& child) override;
    oz::ModelElement doCreate(bool constructOnly, boost::uuids::uuid const& id) override;

    Staged const& staged() const noexcept { return m_staged; }

private:
    oz::ModelElement construct(bool constructOnly, boost::uuids::uuid const& id);
    bool m_forNote;
    Staged m_staged;
};

}  // namespace kimodel
