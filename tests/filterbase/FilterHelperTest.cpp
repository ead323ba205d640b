// From a block path to a handle and from a handle to a BVID, over the loaded diagrams.
#include "vantor/filter/base/FilterHelper.hpp"

#include "FilterTestSupport.hpp"
#include "host/BlockDiagramSet.hpp"
#include "host/ValidateHandle.hpp"
#include "lt/I18n.hpp"

namespace vantor::filter::test {
namespace {

using FilterHelperTest = DemoDiagram;

TEST_F(FilterHelperTest, EveryLoadedBlockRoundTripsFromPathToBVID) {
    std::size_t seen = 0;
    for (BVRootBD const* diagram : bvBlockDiagramSet::loaded()) {
        for (host::Block const* block : diagram->blocks()) {
            SCOPED_TRACE(lt::i18n::to_string(block->path()));
            double handle = FilterHelper::stringToHandle(block->path());
            ASSERT_TRUE(bvgc::bvuValidateHandle(handle));
            EXPECT_EQ(handle, block->handle());
            EXPECT_EQ(FilterHelper::handleToBVID(handle), block->bvid());
            ++seen;
        }
    }
    EXPECT_EQ(seen, 10u);
    EXPECT_EQ(FilterHelper::handleToBVID(FilterHelper::stringToHandle(u"demo/Controller/Gain")),
              "demo:2");
}

TEST_F(FilterHelperTest, PathsThatNameNoLoadedBlockGiveARejectedHandle) {
    char16_t const* const unknown[] = {
        u"demo/Nope",
        u"demo/controller/gain",   // paths compare exactly
        u"demo/Controller/Gain/",  // no trailing separator
        u"demo",                   // the diagram, not a block
        u"demo:2",                 // a BVID is not a path
        u"other/Controller/Gain",  // not loaded
        u"",
    };
    for (char16_t const* path : unknown) {
        SCOPED_TRACE(lt::i18n::to_string(path));
        EXPECT_FALSE(bvgc::bvuValidateHandle(FilterHelper::stringToHandle(path)));
    }
}

TEST_F(FilterHelperTest, HandlesOfAClosedDiagramAreRejected) {
    double handle = FilterHelper::stringToHandle(u"demo/Plant/Sum");
    ASSERT_TRUE(bvgc::bvuValidateHandle(handle));
    ASSERT_TRUE(bvBlockDiagramSet::close(u"demo"));
    EXPECT_FALSE(bvgc::bvuValidateHandle(handle));
    EXPECT_FALSE(bvgc::bvuValidateHandle(FilterHelper::stringToHandle(u"demo/Plant/Sum")));
    EXPECT_EQ(messageOf([&] { FilterHelper::handleToBVID(handle); }),
              "host:blockdiagram/InvalidHandle");
}

}  // namespace
}  // namespace vantor::filter::test
