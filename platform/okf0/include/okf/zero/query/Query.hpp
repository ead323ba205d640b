// The smallest real query engine: select the elements of a class in a model (the exact class,
// or with its subclasses), constrained by terms over their properties.
//
//   okf::zero::query::Query q(model, FilterSpecification::metaClass(),
//                             SearchClassMatchMode::INCLUDE_SUBCLASSES);
//   q.where(FilterSpecification::mode() == FilterMode::Exclude);
//   std::vector<ModelElement> hits = q.execute();
//
// Element classes offer one static query accessor per property (a term factory bound to the
// property, with a MetaclassAttachment of the class) and a nested `Constrainables` whose
// members are the same factories bound to one query (InstanceAttachment). Terms read property
// values through reflection (getPropertyValue with PUBLIC_ACCESS, so links and `filters` resolve
// their proxies as they are read). An element whose class does not have a term's property
// satisfies none of that property's terms (neither `==` nor `!=`); proxies are never selected.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <boost/optional.hpp>

#include "okf/zero/ModelElement.hpp"
#include "okf/zero/Value.hpp"
#include "okf/zero/meta/Meta.hpp"

namespace okf::zero::query {

enum class SearchClassMatchMode { EXACT_CLASS, INCLUDE_SUBCLASSES };

namespace detail {
/// Reads one property of the elements a term is asked about. The property's owning class is
/// looked up once, when the term is built, so that asking an element costs a class-chain walk.
class PropertyReader {
public:
    explicit PropertyReader(meta::Property property);
    meta::Property const& getProperty() const noexcept { return m_property; }
    /// The property's value on `element`; none when the element's class does not have it.
    boost::optional<Value> read(ModelElement::Impl const& element) const;

private:
    meta::Property m_property;
    meta::Class m_owner;  ///< empty: the property has no owning class; always read
};
}  // namespace detail

/// A predicate over one element.
class Term {
public:
    using Predicate = std::function<bool(ModelElement::Impl const&)>;
    explicit Term(Predicate predicate) : m_predicate(std::move(predicate)) {}
    bool operator()(ModelElement::Impl const& element) const { return m_predicate(element); }
    Term operator&&(Term const& other) const;
    Term operator||(Term const& other) const;
    Term operator!() const;

private:
    Predicate m_predicate;
};

class AbstractQuery {
public:
    virtual ~AbstractQuery();
    virtual void where(Term term) = 0;
    virtual std::vector<ModelElement> execute() const = 0;
};

/// The engine over one model: a scan of its live, non-proxy elements in creation order. The
/// query holds the model and the class; a null model or class raises "InvalidValue".
class Query : public AbstractQuery {
public:
    Query(Model const& model, meta::Class const& cls, SearchClassMatchMode mode);
    /// Adds a term; every term must hold for an element to be selected.
    void where(Term term) override;
    std::vector<ModelElement> execute() const override;

private:
    Model m_model;
    meta::Class m_class;
    SearchClassMatchMode m_mode;
    std::vector<Term> m_terms;
};

/// Attachment of a static query accessor: the accessor's own class.
template <class Handle>
class MetaclassAttachment {
public:
    meta::Class const& getClass() const { return Handle::metaClass(); }
};

/// Attachment of a Constrainables member: the Constrainables object it belongs to.
class InstanceAttachment {
public:
    explicit InstanceAttachment(ModelElement::Constrainables& owner) noexcept : m_owner(&owner) {}
    ModelElement::Constrainables& getOwner() const noexcept { return *m_owner; }

private:
    ModelElement::Constrainables* m_owner;
};

/// Terms over an attribute of value type T.
template <class T, class Attachment>
class ConstrainableWithAttachment {
public:
    ConstrainableWithAttachment(Attachment attachment, meta::Property property)
        : m_attachment(std::move(attachment)), m_property(std::move(property)) {}
    meta::Property const& getProperty() const noexcept { return m_property; }
    Attachment const& getAttachment() const noexcept { return m_attachment; }

    Term operator==(T const& value) const { return compare(value, true); }
    Term operator!=(T const& value) const { return compare(value, false); }

private:
    Term compare(T const& value, bool equal) const {
        detail::PropertyReader reader(m_property);
        return Term([reader, value, equal](ModelElement::Impl const& e) {
            boost::optional<Value> v = reader.read(e);
            return v && ((v->template getValue<T>() == value) == equal);
        });
    }

    Attachment m_attachment;
    meta::Property m_property;
};

/// Terms over a link to elements of class Target.
template <class Target, class Attachment>
class ConstrainableRelationWithAttachment {
public:
    ConstrainableRelationWithAttachment(Attachment attachment, meta::Property property)
        : m_attachment(std::move(attachment)), m_property(std::move(property)) {}
    meta::Property const& getProperty() const noexcept { return m_property; }
    Attachment const& getAttachment() const noexcept { return m_attachment; }

    /// The link holds (or, for a list, contains) `target`.
    Term refersTo(Target const& target) const;
    /// The link is empty (or the list has no entries).
    Term isEmpty() const;

private:
    Attachment m_attachment;
    meta::Property m_property;
};

template <class Target, class Attachment>
Term ConstrainableRelationWithAttachment<Target, Attachment>::refersTo(Target const& target) const {
    detail::PropertyReader reader(m_property);
    ModelElement wanted = target;
    return Term([reader, wanted](ModelElement::Impl const& e) {
        boost::optional<Value> v = reader.read(e);
        if (!v)
            return false;
        if (!v->isCollection())
            return v->template getValue<ModelElement>() == wanted;
        for (ModelElement const& entry : v->elements()) {
            if (entry == wanted)
                return true;
        }
        return false;
    });
}

template <class Target, class Attachment>
Term ConstrainableRelationWithAttachment<Target, Attachment>::isEmpty() const {
    detail::PropertyReader reader(m_property);
    return Term([reader](ModelElement::Impl const& e) {
        boost::optional<Value> v = reader.read(e);
        if (!v)
            return false;
        // A link to an element that has been destroyed is as good as none.
        if (!v->isCollection())
            return !v->template getValue<ModelElement>();
        return v->size() == 0;
    });
}

}  // namespace okf::zero::query

namespace okf::zero {

/// The base of every class's per-query constrainables.
class ModelElement::Constrainables {
public:
    Constrainables(query::AbstractQuery& query, meta::Class const& cls,
                   query::SearchClassMatchMode mode);
    virtual ~Constrainables();
    query::AbstractQuery& getQuery() const noexcept { return *m_query; }
    meta::Class const& getClass() const noexcept { return m_class; }
    query::SearchClassMatchMode getMode() const noexcept { return m_mode; }

private:
    query::AbstractQuery* m_query;
    meta::Class m_class;
    query::SearchClassMatchMode m_mode;
};

}  // namespace okf::zero
