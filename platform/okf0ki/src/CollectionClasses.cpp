// Collection objects: size, the entry at a 1-based index, every entry as a host array.
#include "CollectionClasses.hpp"

#include <cmath>
#include <memory>

#include "Support.hpp"
#include "kx/Kx.hpp"
#include "kx/Objects.hpp"
#include "nexo/NXOObject.hpp"
#include "nexo/Nx.hpp"
#include "nexo/factory/NexoMethod.hpp"
#include "nexo/factory/impl/Invoker.hpp"
#include "okf/zero/Collections.hpp"
#include "okf/zero/Messages.hpp"
#include "okf/zero/ki/FrameworkClasses.hpp"
#include "okf/zero/ki/Messages.hpp"
#include "okf/zero/ki/NativeObjects.hpp"

namespace okf::zero::ki::detail {

namespace {

/// Uniform read access to the entries of one collection.
class Entries {
public:
    // Picks at most one view of the collection, in order: generic interface, element sequence,
    // string sequence. When none fits, all three pointers stay null; `size` still works then, and
    // `requireStrings` raises on the first string access.
    explicit Entries(AbstractCollection const& collection) : m_collection(collection) {
        m_generic = collection.getGenericInterface();
        if (!m_generic)
            m_sequence = dynamic_cast<ElementSequenceBase const*>(&collection);
        if (!m_generic && !m_sequence)
            m_strings = dynamic_cast<PrimitiveSequence<std::u16string> const*>(&collection);
    }

    bool ofElements() const noexcept { return m_generic || m_sequence; }
    std::size_t size() const { return m_collection.size(); }
    // Requires `ofElements()` to be true, since otherwise both pointers are null. The index is
    // 0-based and not checked here; callers take it from `position` or from a loop bounded by
    // `size`.
    ModelElement element(std::size_t i) const {
        return m_generic ? m_generic->elementAt(i) : m_sequence->getElement(i);
    }
    std::u16string const& string(std::size_t i) const {
        requireStrings();
        return (*m_strings)[i];
    }
    // Raises "NoSuchType" with the qualified name of the owning property's type, or "?" when the
    // collection is not an owned one or its property has no type.
    void requireStrings() const {
        if (m_strings)
            return;
        auto const* owned = dynamic_cast<AbstractOwnedCollection const*>(&m_collection);
        std::u16string type = owned && owned->getProperty()->getType()
                                  ? owned->getProperty()->getType()->getQualifiedNameU16()
                                  : std::u16string(u"?");
        reportException(okf::zero::messages::NoSuchType(type));
    }

private:
    // Held by reference, so this wrapper must not outlive the collection. `invoke` makes one for a
    // single call.
    AbstractCollection const& m_collection;
    GenericCollectionInterface const* m_generic = nullptr;
    ElementSequenceBase const* m_sequence = nullptr;
    PrimitiveSequence<std::u16string> const* m_strings = nullptr;
};

// The entry's form depends on the family: an element becomes an object bound to it, a string
// becomes a character row. Strings of an unsupported entry type raise inside `string`.
kxArray* entryToHost(Entries const& entries, std::size_t i) {
    if (entries.ofElements())
        return elementObject(entries.element(i));
    return kxCreateString_UTF16(entries.string(i).c_str());
}

kxArray* elementsToHost(Entries const& entries) {
    std::size_t const n = entries.size();
    // An empty result still carries the element class, as there are no entries from which a class
    // could be worked out.
    if (n == 0)
        return nxCreateNEXOEmpty(intern(MODEL_ELEMENT_CLASS));
    // A 1xN row under the heterogeneous root class, because entries may belong to different
    // element classes. The owner frees the half-filled array if a later step raises.
    OwnedArray array(nxCreateNEXOMatrix(1, n, intern("korvane.mixin.Heterogeneous")));
    for (std::size_t i = 0; i < n; ++i) {
        ModelElement const element = entries.element(i);
        // A null element leaves its slot as created instead of shortening the row, so entry i of
        // the array matches `at(i)`.
        if (element.isNull())
            continue;
        OwnedArray one(elementObject(element));
        HeldObject const object(one.get());
        nxSetArrayElement(array.get(), i, object.get());  // takes its own reference
    }
    // Must follow the loop: the class of the whole array depends on the objects placed in it.
    nxSetClassOfHeterogeneousArray(array.get());
    return array.release();
}

kxArray* stringsToHost(Entries const& entries) {
    // Checked before the loop because an empty collection would never reach `string`, and an
    // unsupported entry type would then pass as an empty string array.
    entries.requireStrings();
    std::size_t const n = entries.size();
    OwnedArray array(kxCreateStringArray(n));
    for (std::size_t i = 0; i < n; ++i) {
        std::u16string const& s = entries.string(i);
        // The length is handed over explicitly, so a zero character inside the entry does not end
        // it.
        kxSetStringElement(array.get(), i, s.data(), s.size());
    }
    return array.release();
}

/// The 0-based position of a 1-based index given by a script.
std::size_t position(kxArray const* index, std::size_t size) {
    if (!kxIsScalar(index) || !kxIsNumeric(index))
        reportException(okf::zero::messages::InvalidValue());
    double const value = kxGetScalar(index);
    // Written as `!(value >= 1)` so that NaN is refused too, which `value < 1` would let through.
    // With size 3, index 3 gives position 2, while 0, 4, 2.5 and infinity raise. With size 0 no
    // index passes.
    if (!(value >= 1) || value > static_cast<double>(size) || std::floor(value) != value) {
        // Converting NaN or infinity to an integer is undefined in C++, so the message shows 0 for
        // them. A fraction is truncated: 2.5 is shown as 2.
        double const shown = std::isfinite(value) ? value : 0;
        reportException(messages::IndexOutOfRange(static_cast<std::int64_t>(shown),
                                                  static_cast<std::int64_t>(size)));
    }
    return static_cast<std::size_t>(value) - 1;
}

enum class Operation { SIZE, AT, TO_ARRAY };

// One class serves all three script methods; `m_operation` picks the branch in `invoke`. The class
// name is interned once at construction and used for the receiver check of each call.
class CollectionMethod : public nexo::factory::NexoMethod {
public:
    CollectionMethod(char const* name, Operation operation, std::string const& className)
        : nexo::factory::NexoMethod(name, 0, ""),
          m_operation(operation),
          m_className(intern(className)) {}

    void invoke(int* nOut, kxArray** result, int nIn, kxArray** in) override {
        // The receiver is resolved before any argument is looked at, so a dead owner is reported
        // as an invalid handle even when the index is wrong as well.
        Entries const entries(*collectionReceiver(nIn, in, m_className));
        switch (m_operation) {
            case Operation::SIZE:
                return giveResult(nOut, result,
                                  kxCreateDoubleScalar(static_cast<double>(entries.size())));
            case Operation::AT:
                // `in[0]` is the receiver and `in[1]` the index. The size is read at call time, so
                // the range follows the current content of the collection.
                return giveResult(
                    nOut, result,
                    entryToHost(entries, position(nIn > 1 ? in[1] : nullptr, entries.size())));
            case Operation::TO_ARRAY:
                return giveResult(
                    nOut, result,
                    entries.ofElements() ? elementsToHost(entries) : stringsToHost(entries));
        }
    }

private:
    Operation m_operation;
    nexo::internal::Interned m_className;
};

/// Adds a method whose inputs are the receiver and, when `argument` is given, one more.
void addMethod(nexo::NXOClass* cls, char const* name, Operation operation,
               std::string const& className, char const* outputType, char const* argument) {
    // Owned here until `addMethod` takes the raw pointer at the end; a failure while the signature
    // is built frees the method.
    std::unique_ptr<CollectionMethod> method(new CollectionMethod(name, operation, className));
    using nexo::factory::impl::Invoker;
    // The receiver's class is the first input of both signatures, so `at` is declared with two
    // inputs and the other methods with one.
    if (argument)
        Invoker::createSignature("", outputType, {className.c_str(), argument},
                                 method->signature());
    else
        Invoker::createSignature("", outputType, {className.c_str()}, method->signature());
    method->signature().setOptionalCount(0);
    cls->addMethod(method.release());
}

}  // namespace

CollectionClassInfo::CollectionClassInfo(std::string shortName, std::string fullName,
                                         bool ofElements)
    : NexoFactoryClassInfo(std::move(shortName), std::move(fullName)), m_ofElements(ofElements) {
}

CollectionClassInfo::~CollectionClassInfo() = default;

void CollectionClassInfo::defineClass(nexo::NXOClass* cls) {
    std::string const& name = getFullName();
    addMethod(cls, "size", Operation::SIZE, name, "any", nullptr);
    // The family affects the declared output of `at` alone: element collections promise the root
    // element class, primitive ones "any".
    addMethod(cls, "at", Operation::AT, name, m_ofElements ? MODEL_ELEMENT_CLASS : "any", "any");
    addMethod(cls, "toArray", Operation::TO_ARRAY, name, "any", nullptr);
}

// The native pointer must have been bound as an `AbstractCollection`, since the cast from `void*`
// makes no adjustment. Dropping the reference is the last step: if it was the final one, the owner
// may go and take the collection with it.
void CollectionClassInfo::releaseNative(void* native) noexcept {
    auto const* collection = static_cast<AbstractCollection const*>(native);
    if (auto const* owned = dynamic_cast<AbstractOwnedCollection const*>(collection)) {
        if (ModelElement::Impl* owner = owned->getOwner())
            owner->removeRef();
    }
}

// `ofElements` is written only on a match; for other names it keeps the caller's value.
bool isCollectionClassName(std::string const& name, bool& ofElements) {
    for (char const* n : {SEQUENCE_CLASS, SET_CLASS, MAP_CLASS, MULTIMAP_CLASS}) {
        if (name == n) {
            ofElements = true;
            return true;
        }
    }
    for (char const* n :
         {PRIMITIVE_SEQUENCE_CLASS, PRIMITIVE_SET_CLASS, PRIMITIVE_ASSOCIATIVE_CLASS}) {
        if (name == n) {
            ofElements = false;
            return true;
        }
    }
    return false;
}

AbstractCollection const* collectionReceiver(int nIn, kxArray** in,
                                             nexo::internal::Interned className) {
    AbstractCollection const* collection = nullptr;
    if (nIn > 0) {
        HeldObject object(in[0]);
        // The class description is checked first, because `queryInterface` returns a bare `void*`
        // and casting that to a collection is valid only for objects of the collection classes.
        if (object && dynamic_cast<CollectionClassInfo const*>(object->getClass()->getInfo()))
            collection = static_cast<AbstractCollection const*>(object->queryInterface(className));
    }
    // One test covers a missing receiver, an object of another class, a collection without an
    // owner and an owner no longer alive, as `dynamic_cast` of null gives null.
    auto const* owned = dynamic_cast<AbstractOwnedCollection const*>(collection);
    if (!owned || !owned->getOwner() || !owned->getOwner()->isAlive())
        raiseInvalidHandle();
    return collection;
}

}  // namespace okf::zero::ki::detail
