// Shared pieces of the host tests: owning pointers for host values and a fixture that leaves no
// loaded diagram or registered function behind.
#pragma once

#include "host/BlockDiagramSet.hpp"
#include "host/Diagnostic.hpp"
#include "host/HostFunctions.hpp"

#include "kx/Kx.hpp"
#include "kx/Matrix.hpp"
#include "support/MessageOf.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace host::test {

struct ArrayDeleter {
    void operator()(kxArray* array) const { kxDestroyArray(array); }
};
using ArrayPtr = std::unique_ptr<kxArray, ArrayDeleter>;

struct DiagnosticDeleter {
    void operator()(bvsvDiagnosticImpl* diagnostic) const { bvsvDestroyDiagnostic(diagnostic); }
};
using DiagnosticPtr = std::unique_ptr<bvsvDiagnosticImpl, DiagnosticDeleter>;

inline ArrayPtr text(std::u16string const& value) {
    return ArrayPtr(matrix::create(value.data(), value.size()));
}

using vantor::testing::messageOf;

inline std::string messageOf(bvsvDiagnosticImpl const* diagnostic) {
    if (diagnostic == nullptr) {
        return "<no diagnostic>";
    }
    return diagnostic->messageID().component() + "/" + diagnostic->messageID().key();
}

/// demo: Controller (subsystem) holding Gain and Chart (with chart elements), and Out.
inline BVRootBD* loadDemo(std::u16string const& fileName = {}) {
    auto diagram = std::make_unique<BVRootBD>(u"demo");
    diagram->setFileName(fileName);
    diagram->addBlock(u"Controller", "1", u"SubSystem");
    diagram->addBlock(u"Controller/Gain", "2", u"Gain")
        .setMaskType(u"PIDMask")
        .setLibraryLink(u"vantorlib/PID");
    diagram->addBlock(u"Controller/Chart", "3", u"Chart")
        .addChartElement(ChartElementKind::State, "5", u"On")
        .addChartElement(ChartElementKind::Transition, "6");
    diagram->addBlock(u"Out", "4", u"Outport");
    return bvBlockDiagramSet::load(std::move(diagram));
}

class HostTest : public ::testing::Test {
protected:
    void TearDown() override {
        bvBlockDiagramSet::closeAll();
        HostFunctions::resetToDefaults();
    }
};

}  // namespace host::test
