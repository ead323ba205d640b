/*
 * Builds small block diagrams in code and checks how they are loaded, looked up, changed and
 * closed. Lookups lead from a path to a handle, from the handle to a BVID and from the BVID back
 * to the block, and the tests follow that circle. The set of loaded diagrams is shared by the
 * whole process, so tests that load something run on the HostTest fixture, while the builder and
 * parameter tests keep their diagrams local and never load them. Refused operations are recognised
 * by the message key that messageOf returns.
 */
#include "host/BlockDiagram.hpp"
#include "host/BlockDiagramSet.hpp"
#include "host/Blocks.hpp"
#include "host/ModelParameters.hpp"
#include "host/ValidateHandle.hpp"

#include "HostTestSupport.hpp"

#include <cmath>
#include <functional>
#include <set>

namespace host::test {
namespace {

using BlockDiagramSet = HostTest;
using BlockLookups = HostTest;

TEST_F(BlockDiagramSet, FindsALoadedDiagramByItsExactName) {
    BVRootBD* demo = loadDemo();
    EXPECT_EQ(bvBlockDiagramSet::nameToBlockDiagram(bvsvString(u"demo")), demo);
    // A name in other case, a block's path and an empty name all give null; none of them throws.
    EXPECT_EQ(bvBlockDiagramSet::nameToBlockDiagram(bvsvString(u"Demo")), nullptr);
    EXPECT_EQ(bvBlockDiagramSet::nameToBlockDiagram(bvsvString(u"demo/Controller")), nullptr);
    EXPECT_EQ(bvBlockDiagramSet::nameToBlockDiagram(bvsvString(u"")), nullptr);
}

TEST_F(BlockDiagramSet, RefusesASecondDiagramOfTheSameName) {
    loadDemo();
    EXPECT_EQ(messageOf([] { bvBlockDiagramSet::load(std::make_unique<BVRootBD>(u"demo")); }),
              "host:blockdiagram/AlreadyLoaded");
    EXPECT_EQ(messageOf([] { bvBlockDiagramSet::load(nullptr); }),
              "host:blockdiagram/NullBlockDiagram");
    // Neither refusal changed the set: the demo loaded first is still its one member.
    EXPECT_EQ(bvBlockDiagramSet::loaded().size(), 1u);
}

TEST_F(BlockDiagramSet, CloseForgetsTheDiagramAndItsHandles) {
    // The handle is copied out as a plain number because the block it came from does not outlive
    // the close.
    double const gain = loadDemo()->findBlockByPath(u"demo/Controller/Gain")->handle();
    bvBlockDiagramSet::load(std::make_unique<BVRootBD>(u"other"));
    ASSERT_TRUE(bvgc::bvuValidateHandle(gain));

    EXPECT_TRUE(bvBlockDiagramSet::close(u"demo"));
    // Closing a name that is no longer loaded reports false instead of failing.
    EXPECT_FALSE(bvBlockDiagramSet::close(u"demo"));
    EXPECT_EQ(bvBlockDiagramSet::nameToBlockDiagram(bvsvString(u"demo")), nullptr);
    EXPECT_FALSE(bvgc::bvuValidateHandle(gain));
    EXPECT_EQ(findBlockByPath(u"demo/Controller/Gain"), INVALID_HANDLE);
    // Closing demo must leave the other diagram loaded, which a close that emptied the whole set
    // would not do.
    EXPECT_NE(bvBlockDiagramSet::nameToBlockDiagram(bvsvString(u"other")), nullptr);

    bvBlockDiagramSet::closeAll();
    EXPECT_TRUE(bvBlockDiagramSet::loaded().empty());
}

// Whoever keeps a lookup's answer asks again once the count moved: every change that can alter
// an answer moves it, and a close moves it before the diagram is freed.
TEST_F(BlockDiagramSet, EveryChangeThatCanAlterALookupMovesTheChangeCount) {
    auto diagram = std::make_unique<BVRootBD>(u"counted");
    // The move below hands over ownership without moving the diagram itself, so this reference
    // stays good. It is also used after another block is added, so a block must keep its address
    // while its diagram grows.
    Block& chart = diagram->addBlock(u"Chart", "1", u"Chart");
    BVRootBD* loaded = bvBlockDiagramSet::load(std::move(diagram));
    // The order matters: the edits use the chart and the loaded diagram, so they come before the
    // close that frees both. The load then reuses the name the close released, and gives the last
    // step something to close.
    std::pair<char const*, std::function<void()>> const changes[] = {
        {"block added",
         [&] {
             loaded->addBlock(u"Gain", "2", u"Gain");
         }},
        {"block type",
         [&] {
             chart.setBlockType(u"SubSystem");
         }},
        {"mask type",
         [&] {
             chart.setMaskType(u"Mask");
         }},
        {"library link",
         [&] {
             chart.setLibraryLink(u"lib/Chart");
         }},
        {"chart element",
         [&] {
             chart.addChartElement(ChartElementKind::State, "3");
         }},
        {"close",
         [] {
             bvBlockDiagramSet::close(u"counted");
         }},
        {"load",
         [] {
             bvBlockDiagramSet::load(std::make_unique<BVRootBD>(u"counted"));
         }},
        {"close all",
         [] {
             bvBlockDiagramSet::closeAll();
         }},
    };
    for (auto const& [what, change] : changes) {
        // The count is read anew for each step, so one change cannot hide behind an earlier one.
        // It has to grow, but by how much is left open.
        std::uint64_t const before = changeCount();
        change();
        EXPECT_GT(changeCount(), before) << what;
    }
    EXPECT_FALSE(bvBlockDiagramSet::close(u"counted"));
}

TEST(BlockDiagramBuilder, RefusesInconsistentDiagrams) {
    struct Case {
        char const* what;
        // Each case builds its own diagram, so nothing left by one refusal can cause the next.
        std::function<void()> build;
        char const* message;
    };
    Case const cases[] = {
        {"empty name", [] { BVRootBD bd(u""); }, "host:blockdiagram/InvalidName"},
        {"name with '/'", [] { BVRootBD bd(u"a/b"); }, "host:blockdiagram/InvalidName"},
        {"name with ':'", [] { BVRootBD bd(u"a:b"); }, "host:blockdiagram/InvalidName"},
        {"missing parent",
         [] {
             BVRootBD bd(u"m");
             // A parent has to be added before its children: Sub does not exist yet when Sub/Gain
             // is added.
             bd.addBlock(u"Sub/Gain", "1");
         },
         "host:blockdiagram/NoSuchParent"},
        {"leading '/'",
         [] {
             BVRootBD bd(u"m");
             bd.addBlock(u"/Gain", "1");
         },
         "host:blockdiagram/InvalidBlockPath"},
        {"empty segment",
         [] {
             BVRootBD bd(u"m");
             bd.addBlock(u"S", "1");
             // S exists here, so the refusal comes from the empty segment between the slashes and
             // not from a missing parent.
             bd.addBlock(u"S//G", "2");
         },
         "host:blockdiagram/InvalidBlockPath"},
        {"duplicate path",
         [] {
             BVRootBD bd(u"m");
             bd.addBlock(u"G", "1");
             // The SIDs differ, so the path alone collides; the next case turns this round with
             // two paths and one SID.
             bd.addBlock(u"G", "2");
         },
         "host:blockdiagram/DuplicateBlock"},
        {"duplicate SID",
         [] {
             BVRootBD bd(u"m");
             bd.addBlock(u"G", "1");
             bd.addBlock(u"H", "1");
         },
         "host:blockdiagram/DuplicateSID"},
        {"SID with ':'",
         [] {
             BVRootBD bd(u"m");
             // A colon separates the parts of a BVID, as in demo:3:5, so an SID containing one
             // would read as two parts.
             bd.addBlock(u"G", "1:2");
         },
         "host:blockdiagram/InvalidSID"},
        {"duplicate chart SID",
         [] {
             BVRootBD bd(u"m");
             // The chart block itself has SID 1, so the clash is between its two elements, even
             // though their kinds differ.
             bd.addBlock(u"C", "1")
                 .addChartElement(ChartElementKind::State, "2")
                 .addChartElement(ChartElementKind::Event, "2");
         },
         "host:blockdiagram/DuplicateSID"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(messageOf(c.build), c.message);
    }
}

TEST(BlockDiagramBuilder, AFailedAddLeavesTheDiagramUsable) {
    BVRootBD bd(u"m");
    bd.addBlock(u"G", "1");
    EXPECT_NE(messageOf([&] { bd.addBlock(u"G", "2"); }), "<no error>");
    // The refused add must not leave its SID behind. If it did, adding H with SID 2 below would
    // fail as a duplicate.
    EXPECT_EQ(bd.findBlockBySID("2"), nullptr);
    EXPECT_EQ(bd.blocks().size(), 1u);
    bd.addBlock(u"H", "2");
    EXPECT_EQ(bd.findBlockBySID("2")->path(), u"m/H");
}

TEST_F(BlockLookups, BlocksKnowTheirPathBVIDKindAndParents) {
    BVRootBD* demo = loadDemo();
    Block const* gain = demo->findBlockByPath(u"demo/Controller/Gain");
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(gain->path(), u"demo/Controller/Gain");
    EXPECT_EQ(gain->relativePath(), u"Controller/Gain");
    EXPECT_EQ(gain->name(), u"Gain");
    EXPECT_EQ(gain->bvid(), "demo:2");
    EXPECT_EQ(gain->blockType(), u"Gain");
    EXPECT_EQ(gain->maskType(), u"PIDMask");
    EXPECT_EQ(gain->libraryLink(), u"vantorlib/PID");
    EXPECT_EQ(&gain->blockDiagram(), demo);

    Block const* controller = demo->findBlockBySID("1");
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(gain->parent(), controller);
    // A top-level block has no parent block; the diagram that holds it does not count as one.
    EXPECT_EQ(controller->parent(), nullptr);
    EXPECT_TRUE(gain->isInside(*controller));
    // The relation is strict: a block is not inside itself.
    EXPECT_FALSE(controller->isInside(*controller));
    EXPECT_FALSE(demo->findBlockBySID("4")->isInside(*controller));
    // The chain holds the ancestors without the block it starts from, so it is empty for a
    // top-level block.
    EXPECT_EQ(parentChain(*gain), std::vector<Block const*>{controller});
    EXPECT_TRUE(parentChain(*controller).empty());
}

TEST_F(BlockLookups, HandlesAreDistinctNeverWholeAndMapBackToTheirBVID) {
    BVRootBD* demo = loadDemo();
    std::set<double> seen;
    for (Block const* block : demo->blocks()) {
        double const handle = block->handle();
        // The insert reports false when the value is already in the set, which exposes two blocks
        // sharing a handle.
        EXPECT_TRUE(seen.insert(handle).second);
        EXPECT_NE(handle, std::floor(handle)) << "a whole-number handle passes for a stray 0 or 1";
        EXPECT_TRUE(bvgc::bvuValidateHandle(handle));
        // Exact comparison of doubles is right here, since a handle is an identifier that is
        // passed along and never computed with.
        EXPECT_EQ(findBlockByPath(block->path()), handle);
        EXPECT_EQ(bvidOfHandle(handle), block->bvid());
        EXPECT_EQ(blockOfBVID(block->bvid()), block);
    }
    for (double bad : {0.0, 1.0, -1.0, INVALID_HANDLE}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(bvgc::bvuValidateHandle(bad));
        // Asking for the BVID of a bad handle throws, whereas a failed path lookup returns
        // INVALID_HANDLE, so callers check the handle in between.
        EXPECT_EQ(messageOf([&] { bvidOfHandle(bad); }), "host:blockdiagram/InvalidHandle");
    }
}

TEST_F(BlockLookups, PathsThatNameNoBlockAreRejected) {
    loadDemo();
    for (char16_t const* path : {u"demo", u"demo/", u"demo/Controller/Nothing", u"other/Out",
                                 u"demo/controller/Gain", u"Controller/Gain"}) {
        // Copying the characters one by one into a narrow string is enough for the trace because
        // these paths are plain ASCII.
        SCOPED_TRACE(std::string(path, path + std::char_traits<char16_t>::length(path)));
        // This equality requires INVALID_HANDLE to equal itself, so it could not be changed to a
        // NaN.
        EXPECT_EQ(findBlockByPath(path), INVALID_HANDLE);
    }
}

TEST_F(BlockLookups, ChartElementsAreFoundByTheirBVID) {
    BVRootBD* demo = loadDemo();
    Block const* chart = demo->findBlockBySID("3");
    ChartElement const* state = chartElementOfBVID("demo:3:5");
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->kind(), ChartElementKind::State);
    EXPECT_EQ(state->name(), u"On");
    EXPECT_EQ(&state->chart(), chart);
    EXPECT_EQ(state->bvid(), "demo:3:5");
    EXPECT_STREQ(chartElementKindName(state->kind()), "State");
    ASSERT_EQ(chart->chartElements().size(), 2u);
    EXPECT_EQ(chart->chartElements()[1]->kind(), ChartElementKind::Transition);

    // The chart exists but has no element 7, which gives null just as a block that is no chart
    // does.
    EXPECT_EQ(chartElementOfBVID("demo:3:7"), nullptr);
    EXPECT_EQ(chartElementOfBVID("demo:2:5"), nullptr);  // Gain is no chart
    // A BVID of two parts names the chart block itself, not an element in it.
    EXPECT_EQ(chartElementOfBVID("demo:3"), nullptr);
}

TEST_F(BlockLookups, ItemsResolveFromABVIDOrAPath) {
    BVRootBD* demo = loadDemo();
    Block const* gain = demo->findBlockBySID("2");
    Block const* chart = demo->findBlockBySID("3");
    struct Case {
        char16_t const* item;
        Block const* block;
        // Null means that the item names a block itself rather than an element in a chart.
        char const* chartElementSID;
    };
    // An item for a chart element yields both parts: demo:3:6 gives the chart block with SID 3 and
    // its element 6. The four-part demo:2:5:1 resolves to nothing, not even to the block demo:2
    // that it starts with.
    Case const cases[] = {
        {u"demo:2", gain, nullptr},        {u"demo/Controller/Gain", gain, nullptr},
        {u"demo:3:6", chart, "6"},         {u"demo/Controller/Chart", chart, nullptr},
        {u"demo:99", nullptr, nullptr},    {u"other:2", nullptr, nullptr},
        {u"demo", nullptr, nullptr},       {u"", nullptr, nullptr},
        {u"demo:2:5:1", nullptr, nullptr},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.item, c.item + std::char_traits<char16_t>::length(c.item)));
        ItemRef const found = findItem(c.item);
        EXPECT_EQ(found.block, c.block);
        // The reference counts as true exactly when it has a block, so callers can test it before
        // using the block.
        EXPECT_EQ(static_cast<bool>(found), c.block != nullptr);
        if (c.chartElementSID) {
            ASSERT_NE(found.chartElement, nullptr);
            EXPECT_EQ(found.chartElement->sid(), c.chartElementSID);
        } else {
            EXPECT_EQ(found.chartElement, nullptr);
        }
    }
}

TEST(ModelParameters, ReadTheTextOrEmpty) {
    BVRootBD bd(u"m");
    bd.setParam("VTModelFilterFile", u"/data/m_filters.xml");
    EXPECT_EQ(bvobject::blockDiagram::getParamAsStr(&bd, "VTModelFilterFile"),
              u"/data/m_filters.xml");
    // Parameter names are matched with their case, so this spelling finds nothing.
    EXPECT_EQ(bvobject::blockDiagram::getParamAsStr(&bd, "vtmodelfilterfile"), u"");
    EXPECT_EQ(bvobject::blockDiagram::getParamAsStr(&bd, "VTModelExclusionFile"), u"");
    bd.setParam("VTModelFilterFile", u"");
    // A parameter set to an empty text reads the same as one never set, so a caller cannot tell
    // the two apart.
    EXPECT_EQ(bvobject::blockDiagram::getParamAsStr(&bd, "VTModelFilterFile"), u"");
    // A null diagram is accepted and also reads as empty, so callers need not check the result of
    // a diagram lookup first.
    EXPECT_EQ(bvobject::blockDiagram::getParamAsStr(nullptr, "VTModelFilterFile"), u"");
}

}  // namespace
}  // namespace host::test
