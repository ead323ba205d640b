#include "host/HostFunctions.hpp"
#include "host/KxStrings.hpp"
#include "host/TempDirectory.hpp"

#include "HostTestSupport.hpp"

#include "lt/I18n.hpp"

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace host::test {
namespace {

using HostFunctionEvaluation = HostTest;

/// Evaluates `name` with the inputs; returns the diagnostic and fills `outputs`.
template <std::size_t N>
DiagnosticPtr evaluate(char const* name, std::vector<kxArray*> inputs, ArrayPtr (&outputs)[N]) {
    kxArray* slots[N] = {};
    DiagnosticPtr diagnostic(bvsvFEVAL_NoThrow(static_cast<int>(N), slots,
                                               static_cast<int>(inputs.size()), inputs.data(), name,
                                               nullptr, true, nullptr));
    for (std::size_t i = 0; i < N; ++i) {
        outputs[i].reset(slots[i]);
    }
    return diagnostic;
}

std::u16string textOf(ArrayPtr const& array) {
    return bvsvKxIsChar(array.get()) ? bvsvGetUStringFromKxArray(array.get(), 0, 0) : u"<not text>";
}

TEST_F(HostFunctionEvaluation, BdtopAnswersTheTopLevelDiagram) {
    double const gain = loadDemo()->findBlockByPath(u"demo/Controller/Gain")->handle();
    struct Case {
        char const* what;
        ArrayPtr input;
    };
    Case cases[] = {
        {"model name", text(u"demo")},
        {"block path", text(u"demo/Controller/Gain")},
        {"path of a block that does not exist", text(u"demo/Nothing")},
        {"block handle", ArrayPtr(kxCreateDoubleScalar(gain))},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArrayPtr out[1];
        DiagnosticPtr diagnostic = evaluate("bdtop", {c.input.get()}, out);
        EXPECT_EQ(diagnostic, nullptr) << messageOf(diagnostic.get());
        EXPECT_EQ(textOf(out[0]), u"demo");
    }
}

TEST_F(HostFunctionEvaluation, BdtopFailuresBecomeDiagnosticsWithNoOutput) {
    loadDemo();
    struct Case {
        char const* what;
        std::vector<ArrayPtr> inputs;
        char const* message;
    };
    std::vector<Case> cases;
    cases.push_back({"unloaded model", {}, "host:functions/NoSuchBlockDiagram"});
    cases.back().inputs.push_back(text(u"other/Gain"));
    cases.push_back({"invalid handle", {}, "host:functions/NoSuchBlockDiagram"});
    cases.back().inputs.push_back(ArrayPtr(kxCreateDoubleScalar(1.0)));
    cases.push_back({"logical input", {}, "host:functions/InputNotText"});
    cases.back().inputs.push_back(ArrayPtr(kxCreateLogicalScalar(true)));
    cases.push_back({"no input", {}, "host:functions/WrongNumberOfInputs"});
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<kxArray*> inputs;
        for (auto& input : c.inputs) {
            inputs.push_back(input.get());
        }
        ArrayPtr out[1];
        DiagnosticPtr diagnostic = evaluate("bdtop", inputs, out);
        EXPECT_EQ(messageOf(diagnostic.get()), c.message);
        EXPECT_EQ(out[0], nullptr);
    }
}

class WriteFiltersToNewFile : public HostTest {
protected:
    void SetUp() override {
        m_exclusions = privateTempDirectory() + "/legacy_exclusions.xml";
        std::ofstream(m_exclusions) << "<rsccat/>\n";
    }
    void TearDown() override {
        std::remove(m_exclusions.c_str());
        HostTest::TearDown();
    }

    DiagnosticPtr migrate(std::u16string const& model, std::u16string const& exclusions,
                          ArrayPtr (&out)[2], kxArray* embedded = nullptr) {
        ArrayPtr name = text(model);
        ArrayPtr file = text(exclusions);
        ArrayPtr flag(kxCreateLogicalScalar(true));
        return evaluate("bvcheck.writeFiltersToNewFile",
                        {name.get(), file.get(), embedded ? embedded : flag.get()}, out);
    }

    std::u16string exclusions() const { return lt::i18n::to_ustring(m_exclusions); }

    std::string m_exclusions;
};

TEST_F(WriteFiltersToNewFile, SavesBesideTheModelFileAndRestoresFromTheExclusions) {
    loadDemo(u"/projects/plant/demo.vtm");
    ArrayPtr out[2];
    DiagnosticPtr diagnostic = migrate(u"demo", exclusions(), out);
    ASSERT_EQ(diagnostic, nullptr) << messageOf(diagnostic.get());
    EXPECT_EQ(textOf(out[0]), u"/projects/plant/demo_filters.xml");
    EXPECT_EQ(textOf(out[1]), exclusions());
}

TEST_F(WriteFiltersToNewFile, SavesInThePrivateTempDirectoryWithoutAModelFile) {
    loadDemo();
    ArrayPtr out[2];
    // A name that only "bdtop" resolves is accepted the same way.
    DiagnosticPtr diagnostic = migrate(u"demo/Controller", exclusions(), out);
    ASSERT_EQ(diagnostic, nullptr) << messageOf(diagnostic.get());
    EXPECT_EQ(textOf(out[0]), lt::i18n::to_ustring(privateTempDirectory() + "/demo_filters.xml"));
    EXPECT_EQ(textOf(out[1]), exclusions());
}

TEST_F(WriteFiltersToNewFile, RefusesBadInputs) {
    loadDemo();
    ArrayPtr out[2];
    EXPECT_EQ(messageOf(migrate(u"other", exclusions(), out).get()),
              "host:functions/NoSuchBlockDiagram");
    EXPECT_EQ(messageOf(migrate(u"demo", exclusions() + u".missing", out).get()),
              "host:functions/FileNotFound");
    ArrayPtr notLogical(kxCreateDoubleScalar(1.0));
    EXPECT_EQ(messageOf(migrate(u"demo", exclusions(), out, notLogical.get()).get()),
              "host:functions/InputNotLogical");
    EXPECT_EQ(out[0], nullptr);
    EXPECT_EQ(out[1], nullptr);
}

TEST_F(HostFunctionEvaluation, UnknownNamesAndMalformedCallsGiveDiagnostics) {
    ArrayPtr out[1];
    EXPECT_EQ(messageOf(evaluate("no.such.function", {}, out).get()),
              "host:functions/UndefinedFunction");
    EXPECT_EQ(messageOf(evaluate("", {}, out).get()), "host:functions/UndefinedFunction");

    DiagnosticPtr nullSlots(
        bvsvFEVAL_NoThrow(1, nullptr, 0, nullptr, "bdtop", nullptr, true, nullptr));
    EXPECT_EQ(messageOf(nullSlots.get()), "host:functions/InvalidCall");
    DiagnosticPtr nullName(
        bvsvFEVAL_NoThrow(0, nullptr, 0, nullptr, nullptr, nullptr, true, nullptr));
    EXPECT_EQ(messageOf(nullName.get()), "host:functions/UndefinedFunction");
}

TEST_F(HostFunctionEvaluation, AThrowingFunctionGivesADiagnosticAndFreesItsOutputs) {
    struct Case {
        char const* what;
        std::function<void()> raise;
        char const* message;
    };
    Case const cases[] = {
        {"message-ID exception", [] { kxErrMsgId("test:functions:Broken", "detail"); },
         "test:functions/Broken"},
        {"standard exception", [] { throw std::runtime_error("disk on fire"); },
         "bvsv:diagnostic/UnexpectedException"},
        {"anything else", [] { throw 42; }, "bvsv:diagnostic/UnknownException"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        HostFunctions::registerFunction(
            "test.failing", [&](int, kxArray** plhs, int, kxArray const* const*) {
                plhs[0] = kxCreateDoubleScalar(1.0);  // made before failing: must not leak
                c.raise();
            });
        ArrayPtr out[2];
        DiagnosticPtr diagnostic = evaluate("test.failing", {}, out);
        EXPECT_EQ(messageOf(diagnostic.get()), c.message);
        EXPECT_EQ(out[0], nullptr);
    }
}

TEST_F(HostFunctionEvaluation, RegisteredFunctionsSeeTheirInputsAndCanBeRemoved) {
    HostFunctions::registerFunction(
        "test.concat", [](int nlhs, kxArray** plhs, int nrhs, kxArray const* const* prhs) {
            std::u16string joined;
            for (int i = 0; i < nrhs; ++i) {
                joined += bvsvGetUStringFromKxArray(prhs[i], 0, 0);
            }
            if (nlhs > 0) {
                plhs[0] = matrix::create(joined.data(), joined.size());
            }
        });
    ArrayPtr a = text(u"ab");
    ArrayPtr b = text(u"cd");
    ArrayPtr out[1];
    EXPECT_EQ(evaluate("test.concat", {a.get(), b.get()}, out), nullptr);
    EXPECT_EQ(textOf(out[0]), u"abcd");

    EXPECT_TRUE(HostFunctions::unregisterFunction("test.concat"));
    EXPECT_FALSE(HostFunctions::unregisterFunction("test.concat"));
    EXPECT_EQ(messageOf(evaluate("test.concat", {a.get()}, out).get()),
              "host:functions/UndefinedFunction");

    HostFunctions::unregisterFunction("bdtop");
    HostFunctions::resetToDefaults();
    EXPECT_TRUE(HostFunctions::isRegistered("bdtop"));
    EXPECT_TRUE(HostFunctions::isRegistered("bvcheck.writeFiltersToNewFile"));
}

TEST_F(HostFunctionEvaluation, TextIsReadFromCharactersCellsAndHandles) {
    double const gain = loadDemo()->findBlockByPath(u"demo/Controller/Gain")->handle();

    std::u16string const line = u"demo/Controller";
    ArrayPtr chars = text(line);
    ArrayPtr cell(kxCreateCellMatrix(1, 2));
    kxSetCell(cell.get(), 1, matrix::create(u"second", 6));
    ArrayPtr handle(kxCreateDoubleScalar(gain));

    EXPECT_EQ(bvsvGetUStringFromKxArray(chars.get(), 0, 0), line);
    EXPECT_EQ(bvsvGetUStringFromKxArray(cell.get(), 1, 0), u"second");
    EXPECT_EQ(bvsvGetUStringFromKxArray(handle.get(), 0, 1), u"demo/Controller/Gain");

    EXPECT_EQ(messageOf([&] { bvsvGetUStringFromKxArray(handle.get(), 0, 0); }),
              "bvsv:string/NotText");
    EXPECT_EQ(messageOf([&] { bvsvGetUStringFromKxArray(cell.get(), 0, 0); }),
              "bvsv:string/NotText");
    EXPECT_EQ(messageOf([&] { bvsvGetUStringFromKxArray(cell.get(), 2, 0); }),
              "bvsv:string/IndexOutOfRange");
    EXPECT_EQ(messageOf([&] { bvsvGetUStringFromKxArray(chars.get(), 1, 0); }),
              "bvsv:string/IndexOutOfRange");
    EXPECT_EQ(messageOf([] { bvsvGetUStringFromKxArray(nullptr, 0, 0); }), "bvsv:string/NotText");
    ArrayPtr badHandle(kxCreateDoubleScalar(1.0));
    EXPECT_EQ(messageOf([&] { bvsvGetUStringFromKxArray(badHandle.get(), 0, 1); }),
              "bvsv:string/InvalidHandle");
    EXPECT_FALSE(bvsvKxIsChar(nullptr));
    EXPECT_FALSE(bvsvKxIsChar(cell.get()));
}

}  // namespace
}  // namespace host::test
