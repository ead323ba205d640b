// The definitions shared by the seventeen filter classes (see FilterClass.hpp for the
// declarations): one macro row per class, next to the class's own coverage and renaming.
#pragma once

#include "FilterPartPackage.hpp"
#include "PackageSupport.hpp"
#include "okf/zero/Messages.hpp"
#include "okf/zero/ModelImpl.hpp"
#include "vantor/filter/base/IFilter.hpp"

namespace vantor::filter::detail {

/// A new element of `Filter` in `model`: constructed and announced in a transaction of its own.
/// A throwing constructor frees the memory; a failing announcement releases the handle; either
/// way the transaction ends without commit and the model is as before.
template <class Filter>
Filter createElement(okf::zero::Model const& model, boost::uuids::uuid const& id) {
    if (!model)
        okf::zero::reportException(okf::zero::messages::CannotCreateWithoutModel());
    okf::zero::Transaction tx = model->beginTransaction(false);
    Filter filter(new typename Filter::Impl(model, id));
    filter->notifyCreated();
    tx.commit();
    return filter;
}

}  // namespace vantor::filter::detail

/// The members every filter class defines alike; `Package` is the part's package class.
#define VANTOR_FILTER_DEFINE(Name, Package)                                             \
    Name Name::create(okf::zero::Model const& model, boost::uuids::uuid const& id) {    \
        return detail::createElement<Name>(model, id);                                  \
    }                                                                                   \
    okf::zero::meta::Class const& Name::metaClass() {                                   \
        return ::Package::getInstance()->getClass(TYPE);                                \
    }                                                                                   \
    Name::Impl::Impl(okf::zero::Model const& model, boost::uuids::uuid const& id)       \
        : IFilter::Impl(model, id) {                                                    \
    }                                                                                   \
    Name::Impl::Impl(IFilter::Impl::BuilderImpl& builder, boost::uuids::uuid const& id) \
        : IFilter::Impl(builder, id) {                                                  \
    }                                                                                   \
    Name::Impl::~Impl() {                                                               \
        markDeleting();                                                                 \
    }                                                                                   \
    Name Name::Impl::This() const {                                                     \
        return Name(const_cast<Impl*>(this));                                           \
    }                                                                                   \
    okf::zero::meta::Class const& Name::Impl::getMetaClass() const {                    \
        return Name::metaClass();                                                       \
    }                                                                                   \
    FilterType Name::Impl::getType() const {                                            \
        return TYPE;                                                                    \
    }

/// The package entry of a filter class: names, identity and factories.
#define VANTOR_FILTER_ENTRY(Name, uuidText)                                                \
    detail::FilterClassEntry {                                                             \
        Name::TYPE, u"" #Name, "vantor::filter::" #Name, "vantor.filter." #Name, uuidText, \
            &detail::createCollection<Name>, &detail::createBuilder<Name::Builder>         \
    }
