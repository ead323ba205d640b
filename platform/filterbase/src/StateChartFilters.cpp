// The state-chart filters and their package.
#include "vantor/filter/base/StateChartFilters.hpp"

#include "Coverage.hpp"
#include "FilterDefinition.hpp"
#include "okf/zero/meta/PackageSupport.hpp"
#include "vantor/filter/base/MetaPackageVantor_filter_base.hpp"

namespace vantor::filter {

// Defines ten state-chart filter classes, decides what they cover, and registers them in one
// package. Nine of them answer isFiltered through the shared chart-element check, which gets the
// filter's own TYPE beside its ID and target; ChartFilter uses a separate chart check. Renaming is
// left to the common filter base in all ten. The package side runs from getInstance to the
// constructor, which hands the package's ID, its URI and the class table to FilterPartPackage. A
// new filter therefore needs a definition, a coverage pair and a table entry.
VANTOR_FILTER_DEFINE(StateFilter, MetaPackageVantor_filter_statechart)
VANTOR_FILTER_DEFINE(TransitionFilter, MetaPackageVantor_filter_statechart)
VANTOR_FILTER_DEFINE(EventFilter, MetaPackageVantor_filter_statechart)
VANTOR_FILTER_DEFINE(JunctionFilter, MetaPackageVantor_filter_statechart)
VANTOR_FILTER_DEFINE(GraphicalFunctionFilter, MetaPackageVantor_filter_statechart)
VANTOR_FILTER_DEFINE(TruthTableFilter, MetaPackageVantor_filter_statechart)
VANTOR_FILTER_DEFINE(BrevantFunctionFilter, MetaPackageVantor_filter_statechart)
VANTOR_FILTER_DEFINE(KorvaneFunctionFilter, MetaPackageVantor_filter_statechart)
VANTOR_FILTER_DEFINE(BrevantBasedStateFilter, MetaPackageVantor_filter_statechart)
VANTOR_FILTER_DEFINE(ChartFilter, MetaPackageVantor_filter_statechart)

// ---- coverage ---------------------------------------------------------------------------------

#define VANTOR_CHART_ELEMENT_FILTER_COVERAGE(Name)                        \
    bool Name::Impl::isFiltered(std::u16string const& data) const {       \
        return detail::coversChartElement(TYPE, getID(), target(), data); \
    }                                                                     \
    void Name::Impl::renameBVIDs(std::u16string const& newModelName) {    \
        IFilter::Impl::renameBVIDs(newModelName);                         \
    }

VANTOR_CHART_ELEMENT_FILTER_COVERAGE(StateFilter)
VANTOR_CHART_ELEMENT_FILTER_COVERAGE(TransitionFilter)
VANTOR_CHART_ELEMENT_FILTER_COVERAGE(EventFilter)
VANTOR_CHART_ELEMENT_FILTER_COVERAGE(JunctionFilter)
VANTOR_CHART_ELEMENT_FILTER_COVERAGE(GraphicalFunctionFilter)
VANTOR_CHART_ELEMENT_FILTER_COVERAGE(TruthTableFilter)
VANTOR_CHART_ELEMENT_FILTER_COVERAGE(BrevantFunctionFilter)
VANTOR_CHART_ELEMENT_FILTER_COVERAGE(KorvaneFunctionFilter)
VANTOR_CHART_ELEMENT_FILTER_COVERAGE(BrevantBasedStateFilter)
#undef VANTOR_CHART_ELEMENT_FILTER_COVERAGE

bool ChartFilter::Impl::isFiltered(std::u16string const& data) const {
    // Unlike the macro-made versions, this passes no TYPE: the question is about a whole chart, so
    // there is no element kind to tell apart.
    return detail::coversChart(getID(), target(), data);
}
void ChartFilter::Impl::renameBVIDs(std::u16string const& newModelName) {
    // The qualified name calls the base version directly; an unqualified call would land in this
    // same method and recurse without end.
    IFilter::Impl::renameBVIDs(newModelName);
}

}  // namespace vantor::filter

// ---- the package ------------------------------------------------------------------------------

MetaPackageVantor_filter_statechart* MetaPackageVantor_filter_statechart::getInstance() {
    // Starts as null by constant initialization, so the slot is ready whichever thread or static
    // initializer calls first.
    static std::atomic<MetaPackageVantor_filter_statechart*> m_instance{nullptr};
    // The base package builds every part with itself, so that all filter classes are found
    // once any is: a part is never built on its own.
    MetaPackageVantor_filter_base::getInstance();
    // Passing a lambda instead of a finished object means nothing is allocated until buildOnce
    // runs it.
    return okf::zero::meta::buildOnce(m_instance,
                                      [] { return new MetaPackageVantor_filter_statechart(); });
}

std::u16string const& MetaPackageVantor_filter_statechart::getURI() {
    // Built on the first call, under the language's thread-safe initialization of local statics,
    // and then kept, so the schema host is read once and the returned reference stays valid
    // between calls.
    static std::u16string const uri =
        MetaPackageVantor_filter_base::getSchemaHost() + u"/okf0/vantor_filter_statechart/E4013c";
    return uri;
}

namespace vantor::filter {
namespace {

// Pairs the filter classes with fixed literal IDs, which must stay distinct and attached to the
// same class.
std::vector<detail::FilterClassEntry> stateChartClasses() {
    return {
        VANTOR_FILTER_ENTRY(StateFilter, "d2a946e9-d3a6-596e-aee1-073a35440746"),
        VANTOR_FILTER_ENTRY(TransitionFilter, "f55dff3a-bf88-5c0d-bd44-9c25a6f5f13a"),
        VANTOR_FILTER_ENTRY(EventFilter, "34d3063a-c894-51a5-a4ce-3b03478f1b26"),
        VANTOR_FILTER_ENTRY(JunctionFilter, "e251b9af-c6f0-5f0f-9bcd-8ad1bcfcd76d"),
        VANTOR_FILTER_ENTRY(GraphicalFunctionFilter, "c5ead6e8-8245-5c1e-87d8-cfcdef30322a"),
        VANTOR_FILTER_ENTRY(TruthTableFilter, "c0e60ab3-ebaa-554b-9ecc-ccbe37e8427f"),
        VANTOR_FILTER_ENTRY(BrevantFunctionFilter, "e1071feb-fcd6-59e0-8f9a-93dd05452ed2"),
        VANTOR_FILTER_ENTRY(KorvaneFunctionFilter, "14451b1a-dcd6-5e16-a5bd-5d8226f873c7"),
        VANTOR_FILTER_ENTRY(BrevantBasedStateFilter, "369b441e-8702-5751-bbc7-f5c4d5d880d2"),
        VANTOR_FILTER_ENTRY(ChartFilter, "d057910b-1722-5aed-be4e-887393992507"),
    };
}

}  // namespace
}  // namespace vantor::filter

// getURI() runs here before the base class is constructed, which works because it reads no member
// of this object; keep it that way.
MetaPackageVantor_filter_statechart::MetaPackageVantor_filter_statechart()
    : FilterPartPackage("b8f207a5-1302-5398-86a9-0ec640561181", getURI(),
                        vantor::filter::stateChartClasses()) {
}
