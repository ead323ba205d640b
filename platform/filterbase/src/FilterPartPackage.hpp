// The metamodel package of one part of the filter library (the block-diagram filters, the
// state-chart filters): concrete filter classes below "vantor.filter.IFilter", each registered
// with its factories and names so that the parsers can recreate its elements.
//
// Built the way the base package is (MetaPackageVantor_filter_base.hpp): once, under the
// registry's mutex with its model thawed, in one registration transaction, replacing a live
// earlier registration found by the root package's identity. The base package's first
// `getInstance()` builds both parts right after itself; a part's `getInstance()` asks for the
// base package first, so that a part is never built without the other. The package imports the
// base package's URI.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "okf/zero/meta/AbstractMetaPackage.hpp"
#include "okf/zero/meta/Meta.hpp"
#include "vantor/filter/base/FilterType.hpp"

namespace vantor::filter::detail {

/// One concrete filter class of a part.
struct FilterClassEntry {
    FilterType type;
    char16_t const* name;       ///< "BlockFilter"
    char const* namespaceName;  ///< "vantor::filter::BlockFilter"
    char const* qualifiedName;  ///< "vantor.filter.BlockFilter"
    char const* uuid;
    okf::zero::meta::CollectionFactory collectionFactory;
    okf::zero::meta::BuilderFactory builderFactory;
};

class FilterPartPackage : public okf::zero::meta::AbstractMetaPackage {
public:
    okf::zero::meta::Package const& getRootPackage() const noexcept { return m_root; }
    /// The class of a FilterType of this part (an empty handle for any other).
    okf::zero::meta::Class const& getClass(FilterType type) const noexcept;

protected:
    /// `uriPath` follows the schema host ("/okf0/vantor_filter_blockdiagram/E4013b").
    FilterPartPackage(char const* rootId, std::u16string const& uri,
                      std::vector<FilterClassEntry> const& classes);
    ~FilterPartPackage() = default;

private:
    static constexpr std::size_t SLOTS = 20;  // FilterType numbers 0 to 19

    okf::zero::meta::Package m_root;
    okf::zero::meta::Package m_vantor;
    okf::zero::meta::Package m_filter;
    std::array<okf::zero::meta::Class, SLOTS> m_classes;
};

}  // namespace vantor::filter::detail

/// The block-diagram filters' package (BlockDiagramFilters.hpp).
class MetaPackageVantor_filter_blockdiagram : public vantor::filter::detail::FilterPartPackage {
public:
    static MetaPackageVantor_filter_blockdiagram* getInstance();
    /// "<schema host>/okf0/vantor_filter_blockdiagram/E4013b".
    static std::u16string const& getURI();

private:
    MetaPackageVantor_filter_blockdiagram();
    ~MetaPackageVantor_filter_blockdiagram() = default;
};

/// The state-chart filters' package (StateChartFilters.hpp).
class MetaPackageVantor_filter_statechart : public vantor::filter::detail::FilterPartPackage {
public:
    static MetaPackageVantor_filter_statechart* getInstance();
    /// "<schema host>/okf0/vantor_filter_statechart/E4013c".
    static std::u16string const& getURI();

private:
    MetaPackageVantor_filter_statechart();
    ~MetaPackageVantor_filter_statechart() = default;
};
