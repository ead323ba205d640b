/*
 * Builds or updates one element at a time from values that arrive as text, then links containments
 * and references. The state of the element being read is held once and reset by beginElement, so
 * its values must be closed with endAttributes before a contained element begins. Plain values go
 * straight to the builder or the existing element, while references wait, first until their owner
 * exists and then until finish can look up their targets. The checks made here report through
 * fail, which turns the position last set into a line and column.
 */
#include "ModelLoader.hpp"

#include <cstring>
#include <utility>

#include "../core/CoreAccess.hpp"
#include "Utf.hpp"
#include "ValueText.hpp"
#include "okf/zero/Messages.hpp"
#include "okf/zero/ModelImpl.hpp"
#include "okf/zero/Value.hpp"

namespace okf::zero::io::detail {

namespace {

auto const& TAG = ModelElement::Impl::ReflectionPrivateTag::IN_MEMORY_ONLY;

// The 36 characters (32 hex digits and 4 hyphens) carry no terminator, so the string is made with
// an explicit length.
std::string uuidText(boost::uuids::uuid const& id) {
    char text[36];
    formatUuid(id, text);
    return std::string(text, sizeof text);
}

bool sameProperty(meta::Property const& a, meta::Property const& b) noexcept {
    return a.get() == b.get();
}

/// The element is already held by `parent` through `p`.
bool isContainedBy(ModelElement const& child, ModelElement const& parent,
                   PropertyInfo const& p) noexcept {
    // Both the container and the property must match: a child held by the same parent through
    // another property still has to be linked.
    return child->getContainer() == parent.get() &&
           sameProperty(child->getContainingProperty(), p.property);
}

}  // namespace

std::size_t ModelLoader::UuidHash::operator()(boost::uuids::uuid const& id) const noexcept {
    return okf::zero::detail::UuidHash()(id);
}

// Takes the model's element serial before the load creates anything. beginElement counts an
// element with a greater serial as one the document brought, so the loader has to be made before
// the first element is read, and elements added by other means in between would pass for the
// document's.
ModelLoader::ModelLoader(Model const& target, std::u16string const& source,
                         PositionMap const& positions)
    : m_target(target),
      m_source(source),
      m_positions(positions),
      m_serialBefore(okf::zero::detail::CoreAccess::state(*target.get()).nextElementSerial) {
}

ModelLoader::~ModelLoader() = default;

void ModelLoader::reserve(std::size_t elements) {
    // The model's own lists grow by doubling: room made once spares the rehashes on the way
    // and, the count being exact, leaves no doubled table behind.
    Model::Impl::State& state = okf::zero::detail::CoreAccess::state(*m_target.get());
    state.index.reserve(state.index.size() + elements);
    state.order.reserve(state.order.size() + elements);
}

void ModelLoader::fail(std::string const& description) const {
    raiseParseError(m_source, m_positions.locate(m_position), description);
}

void ModelLoader::failInElement(std::string const& description) const {
    fail(elementContext() + description);
}

// Works only inside a catch handler: the bare throw raises the current exception again to sort it
// by type, and would terminate the program if there were none.
void raiseAsParseError(ModelLoader const& loader) {
    try {
        throw;
    } catch (lithar::core::except::IException const& e) {
        // A parse error already carries its position and text; wrapping it again would name the
        // element twice.
        if (isParseError(e))
            throw;
        loader.failInElement(e.what());
    } catch (std::bad_alloc const&) {
        // Listed before std::exception, its base class, so that running out of memory leaves as it
        // is instead of becoming a parse error.
        throw;
    } catch (std::exception const& e) {
        loader.failInElement(e.what());
    } catch (...) {
        loader.failInElement("unknown failure");
    }
}

// Empty while no class is set, so that messages raised between elements or in finish name no
// element.
std::string ModelLoader::elementContext() const {
    if (m_info == nullptr)
        return std::string();
    return "element " + uuidText(m_id) + " of class " + quoted(m_info->qualifiedName) + ": ";
}

// Reports without the element's context: when a class name is read, m_info may still be that of
// the element before.
ClassInfo const& ModelLoader::classNamed(std::string_view qualifiedName) {
    ClassInfo const* info = m_classes.forName(qualifiedName);
    if (info == nullptr)
        fail("unknown class " + quoted(qualifiedName));
    return *info;
}

// Needs a current element. The cursor is handed to find as its starting hint and carries over to
// the next call, until beginElement sets it back to 0.
PropertyInfo const& ModelLoader::propertyNamed(std::string_view name) {
    if (PropertyInfo const* p = m_info->find(name, m_cursor))
        return *p;
    // Reached when the property cannot be loaded; this second lookup serves to tell a property
    // that the class declares but does not store from one it lacks.
    meta::Property declared = m_info->impl->findProperty(toUtf16(name));
    if (!declared.isNull()) {
        fail(elementContext() + "property " + quoted(name) +
             " is not stored (transient, derived or of a type without a text form)");
    }
    fail(elementContext() + "unknown property " + quoted(name));
}

// `what` is the noun of the message, such as "identity" or "reference". The nil identity is well
// formed but refused all the same.
boost::uuids::uuid ModelLoader::parseIdentity(std::string_view text, char const* what) const {
    boost::uuids::uuid id;
    if (!parseUuid(text, id))
        fail(elementContext() + "invalid " + what + " " + quoted(text));
    if (id.is_nil())
        fail(elementContext() + "nil " + what);
    return id;
}

bool ModelLoader::conforms(ClassInfo const& info, PropertyInfo const& containing) {
    // A document gives the same few pairs over and over: each is asked of the metamodel once.
    std::pair<ClassInfo const*, PropertyInfo const*> const pair(&info, &containing);
    for (auto const& known : m_conforming) {
        if (known == pair)
            return true;
    }
    if (!info.impl->conformsTo(containing.targetClass))
        return false;
    // Only pairs that conform are remembered: one that does not makes beginElement fail, which
    // ends the load.
    m_conforming.push_back(pair);
    return true;
}

void ModelLoader::beginElement(ClassInfo const& info, std::string_view text,
                               PropertyInfo const* containing) {
    // Cleared first, so that a malformed identity is not reported under the name of the element
    // before; set again once m_id holds the new identity, as elementContext shows both.
    m_info = nullptr;
    m_id = parseIdentity(text, "identity");
    m_info = &info;
    if (info.impl->isAbstract())
        fail(elementContext() + "the class is abstract");
    if (containing != nullptr && !conforms(info, *containing)) {
        fail(elementContext() + "property " + quoted(containing->name) + " holds elements of " +
             quoted(containing->targetClass->getQualifiedName()) + " only");
    }
    m_cursor = 0;
    // A new mark for this element: the marks of the elements before it need no clearing.
    ++m_mark;
    // Grows to the largest property count met so far and is kept between elements. New slots hold
    // 0, which matches no element, as the mark is at least 1 by now.
    if (m_seen.size() < info.properties.size())
        m_seen.resize(info.properties.size(), 0);
    m_elementReferences.clear();
    m_lists.clear();
    m_existing.reset();
    m_builder.reset();
    // A proxy stands for an element that the model did not hold: the document brings it, and
    // the model's lookup passes over proxies.
    if (ModelElement found = m_target->findElement(m_id)) {
        // Two ways to be a repeat: the element was created by this load (serial above
        // m_serialBefore), or it was there before and has been updated already, so that the insert
        // finds its identity taken. The first test short-circuits, so created elements take no
        // room in m_updated.
        bool const duplicate =
            okf::zero::detail::CoreAccess::serial(*found.get()) > m_serialBefore ||
            !m_updated.insert(m_id).second;
        if (duplicate)
            fail(elementContext() + "the identity appears twice in the document");
        m_existing = std::move(found);
    }
    if (m_existing) {
        // The class must be the very same, not merely a conforming one, since an update in place
        // cannot change an element's class.
        if (m_existing->getMetaClass().get() != info.impl) {
            fail(elementContext() + "the model holds this identity as an element of class " +
                 quoted(m_existing->getMetaClass()->getQualifiedName()));
        }
    } else {
        m_builder = info.impl->instantiateBuilder(m_target);
    }
}

void ModelLoader::attribute(PropertyInfo const& p, std::string_view text) {
    std::uint32_t const index = m_info->indexOf(p);
    // A slot equal to the current mark was filled by this element. With mark 7, a slot holding 6
    // is left from the element before and counts as not given.
    if (m_seen[index] == m_mark)
        fail(elementContext() + "property " + quoted(p.name) + " given twice");
    m_seen[index] = m_mark;
    if (p.isElement()) {
        // The target may come later in the document, so only its identity and position are kept.
        // The empty owner and the false are placeholders that endAttributes fills in.
        m_elementReferences.push_back(
            {ModelElement(), false, &p, parseIdentity(text, "reference"), m_position});
        return;
    }
    if (p.kind == ValueKind::STRING) {
        Value value = lendText(p, text);
        stage(p, value);
        // Takes the buffer back after staging; without this the next string would have to allocate
        // its room anew.
        m_text = std::move(value).takeText();
        return;
    }
    std::string why;
    Value value = valueFromText(p, text, why);
    if (!why.empty())
        fail(elementContext() + why);
    stage(p, value);
}

// An existing element changes at once, under the caller's transaction; a new one comes into being
// only in endAttributes.
void ModelLoader::stage(PropertyInfo const& p, Value const& value) {
    if (m_existing) {
        m_existing->setPropertyValue(p.property, value, TAG);
    } else {
        m_builder->setOrAdd(p.property, value);
    }
}

Value ModelLoader::lendText(PropertyInfo const& p, std::string_view text) {
    // What valueFromText makes of a string, in the loader's own buffer: the staging copies the
    // text and the buffer comes back (takeText), so that its room is made once, not per value.
    assignUtf16(m_text, text);
    // Moves m_text into the value, so the member holds no usable text until the caller has put the
    // buffer back.
    return Value(BorrowedType{p.type}, std::in_place_type<std::u16string>, std::move(m_text));
}

void ModelLoader::listEntry(PropertyInfo const& p, std::string_view text) {
    if (!m_existing && p.kind == ValueKind::STRING) {
        Value value = lendText(p, text);
        m_builder->setOrAdd(p.property, value);  // one entry per call
        m_text = std::move(value).takeText();
        return;
    }
    // For an existing element this conversion serves as a check: the value is dropped and the
    // entry's text is queued below, to be set with the rest of its list.
    std::string why;
    Value value = valueFromText(p, text, why);
    if (!why.empty())
        fail(elementContext() + why);
    if (!m_existing) {
        m_builder->setOrAdd(p.property, value);  // one entry per call
        return;
    }
    // Searched one by one, as an element has few lists. Entries of one property join the same list
    // even when others come between them.
    PendingList* list = nullptr;
    for (PendingList& l : m_lists) {
        if (l.property == &p)
            list = &l;
    }
    if (list == nullptr)
        list = &m_lists.emplace_back(PendingList{&p, {}});
    list->values.push_back(toUtf16(text));
}

void ModelLoader::referenceEntry(PropertyInfo const& p, std::string_view text) {
    m_elementReferences.push_back(
        {ModelElement(), false, &p, parseIdentity(text, "reference"), m_position});
}

LoadedElement ModelLoader::endAttributes() {
    LoadedElement loaded;
    if (m_existing) {
        // Holds only lists that got at least one entry; this loop leaves the element's other lists
        // as they are.
        for (PendingList& list : m_lists) {
            // An existing element takes the document's list as a whole (when it differs: an
            // unchanged list records no change).
            if (m_existing->getPropertyValue(list.property->property, TAG).strings() ==
                list.values) {
                continue;
            }
            m_existing->setPropertyValue(list.property->property,
                                         Value(list.property->type, std::move(list.values)), TAG);
        }
        loaded.element = std::move(m_existing);
        loaded.existed = true;
    } else {
        loaded.element = ModelElement::Builder::create(*m_builder, m_id);
        m_builder.reset();
        if (!loaded.element)
            fail(elementContext() + "the class's builder created no element");
    }
    // Only now is there an owner to refer to. Appending element by element keeps the references in
    // the order in which elements are completed.
    for (PendingReference& r : m_elementReferences) {
        r.owner = loaded.element;
        r.ownerExisted = loaded.existed;
        m_references.push_back(std::move(r));
    }
    m_elementReferences.clear();
    return loaded;
}

ElementSequenceBase& ModelLoader::collectionOf(ModelElement const& owner, PropertyInfo const& p) {
    // Children and references of one owner tend to come in a row, so the last collection is kept
    // to spare the reflective lookup and the cast.
    if (m_collection != nullptr && m_collectionOwner == owner && m_collectionProperty == &p) {
        return *m_collection;
    }
    Value const value = owner->getPropertyValue(p.property, TAG);
    auto const* seq = dynamic_cast<ElementSequenceBase const*>(value.getCollection());
    if (seq == nullptr)
        fail("property " + quoted(p.name) + " has no element collection");
    // Reflection hands out the element's own collection read-only; the loader changes it
    // through its announcing operations, as the element's own code would.
    m_collection = const_cast<ElementSequenceBase*>(seq);
    // The counted handle keeps the owner, and with it the collection, alive for as long as the raw
    // pointer is cached.
    m_collectionOwner = owner;
    m_collectionProperty = &p;
    return *m_collection;
}

void ModelLoader::link(LoadedElement const& parent, PropertyInfo const& p,
                       LoadedElement const& child, std::size_t expected) {
    // A child already in place is left alone, so it keeps its position in the collection and no
    // change is recorded for it.
    if (child.existed && isContainedBy(child.element, parent.element, p))
        return;
    if (p.role == Role::CHILD) {
        // Typed by the property's declared class, which beginElement found the child's class to
        // conform to: the setter's check of the type then holds at once.
        parent.element->setPropertyValue(
            p.property,
            Value(BorrowedType{p.type}, std::in_place_type<ModelElement>, child.element), TAG);
        return;
    }
    ElementSequenceBase& seq = collectionOf(parent.element, p);
    // Done at most while the collection is empty: with 500 children expected, the first link makes
    // room for 500 and the later ones find a size above 0.
    if (!parent.existed && expected > 1 && seq.size() == 0)
        seq.reserve(expected);
    seq.addElement(child.element);
}

bool ModelLoader::refersTo(ModelElement const& owner, PropertyInfo const& p,
                           boost::uuids::uuid const& id) {
    if (p.role == Role::ATTRIBUTE) {
        Value const current = owner->getPropertyValue(p.property, TAG);
        // The payload may hold no element or an empty handle; both count as not referring to `id`.
        auto const* e = std::get_if<ModelElement>(&current.payload());
        return e != nullptr && *e && (*e)->identifier() == id;
    }
    for (ModelElement const& e : collectionOf(owner, p).basicElements()) {
        if (e && e->identifier() == id)
            return true;
    }
    return false;
}

void ModelLoader::checkConforms(ModelElement const& target, PropertyInfo const& p) const {
    if (!target->getMetaClass()->conformsTo(p.targetClass)) {
        fail("reference " + uuidText(target->identifier()) + " of property " + quoted(p.name) +
             " is an element of class " + quoted(target->getMetaClass()->getQualifiedName()) +
             ", not of " + quoted(p.targetClass->getQualifiedName()));
    }
}

void ModelLoader::finish() {
    // The last element read is done with, so errors from here on must not name it.
    m_info = nullptr;
    // First every lookup and check, so that nothing is made for a document that is refused.
    std::vector<ModelElement> targets(m_references.size());
    std::vector<bool> satisfied(m_references.size(), false);
    std::vector<std::size_t> missing;
    for (std::size_t i = 0; i < m_references.size(); ++i) {
        PendingReference const& r = m_references[i];
        setPosition(r.position);
        // Asked before the model is searched, so a reference that already holds needs neither a
        // lookup nor a proxy.
        if (r.ownerExisted && refersTo(r.owner, *r.property, r.target)) {
            satisfied[i] = true;  // already there, perhaps as an element of another model
            continue;
        }
        targets[i] = m_target->findElement(r.target);
        if (targets[i]) {
            checkConforms(targets[i], *r.property);
        } else {
            missing.push_back(i);
        }
    }
    // Targets in neither the document nor the model: one proxy per identity.
    std::unordered_map<boost::uuids::uuid, ModelElement, UuidHash> proxies;
    for (std::size_t i : missing) {
        PendingReference const& r = m_references[i];
        setPosition(r.position);
        // The first reference to an identity inserts an empty handle, which is then filled; later
        // ones share that proxy.
        ModelElement& proxy = proxies[r.target];
        if (!proxy)
            proxy = m_target->createProxy(r.property->target, r.target);
        // The proxy has the class declared by the first property that needed it. If a second
        // property asks the same identity for a class to which that one does not conform, the load
        // fails here.
        checkConforms(proxy, *r.property);
        targets[i] = proxy;
    }
    // Setting in document order, proxies and found elements alike, keeps the entries of a multiple
    // reference in the order given. For an owner that existed, new entries are added to those it
    // has.
    for (std::size_t i = 0; i < m_references.size(); ++i) {
        if (satisfied[i])
            continue;
        PendingReference const& r = m_references[i];
        setPosition(r.position);
        PropertyInfo const& p = *r.property;
        if (p.role == Role::ATTRIBUTE) {
            r.owner->setPropertyValue(p.property, Value(targets[i]->getMetaClass(), targets[i]),
                                      TAG);
            continue;
        }
        collectionOf(r.owner, p).addElement(targets[i]);
    }
}

}  // namespace okf::zero::io::detail
