// How each kind of filter follows a model that is now called differently.
#include "vantor/filter/base/Filters.hpp"

#include <ostream>

#include "FilterTestSupport.hpp"
#include "lt/I18n.hpp"

namespace vantor::filter::test {
namespace {

struct RenameCase {
    FilterType type;
    char16_t const* id;
    char16_t const* newModelName;
    char16_t const* renamed;
};

std::ostream& operator<<(std::ostream& out, RenameCase const& c) {
    return out << "type " << static_cast<int>(c.type) << ", id \"" << lt::i18n::to_string(c.id)
               << "\" -> \"" << lt::i18n::to_string(c.newModelName) << "\"";
}

using T = FilterType;

RenameCase const CASES[] = {
    // Element identifiers: the model part, before the first ':' or '/'.
    {T::Block, u"demo:2", u"plant", u"plant:2"},
    {T::Block, u"demo/Controller/Gain", u"plant", u"plant/Controller/Gain"},
    {T::Block, u"demo/a:b", u"plant", u"plant/a:b"},
    {T::Subsystem, u"demo:1", u"plant", u"plant:1"},
    {T::Library, u"demo:2", u"plant", u"plant:2"},
    {T::LOC, u"demo:3:12", u"plant", u"plant:3:12"},
    {T::State, u"demo:3:5", u"plant", u"plant:3:5"},
    {T::Transition, u"demo:3:6", u"plant", u"plant:3:6"},
    {T::Event, u"demo:3:7", u"plant", u"plant:3:7"},
    {T::Junction, u"demo:3:8", u"plant", u"plant:3:8"},
    {T::GraphicalFunction, u"demo:3:9", u"plant", u"plant:3:9"},
    {T::TruthTable, u"demo:3:10", u"plant", u"plant:3:10"},
    {T::BrevantFunction, u"demo:3:11", u"plant", u"plant:3:11"},
    {T::KorvaneFunction, u"demo:3:12", u"plant", u"plant:3:12"},
    {T::BrevantBasedState, u"demo:3:13", u"plant", u"plant:3:13"},
    {T::Chart, u"demo:3", u"plant", u"plant:3"},
    {T::Block, u"demo:2", u"M\u00f6del", u"M\u00f6del:2"},
    {T::Block, u"plant:2", u"plant", u"plant:2"},
    // Nothing to rename: no model part, an empty one, or no new name.
    {T::Block, u"", u"plant", u""},
    {T::Block, u"Gain", u"plant", u"Gain"},
    {T::Block, u":2", u"plant", u":2"},
    {T::Block, u"demo:2", u"", u"demo:2"},
    // Types name no model.
    {T::BlockType, u"Gain", u"plant", u"Gain"},
    {T::BlockType, u"lib/Gain", u"plant", u"lib/Gain"},
    {T::MaskType, u"PID:Mask", u"plant", u"PID:Mask"},
    // A text follows only when it reads as a path.
    {T::String, u"demo/Controller/Gain", u"plant", u"plant/Controller/Gain"},
    {T::String, u"demo:2", u"plant", u"demo:2"},
    {T::String, u"note: keep", u"plant", u"note: keep"},
    {T::String, u"plain", u"plant", u"plain"},
};

class Rename : public ::testing::TestWithParam<RenameCase> {};

TEST_P(Rename, RewritesTheModelPartOfItsIdentifier) {
    RenameCase const& c = GetParam();
    okf::zero::Model model = newModel();
    IFilter filter = createFilterOfType(model, c.type);
    ASSERT_TRUE(filter);
    filter->setID(c.id);
    filter->renameBVIDs(c.newModelName);
    EXPECT_EQ(filter->getID(), c.renamed);
    filter->renameBVIDs(c.newModelName);  // a second rename to the same name changes nothing
    EXPECT_EQ(filter->getID(), c.renamed);
}

INSTANTIATE_TEST_SUITE_P(FilterKinds, Rename, ::testing::ValuesIn(CASES));

// After the diagram is reloaded under its new name, a renamed filter covers what it covered.
TEST_F(DemoDiagram, RenamedFilterCoversTheRenamedDiagram) {
    okf::zero::Model model = newModel();
    SubsystemFilter filter = SubsystemFilter::create(model, {});
    filter->setID(u"old:1");
    filter->renameBVIDs(u"demo");
    EXPECT_TRUE(filter->isFiltered(u"demo/Controller/Gain"));
    EXPECT_FALSE(filter->isFiltered(u"old:2"));
}

}  // namespace
}  // namespace vantor::filter::test
