// The metamodel of the io tests: one element class with a property of every kind the
// serializers know, and a derived class, written the way generated element classes are (handle
// and Impl, builder with a staging part, reflection by property identity, change tracking with
// a storage, hooks that keep containments in step).
//
//   iomodel.Item     name [1] String        flag [2] Boolean        mode [3] iomodel.Mode
//                    stamp [4] DateTime     count [5] Integer32     big [6] UInteger64
//                    ratio [7] Double       key [8] Uuid            labels [9] String, many
//                    part [10] Item, contained        parts [11] Item, contained, many
//                    buddy [12] Item, reference       friends [13] Item, references, many
//                    note [14] String, transient      id [15] String      class [16] String
//   iomodel.Tagged   derives from Item; tag [17] String
//
// iomodel.Mode has the literals Off = 0, On = 1, Auto = 5; other numbers are legal values.
// Attributes are kept as Values in one slot per index (their default: "", false, Off,
// not-a-date-time, 0); the links and lists in collections of the framework.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <boost/date_time/posix_time/ptime.hpp>

#include "okf/zero/Core.hpp"

namespace iomodel {

namespace oz = okf::zero;

enum Index : unsigned {
    NAME = 1,
    FLAG,
    MODE,
    STAMP,
    COUNT,
    BIG,
    RATIO,
    KEY,
    LABELS,
    PART,
    PARTS,
    BUDDY,
    FRIENDS,
    NOTE,
    ID,
    CLASS,
    TAG,
    ITEM_PROPERTIES = TAG,  ///< indices below this belong to Item
    PROPERTIES = TAG + 1    ///< the builder's and the storage's count
};

enum class Mode : std::int32_t { Off = 0, On = 1, Auto = 5 };

/// The package singleton.
struct IoMeta {
    oz::meta::Package root;
    oz::meta::Package package;
    oz::meta::Enumeration mode;
    oz::meta::Class item;
    oz::meta::Class tagged;
    oz::meta::Property properties[PROPERTIES];  ///< by index; [0] empty

    static IoMeta const& get();
    oz::meta::Property const& operator[](unsigned index) const { return properties[index]; }
    /// The index of `p` when it is one of ours, else 0.
    unsigned indexOf(oz::meta::Property const& p) const noexcept;
};

/// Fault injection: the n-th staging call (setOrAdd) or construction from now on throws.
int& failingStep();

class Item : public oz::ModelElement {
public:
    class Impl;
    class Builder;
    Item() noexcept = default;
    explicit Item(Impl* impl) noexcept;
    Impl* get() const noexcept;
    Impl* operator->() const noexcept { return get(); }

    static oz::meta::Class const& metaClass() { return IoMeta::get().item; }
    /// A new element of `cls` (Item or Tagged) in `model`, in a transaction of its own.
    static Item create(oz::Model const& model, std::u16string const& name = u"",
                       oz::meta::Class const& cls = metaClass(), boost::uuids::uuid const& id = {});
};

class Item::Impl : public oz::ModelElement::Impl {
public:
    class Storage;
    Impl(oz::Model const& model, boost::uuids::uuid const& id, oz::meta::Class const& cls);
    Impl(Builder& builder, boost::uuids::uuid const& id);
    ~Impl() override;

    oz::meta::Class const& getMetaClass() const override { return *m_class; }

    /// Attribute slots (the indices of the single-valued, non-element properties).
    oz::Value const& value(unsigned index) const { return m_values[index]; }
    void setValue(unsigned index, oz::Value const& value);
    template <class T>
    void set(unsigned index, T v) {
        setValue(index, oz::Value(IoMeta::get()[index]->getType(), oz::Value::Payload(v)));
    }

    oz::PrimitiveSequence<std::u16string>& labels() { return *m_labels; }
    oz::ElementSequence<Item>& parts() { return *m_parts; }
    oz::ElementSequence<Item>& friends() { return *m_friends; }
    oz::ElementSequence<Item> const& parts() const { return *m_parts; }
    oz::ElementSequence<Item> const& friends() const { return *m_friends; }
    Item const& basicGetPart() const { return m_part; }
    void setPart(Item const& part);
    Item const& basicGetBuddy() const { return m_buddy; }
    /// The buddy, a proxy resolved (and replaced) first.
    Item getBuddy() const;
    void setBuddy(Item const& buddy);

    bool hasPropertyValue(oz::meta::Property const& p,
                          ReflectionPrivateTag const& tag) const override;
    oz::Value getPropertyValue(oz::meta::Property const& p,
                               ReflectionPrivateTag const& tag) const override;
    void setPropertyValue(oz::meta::Property const& p, oz::Value const& value,
                          ReflectionPrivateTag const& tag) override;
    oz::meta::Property getPropertyByIndex(std::uint64_t index) const override;

    void doDestroy(bool notify, bool disassociate) override;
    void inverseRemove(oz::ModelElement const& element, oz::meta::Property const& p) override;
    void basicDisassociateAll() override;
    std::unique_ptr<oz::ModelElement::Impl::Storage> createStorage() const override;
    void copyValue(oz::ModelElement::Impl::Storage* storage, unsigned index) const override;
    void copyStateFromStorage(oz::ModelElement::Impl::Storage* storage) override;

private:
    /// Our index of `p` for this element's class, or 0.
    unsigned own(oz::meta::Property const& p) const noexcept;
    void initialize();

    oz::meta::Class const* m_class;
    std::vector<oz::Value> m_values;
    std::unique_ptr<oz::PrimitiveSequence<std::u16string>> m_labels;
    Item m_part;
    std::unique_ptr<oz::ElementSequence<Item>> m_parts;
    mutable Item m_buddy;
    std::unique_ptr<oz::ElementSequence<Item>> m_friends;
};

/// The builder of both classes: the framework part and one staging part for every property.
class Item::Builder : public oz::ModelElement::Builder {
public:
    Builder(oz::Model const& model, oz::meta::Class const& cls);

    oz::meta::Class const& getMetaClass() const override { return *m_class; }
    void setOrAdd(oz::meta::Property const& property, oz::Value const& value) override;
    void setOrAdd(oz::meta::Property const& property,
                  std::unique_ptr<oz::ModelElement::Builder>& child) override;
    oz::ModelElement doCreate(bool constructOnly, boost::uuids::uuid const& id) override;

private:
    friend class Item::Impl;
    oz::meta::Class const* m_class;
    std::vector<oz::Value> m_values;
    std::vector<std::u16string> m_labels;
    Item m_buddy;
};

inline Item::Item(Impl* impl) noexcept : oz::ModelElement(impl) {
}
inline Item::Impl* Item::get() const noexcept {
    return static_cast<Impl*>(m_impl);
}

/// A picture of a model for comparisons, made through the classes' own accessors (not through
/// the io layer): the number of elements that are not proxies, then per element in tree order
/// its class, identity and every stored property, with references by identity.
std::string dump(oz::Model const& model);

}  // namespace iomodel
