// Filters that name an element keep what their identifier resolved to between questions. Every
// change of the host's diagrams (an edit of a block, a close, a reload with other blocks, a model
// now loaded under another name) and every change of the identifier (a rename, an undone one)
// must leave them answering exactly as a filter that has never been asked does. Run under ASan,
// a kept pointer into a closed diagram shows as a use after free.
#include "vantor/filter/base/Filters.hpp"

#include <stdexcept>
#include <vector>

#include "FilterTestSupport.hpp"
#include "lt/I18n.hpp"

namespace vantor::filter::test {
namespace {

using T = FilterType;

struct Named {
    FilterType type;
    char16_t const* id;
};

// The element-naming kinds, each on an element that a later step moves, removes or brings in.
Named const FILTERS[] = {
    {T::Block, u"demo:2"},        {T::Block, u"demo:20"},    {T::Block, u"demo/Plant/Sum"},
    {T::Subsystem, u"demo:1"},    {T::Subsystem, u"demo:4"}, {T::Library, u"demo:2"},
    {T::Library, u"demo:20"},     {T::State, u"demo:3:5"},   {T::State, u"demo:21:22"},
    {T::Transition, u"demo:3:6"}, {T::Chart, u"demo:3"},     {T::Chart, u"demo:3:14"},
};

char16_t const* const ITEMS[] = {
    u"demo:1",
    u"demo:2",
    u"demo:3",
    u"demo:3:5",
    u"demo:3:6",
    u"demo:4",
    u"demo:5",
    u"demo:6",
    u"demo:9",
    u"demo:20",
    u"demo:21:22",
    u"demo/Controller/Gain",
    u"demo/Plant/Sum",
    u"demo/Controller",
    u"demo/Plant/New",
    u"vantorlib:1",
    u"renamed:2",
    u"renamed:1",
    u"renamed:3:5",
    u"renamed/Controller/Gain",
    u"renamed/Plant/Sum",
};

class KeptTarget : public DemoDiagram {
protected:
    void SetUp() override {
        DemoDiagram::SetUp();
        for (Named const& named : FILTERS) {
            IFilter filter = createFilterOfType(model, named.type);
            filter->setID(named.id);
            kept.push_back(filter);
        }
    }

    /// Asks every kept filter about every item, against a filter of the same kind and
    /// identifier made just now, which has nothing kept.
    void expectAnswersOfFreshFilters(char const* step) {
        SCOPED_TRACE(step);
        okf::zero::Model scratch = newModel();
        for (IFilter const& filter : kept) {
            IFilter fresh = createFilterOfType(scratch, filter->getType());
            fresh->setID(filter->getID());
            for (char16_t const* item : ITEMS) {
                EXPECT_EQ(filter->isFiltered(item), fresh->isFiltered(item))
                    << "type " << static_cast<int>(filter->getType()) << ", id \""
                    << lt::i18n::to_string(filter->getID()) << "\", item \""
                    << lt::i18n::to_string(item) << "\"";
            }
        }
    }

    static BVRootBD& loaded(char16_t const* name) {
        BVRootBD* diagram = bvBlockDiagramSet::nameToBlockDiagram(bvsvString(name));
        if (diagram == nullptr)
            throw std::logic_error("the diagram is not loaded");
        return *diagram;
    }

    /// The demo diagram under `name`, with other SIDs in other places than before: a kept
    /// pointer into the first one would now answer differently, or touch freed memory.
    static void loadReshuffled(char16_t const* name) {
        auto diagram = std::make_unique<BVRootBD>(name);
        diagram->addBlock(u"Plant", "1", u"SubSystem");
        diagram->addBlock(u"Plant/Sum", "2", u"Sum").setLibraryLink(u"otherlib/Sum");
        diagram->addBlock(u"Controller", "4", u"SubSystem");
        diagram->addBlock(u"Controller/Gain", "5", u"Gain").setLibraryLink(u"vantorlib/PID");
        diagram->addBlock(u"Controller/Chart", "3", u"Chart")
            .addChartElement(host::ChartElementKind::Transition, "5")
            .addChartElement(host::ChartElementKind::State, "6");
        bvBlockDiagramSet::load(std::move(diagram));
    }

    okf::zero::Model model = newModel();
    std::vector<IFilter> kept;
};

TEST_F(KeptTarget, FollowsEditsClosesReloadsAndRenames) {
    expectAnswersOfFreshFilters("as loaded");

    // Edits: a block and a chart with an element come in, an existing block gets a link.
    host::Block& added = loaded(u"demo").addBlock(u"Plant/New", "20", u"Gain");
    expectAnswersOfFreshFilters("block added");
    added.setLibraryLink(u"vantorlib/PID");
    expectAnswersOfFreshFilters("library link set");
    loaded(u"demo")
        .addBlock(u"Plant/Chart", "21", u"Chart")
        .addChartElement(host::ChartElementKind::State, "22");
    expectAnswersOfFreshFilters("chart element added");

    ASSERT_TRUE(bvBlockDiagramSet::close(u"demo"));
    expectAnswersOfFreshFilters("closed");

    loadReshuffled(u"demo");
    expectAnswersOfFreshFilters("reloaded with other blocks");

    // The model is now called "renamed": the host loads it under that name and the filters
    // follow it; one of them is asked before it follows.
    ASSERT_TRUE(bvBlockDiagramSet::close(u"demo"));
    loadReshuffled(u"renamed");
    expectAnswersOfFreshFilters("loaded under the new name");
    for (IFilter const& filter : kept)
        filter->renameBVIDs(u"renamed");
    expectAnswersOfFreshFilters("identifiers renamed");

    bvBlockDiagramSet::closeAll();
    expectAnswersOfFreshFilters("everything closed");
}

TEST_F(KeptTarget, FollowsAnIdentifierChangeThatIsUndone) {
    try {
        okf::zero::Transaction tx = model->beginTransaction(false);
        for (IFilter const& filter : kept)
            filter->setID(u"demo:6");
        expectAnswersOfFreshFilters("inside the transaction");
        throw std::runtime_error("abandon");
    } catch (std::runtime_error const&) {}
    ASSERT_EQ(kept.front()->getID(), FILTERS[0].id);
    expectAnswersOfFreshFilters("undone");
}

}  // namespace
}  // namespace vantor::filter::test
