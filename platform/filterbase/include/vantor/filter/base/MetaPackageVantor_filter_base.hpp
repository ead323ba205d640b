// The base metamodel package of the filter library: the types that every user of filters needs.
//
// It defines the enumerations "vantor.filter.FilterType" and "vantor.filter.FilterMode" (one
// literal per enumerator of FilterType.hpp and FilterMode.hpp, named and numbered alike) and the
// abstract class "vantor.filter.IFilter" (superclass "okf.zero.ModelElement", one stored String
// property "id" with property index 1), and registers the three under their qualified names with
// the framework's metamodel registry, so that `MetaRegistry::getType` finds them and the parsers
// can create filters. The concrete filter classes live in two further packages, one per part of
// the library (block-diagram filters, state-chart filters), built right after this one by the
// same first `getInstance()`, so that every filter class is found by its qualified name as soon
// as any class of the library has been used (the first `metaClass()` of a part's class asks for
// this package first).
//
// Built once, on the first `getInstance()`, under the registry's recursive mutex with the
// registry's model thawed, in one registration transaction; a live earlier registration of the
// same root package (found by its fixed identity) is removed first. `getInstance()` returns once
// the parts are built too; only the parts' own builds, on the building thread, get the package
// before that. A construction that fails leaves nothing registered and is attempted again by the
// next call (the base package's own contents, or the parts that are missing). The object is never
// freed; its handles keep the package's elements alive, the registry keeps the package registered
// as a root package under `getURI()`.
#pragma once

#include <string>

#include <boost/uuid/uuid.hpp>

#include "okf/zero/meta/AbstractMetaPackage.hpp"
#include "okf/zero/meta/Meta.hpp"

class MetaPackageVantor_filter_base : public okf::zero::meta::AbstractMetaPackage {
public:
    /// The package, built and registered when this returns.
    static MetaPackageVantor_filter_base* getInstance();

    /// "http://schema.vantor.example", the scheme and host of the filter schema URIs.
    static std::u16string const& getSchemaHost();
    /// "http://schema.vantor.example/okf0/vantor_filter_base/E4013a".
    static std::u16string const& getURI();
    /// The fixed identity of the root package.
    static boost::uuids::uuid const& getRootPackageId();

    okf::zero::meta::Package const& getRootPackage() const noexcept { return m_root; }
    /// "vantor.filter.FilterType" and "vantor.filter.FilterMode", for the scripting layer.
    okf::zero::meta::Enumeration const& getFilterType() const noexcept { return m_filterType; }
    okf::zero::meta::Enumeration const& getFilterMode() const noexcept { return m_filterMode; }
    /// "vantor.filter.IFilter" and its property "id".
    okf::zero::meta::Class const& getIFilter() const noexcept { return m_iFilter; }
    okf::zero::meta::Property const& getIFilter_id() const noexcept { return m_iFilterId; }

private:
    MetaPackageVantor_filter_base();
    ~MetaPackageVantor_filter_base() = default;
    void initialize();

    okf::zero::meta::Package m_root;
    okf::zero::meta::Package m_vantor;
    okf::zero::meta::Package m_filter;
    okf::zero::meta::Enumeration m_filterType;
    okf::zero::meta::Enumeration m_filterMode;
    okf::zero::meta::Class m_iFilter;
    okf::zero::meta::Property m_iFilterId;
};
