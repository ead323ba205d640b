// The definitions shared by the seventeen filter classes (see FilterClass.hpp for the
// declarations): one macro row per class, next to the class's own coverage and renaming.
#pragma once

#include "FilterPartPackage.hpp"
#include "okf/zero/meta/ElementFactories.hpp"
#include "vantor/filter/base/IFilter.hpp"

/// The members every filter class defines alike; `Package` is the part's package class.
#define VANTOR_FILTER_DEFINE(Name, Package)                                             \
    Name Name::create(okf::zero::Model const& model, boost::uuids::uuid const& id) {    \
        return okf::zero::meta::createElement<Name>(model, id);                         \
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
            &okf::zero::meta::createCollection<Name>,                                      \
            &okf::zero::meta::createBuilder<Name::Builder>                                 \
    }
