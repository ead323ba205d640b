// The part of reading shared by the parsers: turning the elements of a document into elements of
// the target model, whatever the document's syntax.
//
// A parser walks its document and, per element, calls beginElement, then attribute / listEntry /
// referenceEntry for its values, then endAttributes, which creates the element (through the
// class's registered builder factory, staging every value with setOrAdd, and
// Builder::create with the element's own identity) or, when the target already holds an
// element of that identity, updates it in place through setPropertyValue. Contained elements
// are linked to their container with link (setPropertyValue for a single containment, the
// container's collection for many). References are collected and resolved by finish, once the
// whole document is known: to an element of the document, else of the target model, else to a
// new proxy of the property's declared class.
//
// The caller owns the transaction that makes all of it one change; every failure is raised as
// "ParseError" at the position the parser last gave (setPosition), so that the caller's
// transaction ends without commit and the target model stays as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <boost/unordered/unordered_flat_set.hpp>
#include <boost/uuid/uuid.hpp>

#include "../builder/BuilderMemory.hpp"
#include "ClassInfo.hpp"
#include "Errors.hpp"
#include "okf/zero/Builder.hpp"
#include "okf/zero/Collections.hpp"
#include "okf/zero/Model.hpp"
#include "okf/zero/ModelImpl.hpp"
#include "okf/zero/Value.hpp"

namespace okf::zero::io::detail {

/// Maps the positions a parser hands to the loader (byte offsets, element numbers) to lines and
/// columns; asked only when an error is raised.
class PositionMap {
public:
    virtual ~PositionMap() = default;
    virtual TextPosition locate(std::size_t position) const = 0;
};

/// An element of the document as it now exists in the target model.
struct LoadedElement {
    ModelElement element;
    bool existed = false;  ///< it was in the target before this read (updated in place)
};

class ModelLoader {
public:
    ModelLoader(Model const& target, std::u16string const& source, PositionMap const& positions);
    ModelLoader(ModelLoader const&) = delete;
    ModelLoader& operator=(ModelLoader const&) = delete;
    ~ModelLoader();

    void setPosition(std::size_t position) noexcept { m_position = position; }
    std::size_t position() const noexcept { return m_position; }
    [[noreturn]] void fail(std::string const& description) const;
    /// The same, naming the element being read when there is one.
    [[noreturn]] void failInElement(std::string const& description) const;

    /// The class of that qualified name; fails when there is none.
    ClassInfo const& classNamed(std::string_view qualifiedName);
    /// The stored property of that name of the current element's class; fails when none.
    PropertyInfo const& propertyNamed(std::string_view name);

    /// Starts element `uuidText` of class `info`, contained through `containing` (null for a
    /// top-level element).
    void beginElement(ClassInfo const& info, std::string_view uuidText,
                      PropertyInfo const* containing);
    /// A single-valued attribute or single reference (role ATTRIBUTE) as text.
    void attribute(PropertyInfo const& p, std::string_view text);
    /// One entry of a primitive list (role LIST).
    void listEntry(PropertyInfo const& p, std::string_view text);
    /// One entry of a multiple reference (role REFERENCES): the target's identity.
    void referenceEntry(PropertyInfo const& p, std::string_view text);
    /// Creates or updates the current element.
    LoadedElement endAttributes();

    /// Makes `child` contained in `parent` through `p` (role CHILD or CHILDREN); `expected`, the
    /// number of children the document gives `parent` for `p`, lets the collection make room.
    void link(LoadedElement const& parent, PropertyInfo const& p, LoadedElement const& child,
              std::size_t expected = 0);

    /// Resolves and sets every reference of the document.
    void finish();

    /// Makes room for about `elements` elements.
    void reserve(std::size_t elements);

private:
    struct UuidHash {
        std::size_t operator()(boost::uuids::uuid const& id) const noexcept;
    };
    struct PendingReference {
        ModelElement owner;
        bool ownerExisted;
        PropertyInfo const* property;
        boost::uuids::uuid target;
        std::size_t position;
    };
    struct PendingList {
        PropertyInfo const* property;
        std::vector<std::u16string> values;
    };

    boost::uuids::uuid parseIdentity(std::string_view text, char const* what) const;
    /// Elements of class `info` may be contained through `containing`.
    bool conforms(ClassInfo const& info, PropertyInfo const& containing);
    /// Sets `value` on the element being read, or stages it in its builder.
    void stage(PropertyInfo const& p, Value const& value);
    /// A value of string property `p` holding `text`, made in m_text, which the caller takes
    /// back from the value once it is staged.
    Value lendText(PropertyInfo const& p, std::string_view text);
    std::string elementContext() const;
    ElementSequenceBase& collectionOf(ModelElement const& owner, PropertyInfo const& p);
    void checkConforms(ModelElement const& target, PropertyInfo const& p) const;
    /// `owner` already refers to an element of identity `id` through `p`.
    bool refersTo(ModelElement const& owner, PropertyInfo const& p, boost::uuids::uuid const& id);

    /// First, so that it goes last: the builders of the load live in it (see BuilderMemory).
    okf::zero::detail::BuilderMemory m_builderMemory;
    Model m_target;
    std::u16string const& m_source;
    PositionMap const& m_positions;
    ClassLookup m_classes;
    std::size_t m_position = 0;

    /// The model's index holds the document's elements as well: those the read created are
    /// told by their serial (after this one), those it updated in place by this set. One probe
    /// of the model's index per element, no index of the loader's own to fill and free.
    std::uint64_t m_serialBefore;
    boost::unordered_flat_set<boost::uuids::uuid, UuidHash> m_updated;
    std::vector<PendingReference> m_references;
    /// Pairs of a class and a containment that conforms() found right.
    std::vector<std::pair<ClassInfo const*, PropertyInfo const*>> m_conforming;
    std::u16string m_text;  ///< the buffer of string values (lendText)

    // The element being read.
    ClassInfo const* m_info = nullptr;
    boost::uuids::uuid m_id{};
    ModelElement m_existing;
    std::unique_ptr<ModelElement::Builder> m_builder;
    std::size_t m_cursor = 0;  ///< where its last property was found (ClassInfo::find)
    /// Per property index, the mark of the last element that gave it (attribute).
    std::vector<std::uint64_t> m_seen;
    std::uint64_t m_mark = 0;
    std::vector<PendingReference> m_elementReferences;
    std::vector<PendingList> m_lists;

    // The collection last appended to, with a counted handle of its owner.
    ModelElement m_collectionOwner;
    PropertyInfo const* m_collectionProperty = nullptr;
    ElementSequenceBase* m_collection = nullptr;
};

/// Raises the exception being handled as "ParseError" (see loadInTransaction).
[[noreturn]] void raiseAsParseError(ModelLoader const& loader);

/// Runs `walk` (which feeds `loader`) and the loader's finish in one transaction of `target`,
/// committed when both succeed. Any failure ends the transaction without commit and leaves as
/// "ParseError" (framework errors are wrapped, naming the element being read).
template <class Walk>
void loadInTransaction(Model const& target, ModelLoader& loader, Walk&& walk) {
    Transaction tx = target->beginTransaction(false);
    try {
        walk();
        loader.finish();
    } catch (...) {
        raiseAsParseError(loader);
    }
    tx.commit();
}

}  // namespace okf::zero::io::detail
