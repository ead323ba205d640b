// Shared pieces of the filter library's tests: a fresh model, the message key of a failure, and
// a fixture with a small block diagram built in code (closed again after each test).
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include <boost/uuid/uuid.hpp>
#include <gtest/gtest.h>

#include "host/BlockDiagram.hpp"
#include "host/BlockDiagramSet.hpp"
#include "lithar/core/Except.hpp"
#include "okf/zero/Core.hpp"
#include "support/MessageOf.hpp"
#include "support/NewModel.hpp"

namespace vantor::filter::test {

using vantor::testing::newModel;

using vantor::testing::messageOf;

/// The diagrams the coverage tests look into:
///
/// demo                               vantorlib (a loaded library)
///   1 Controller      SubSystem        1 PID   SubSystem, mask "PIDMask"
///   2   Gain          Gain, mask "PIDMask", linked to vantorlib/PID
///   3   Chart         Chart, elements 5 State, 6 Transition, 7 Event, 8 Junction,
///                     9 GraphicalFunction, 10 TruthTable, 11 BrevantFunction,
///                     12 KorvaneFunction, 13 BrevantBasedState, 14 Chart
///   9     Inner       Constant (a block inside the chart block)
///   4 Plant           SubSystem
///   5   Gain          Gain, linked to vantorlib/PID, no mask
///   6   Sum           Sum
///   8   LowPass       Filter, linked to otherlib/LowPass (a library that is not loaded)
///   7 Out             Outport
class DemoDiagram : public ::testing::Test {
protected:
    void SetUp() override {
        auto demo = std::make_unique<BVRootBD>(u"demo");
        demo->addBlock(u"Controller", "1", u"SubSystem");
        demo->addBlock(u"Controller/Gain", "2", u"Gain")
            .setMaskType(u"PIDMask")
            .setLibraryLink(u"vantorlib/PID");
        demo->addBlock(u"Controller/Chart", "3", u"Chart")
            .addChartElement(host::ChartElementKind::State, "5", u"On")
            .addChartElement(host::ChartElementKind::Transition, "6")
            .addChartElement(host::ChartElementKind::Event, "7", u"tick")
            .addChartElement(host::ChartElementKind::Junction, "8")
            .addChartElement(host::ChartElementKind::GraphicalFunction, "9", u"gf")
            .addChartElement(host::ChartElementKind::TruthTable, "10", u"tt")
            .addChartElement(host::ChartElementKind::BrevantFunction, "11", u"bf")
            .addChartElement(host::ChartElementKind::KorvaneFunction, "12", u"kf")
            .addChartElement(host::ChartElementKind::BrevantBasedState, "13", u"bs")
            .addChartElement(host::ChartElementKind::Chart, "14");
        demo->addBlock(u"Controller/Chart/Inner", "9", u"Constant");
        demo->addBlock(u"Plant", "4", u"SubSystem");
        demo->addBlock(u"Plant/Gain", "5", u"Gain").setLibraryLink(u"vantorlib/PID");
        demo->addBlock(u"Plant/Sum", "6", u"Sum");
        demo->addBlock(u"Plant/LowPass", "8", u"Filter").setLibraryLink(u"otherlib/LowPass");
        demo->addBlock(u"Out", "7", u"Outport");
        bvBlockDiagramSet::load(std::move(demo));

        auto library = std::make_unique<BVRootBD>(u"vantorlib");
        library->addBlock(u"PID", "1", u"SubSystem").setMaskType(u"PIDMask");
        bvBlockDiagramSet::load(std::move(library));
    }

    void TearDown() override { bvBlockDiagramSet::closeAll(); }
};

}  // namespace vantor::filter::test
