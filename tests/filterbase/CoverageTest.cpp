// Which items each kind of filter covers, on the demo diagram of FilterTestSupport.hpp.
#include "vantor/filter/base/Filters.hpp"

#include <ostream>

#include "FilterTestSupport.hpp"
#include "host/BlockDiagramSet.hpp"
#include "lt/I18n.hpp"

namespace vantor::filter::test {
namespace {

// Checks a table of filter kind, identifier, item and expected answer against real filters while
// the fixture's demo and vantorlib diagrams are loaded. Each row runs as its own parameterised
// test: a fresh model, a filter from createFilterOfType, the row's identifier, then isFiltered
// asked twice. The loaded diagrams are shared state behind the static bvBlockDiagramSet, so the
// fixture loads them before a test and closes them afterwards. A last test closes demo halfway, to
// separate what a subsystem filter learns from the diagram from what it decides by spelling.
struct Case {
    FilterType type;
    // Passed to setID. Its meaning depends on the kind: a BVID, a path, a block or mask type name,
    // or plain text.
    char16_t const* id;
    char16_t const* item;
    bool covered;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing row with it, so it has
// to stay in the namespace of Case. The expected answer is left out, since the failed expectation
// shows it.
std::ostream& operator<<(std::ostream& out, Case const& c) {
    return out << "type " << static_cast<int>(c.type) << ", id \"" << lt::i18n::to_string(c.id)
               << "\", item \"" << lt::i18n::to_string(c.item) << "\"";
}

using T = FilterType;

// Rows come in pairs that pin a border from both sides. Under demo:1 (Controller) lies demo:9, a
// block inside the chart block, but not demo:5, which is in Plant. The diagram "other" is not
// loaded, so its rows rest on spelling: other/Sub covers other/Sub/Gain because a separator
// follows the identifier, but not other/Subway; likewise other:3 covers other:3:5 but not
// other:35. For libraries, demo:2 and demo:5 both link to vantorlib/PID, so demo:2 covers demo:5,
// while demo:8 links elsewhere.
Case const CASES[] = {
    // A block, by BVID or path; not its subsystem, not a chart element of it.
    {T::Block, u"demo:2", u"demo:2", true},
    {T::Block, u"demo:2", u"demo/Controller/Gain", true},
    {T::Block, u"demo/Controller/Gain", u"demo:2", true},
    {T::Block, u"demo:2", u"demo:5", false},
    {T::Block, u"demo:2", u"demo:1", false},
    {T::Block, u"demo:1", u"demo:2", false},
    {T::Block, u"demo:3", u"demo:3:5", false},
    {T::Block, u"demo:3:5", u"demo:3:5", false},
    {T::Block, u"other:2", u"other:2", true},
    {T::Block, u"other:2", u"other/Sub", false},
    {T::Block, u"", u"", false},

    // Everything at or under a subsystem.
    {T::Subsystem, u"demo:1", u"demo:1", true},
    {T::Subsystem, u"demo:1", u"demo:2", true},
    {T::Subsystem, u"demo:1", u"demo/Controller/Chart", true},
    {T::Subsystem, u"demo:1", u"demo:9", true},
    {T::Subsystem, u"demo:1", u"demo:3:5", true},
    {T::Subsystem, u"demo/Controller", u"demo/Controller/Chart/Inner", true},
    {T::Subsystem, u"demo:1", u"demo:5", false},
    {T::Subsystem, u"demo:1", u"demo:7", false},
    {T::Subsystem, u"demo:1", u"demo:1:5", false},
    {T::Subsystem, u"demo:3:14", u"demo:3:5", false},
    {T::Subsystem, u"other/Sub", u"other/Sub", true},
    {T::Subsystem, u"other/Sub", u"other/Sub/Gain", true},
    {T::Subsystem, u"other/Sub", u"other/Subway", false},

    // Blocks of a block type, exactly.
    {T::BlockType, u"Gain", u"demo:2", true},
    {T::BlockType, u"Gain", u"demo/Plant/Gain", true},
    {T::BlockType, u"Gain", u"demo:6", false},
    {T::BlockType, u"gain", u"demo:2", false},
    {T::BlockType, u"Gain", u"Gain", false},
    {T::BlockType, u"Chart", u"demo:3", true},
    {T::BlockType, u"Chart", u"demo:3:14", false},
    {T::BlockType, u"Gain", u"other:2", false},

    // Blocks of a mask type; unmasked blocks never.
    {T::MaskType, u"PIDMask", u"demo:2", true},
    {T::MaskType, u"PIDMask", u"vantorlib/PID", true},
    {T::MaskType, u"PIDMask", u"demo:5", false},
    {T::MaskType, u"", u"demo:5", false},
    {T::MaskType, u"pidmask", u"demo:2", false},

    // Blocks linked to the same library block.
    {T::Library, u"demo:2", u"demo:2", true},
    {T::Library, u"demo:2", u"demo:5", true},
    {T::Library, u"demo:2", u"vantorlib:1", true},
    {T::Library, u"vantorlib:1", u"demo/Plant/Gain", true},
    {T::Library, u"demo:2", u"demo:6", false},
    {T::Library, u"demo:2", u"demo:8", false},
    {T::Library, u"demo:6", u"demo:6", true},
    {T::Library, u"demo:6", u"demo:5", false},
    {T::Library, u"otherlib/LowPass", u"demo:8", true},
    {T::Library, u"otherlib/LowPass", u"demo:5", false},
    {T::Library, u"demo:3", u"demo:3:5", false},
    {T::Library, u"", u"demo:6", false},

    // Exact text, nothing looked up.
    {T::String, u"demo:2", u"demo:2", true},
    {T::String, u"demo:2", u"demo/Controller/Gain", false},
    {T::String, u"Some text", u"Some text", true},
    {T::String, u"Some text", u"some text", false},
    {T::String, u"Some text", u"Some text ", false},
    {T::String, u"Gr\u00fc\u00dfe/\u6a21\u578b", u"Gr\u00fc\u00dfe/\u6a21\u578b", true},
    {T::String, u"", u"", false},

    // A code item and its sub-items.
    {T::LOC, u"demo:3", u"demo:3", true},
    {T::LOC, u"demo:3", u"demo:3:12", true},
    {T::LOC, u"demo/Controller/Chart", u"demo/Controller/Chart/fcn", true},
    {T::LOC, u"demo:3", u"demo:31", false},
    {T::LOC, u"demo:3", u"demo:", false},
    {T::LOC, u"", u":1", false},

    // One chart element, of the filter's kind.
    {T::State, u"demo:3:5", u"demo:3:5", true},
    {T::State, u"demo:3:5", u"demo:3:6", false},
    {T::State, u"demo:3:5", u"demo:3", false},
    {T::State, u"demo:3:6", u"demo:3:6", false},
    {T::State, u"demo:3", u"demo:3", false},
    {T::State, u"other:3:5", u"other:3:5", true},
    {T::Transition, u"demo:3:6", u"demo:3:6", true},
    {T::Transition, u"demo:3:6", u"demo:3:5", false},
    {T::Event, u"demo:3:7", u"demo:3:7", true},
    {T::Event, u"demo:3:5", u"demo:3:5", false},
    {T::Junction, u"demo:3:8", u"demo:3:8", true},
    {T::Junction, u"demo:3:7", u"demo:3:7", false},
    {T::GraphicalFunction, u"demo:3:9", u"demo:3:9", true},
    {T::GraphicalFunction, u"demo:3:10", u"demo:3:10", false},
    {T::TruthTable, u"demo:3:10", u"demo:3:10", true},
    {T::TruthTable, u"demo:3:9", u"demo:3:9", false},
    {T::BrevantFunction, u"demo:3:11", u"demo:3:11", true},
    {T::BrevantFunction, u"demo:3:12", u"demo:3:12", false},
    {T::KorvaneFunction, u"demo:3:12", u"demo:3:12", true},
    {T::KorvaneFunction, u"demo:3:11", u"demo:3:11", false},
    {T::BrevantBasedState, u"demo:3:13", u"demo:3:13", true},
    {T::BrevantBasedState, u"demo:3:5", u"demo:3:5", false},

    // Everything in a chart.
    {T::Chart, u"demo:3", u"demo:3", true},
    {T::Chart, u"demo:3", u"demo/Controller/Chart", true},
    {T::Chart, u"demo:3", u"demo:3:5", true},
    {T::Chart, u"demo:3", u"demo:3:14", true},
    {T::Chart, u"demo:3", u"demo:9", true},
    {T::Chart, u"demo:3:14", u"demo:3:6", true},
    {T::Chart, u"demo:3:14", u"demo:3", true},
    {T::Chart, u"demo:3", u"demo:2", false},
    {T::Chart, u"demo:3", u"demo:1", false},
    {T::Chart, u"demo:3:5", u"demo:3:6", false},
    {T::Chart, u"other:3", u"other:3:5", true},
    {T::Chart, u"other:3", u"other:35", false},
};

// DemoDiagram brings the test base class and the loaded diagrams; WithParamInterface adds just
// GetParam. TEST_P needs both.
class Coverage : public DemoDiagram, public ::testing::WithParamInterface<Case> {};

TEST_P(Coverage, DecidesByKindIdentifierAndLoadedDiagrams) {
    Case const& c = GetParam();
    // A new model per row keeps filters of other rows out of the result.
    okf::zero::Model model = newModel();
    IFilter filter = createFilterOfType(model, c.type);
    // Stops the row here if the factory has no class for the kind; the lines below dereference the
    // handle.
    ASSERT_TRUE(filter);
    filter->setID(c.id);
    EXPECT_EQ(filter->isFiltered(c.item), c.covered);
    // No side effects: asking again gives the same answer and leaves the filter as it was.
    EXPECT_EQ(filter->isFiltered(c.item), c.covered);
    // Catches a filter that normalises its identifier during a lookup: one set to
    // demo/Controller/Gain must still read back as that path after matching demo:2.
    EXPECT_EQ(filter->getID(), c.id);
}

// GoogleTest names these tests by row index, so a row inserted in the middle renumbers the ones
// after it. Append rows, or expect test filters that use an index to point elsewhere.
INSTANTIATE_TEST_SUITE_P(FilterKinds, Coverage, ::testing::ValuesIn(CASES));

// A filter keeps its meaning through the loaded state of its diagram: while the diagram is
// closed only the item spelled like the identifier is covered, once reloaded the whole subsystem.
TEST_F(DemoDiagram, ClosedDiagramLeavesOnlyTheExactItem) {
    okf::zero::Model model = newModel();
    SubsystemFilter filter = SubsystemFilter::create(model, boost::uuids::uuid{});
    filter->setID(u"demo:1");
    // Establishes that demo:2 is covered while demo is loaded. Without this, the negative check
    // after closing could pass for a filter that never covered it.
    ASSERT_TRUE(filter->isFiltered(u"demo:2"));

    // Must succeed before the checks below mean anything. It closes demo alone; vantorlib stays
    // loaded until TearDown closes the rest.
    ASSERT_TRUE(bvBlockDiagramSet::close(u"demo"));
    EXPECT_TRUE(filter->isFiltered(u"demo:1"));
    // The text demo:2 does not show that the block lies in demo:1; that came from the diagram's
    // block tree, which is now gone.
    EXPECT_FALSE(filter->isFiltered(u"demo:2"));
}

}  // namespace
}  // namespace vantor::filter::test
