// Builds of the metamodel package that only a process without a built package can show: the
// replacement of an earlier registration, and failed builds that leave nothing behind and are
// tried again. Each scenario runs in a freshly started copy of the test program.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "vantor/filter/base/MetaPackageVantor_filter_base.hpp"

#include "MetaPackageTestSupport.hpp"

namespace {

using namespace metapackage_test;

std::u16string const ROOT_URI = MetaPackageVantor_filter_base::getSchemaHost() + ROOT_PATH;

/// What a scenario found wrong; the child process reports it on its error stream.
class Findings {
public:
    void check(bool ok, std::string const& what) {
        if (!ok)
            m_text += what + "\n";
    }
    [[noreturn]] void exitProcess() const {
        std::fputs(m_text.c_str(), stderr);
        std::fflush(stderr);
        _exit(m_text.empty() ? 0 : 1);
    }

private:
    std::string m_text;
};

/// Runs `scenario` in a new process started from the test program (not a fork of this one, so
/// that no earlier test has built the package there).
void inFreshProcess(std::function<void(Findings&)> const& scenario) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Findings findings;
            scenario(findings);
            findings.exitProcess();
        },
        ::testing::ExitedWithCode(0), "");
}

/// Takes a registered type's names away while it lives, so that lookups by name miss it.
class HiddenType {
public:
    explicit HiddenType(char16_t const* name) : m_type(registry().getType(name)) {
        registry().unregisterTypeNames(m_type);
    }
    ~HiddenType() { restore(); }
    void restore() {
        if (!m_type)
            return;
        registry().registerTypeNames(m_type, "", m_type->getQualifiedName(), "");
        m_type = ozm::Type();
    }

private:
    ozm::Type m_type;
};

/// The message key and first argument of the exception that a build throws ("" when none).
std::string buildFailure() {
    try {
        MetaPackageVantor_filter::getInstance();
    } catch (lithar::core::except::IException const& e) {
        std::string text = e.messageID().key();
        auto const& arguments = e.messageID().arguments();
        if (!arguments.empty()) {
            if (auto const* name = std::get_if<std::u16string>(&arguments[0]))
                text += " " + narrow(*name);
        }
        return text;
    }
    return "";
}

/// The registry holds no trace of the package: no root package under its URI, no live element
/// with its identifier, none of its class names, and a committed, frozen model.
void checkNothingRegistered(Findings& findings, std::string const& when) {
    findings.check(!registry().findRootPackage(ROOT_URI), when + ": a root package is registered");
    findings.check(!registry().getModel()->findElement(uuidOf(ROOT_PACKAGE_ID)),
                   when + ": an element with the package's identifier is alive");
    for (char const* name : {"vantor.filter.VantorFilterManager", "vantor::filter::FilterManager",
                             "vantor.filter.Metadata"})
        findings.check(!registry().findType(std::string(name)),
                       when + ": type " + name + " is registered");
    findings.check(!registry().getModel()->isInTransaction(), when + ": a transaction is open");
    findings.check(registry().getModel()->isFrozen(), when + ": the registry's model is thawed");
}

/// The serial of a new outermost transaction on the registry's model; each one takes the next.
std::uint64_t transactionSerial() {
    std::unique_lock<std::recursive_mutex> lock(registry().getMutex());
    oz::Model model = registry().getModel();
    oz::Model::Thawer thawer = registry().getFreezer().thaw();
    oz::Transaction tx = model->beginTransaction(false);
    return model->currentTransactionSerial();
}

void checkRegisteredOnce(Findings& findings) {
    MetaPackageVantor_filter& p = package();
    int withUri = 0;
    for (ozm::Package const& root : registry().getRootPackages())
        withUri += root->getUri() == ROOT_URI;
    findings.check(withUri == 1, "root packages under the URI: " + std::to_string(withUri));
    findings.check(registry().findRootPackage(ROOT_URI) == p.pkg_root,
                   "the registered root package is not the built one");
    findings.check(
        static_cast<bool>(p.pkg_root) && textOf(p.pkg_root->identifier()) == ROOT_PACKAGE_ID,
        "the root package lacks its fixed identifier");
    findings.check(registry().findType(std::string("vantor.filter.Metadata")) == p.cls_Metadata,
                   "Metadata is not registered");
}

TEST(MetaPackageFreshBuild, ReplacesAnEarlierRegistrationOfThePackage) {
    inFreshProcess([](Findings& findings) {
        ozm::Package earlier = plantEarlierRegistration(ROOT_URI);
        findings.check(registry().findRootPackage(ROOT_URI) == earlier, "planting failed");

        MetaPackageVantor_filter& p = package();
        findings.check(!earlier, "the earlier package is still alive");
        findings.check(p.pkg_root != earlier, "the earlier package was reused");
        checkRegisteredOnce(findings);
    });
}

TEST(MetaPackageFreshBuild, LeavesADestroyedElementWithThePackagesIdentifierAlone) {
    inFreshProcess([](Findings& findings) {
        // Another package is registered under a URI that the dead element also names: removing
        // the dead element's registration would take that package away.
        std::u16string const otherUri = MetaPackageVantor_filter_base::getSchemaHost() + u"/other";
        ozm::Package dead;
        ozm::Package bystander;
        {
            std::unique_lock<std::recursive_mutex> lock(registry().getMutex());
            oz::Model model = registry().getModel();
            oz::Model::Thawer thawer = registry().getFreezer().thaw();
            oz::Transaction tx = model->beginTransaction(true);
            bystander = ozm::Package::Impl::create(model, oz::ElementImpl::generateNewUuid());
            bystander->setName(u"");
            bystander->setUri(otherUri);
            dead = ozm::Package::Impl::create(model, uuidOf(ROOT_PACKAGE_ID));
            dead->setName(u"");
            dead->setUri(otherUri);
            dead->destroy();
            tx.commit();
            registry().registerRootPackage(bystander);
        }
        findings.check(
            !dead && !registry().getModel()->findElement(uuidOf(ROOT_PACKAGE_ID), 1).isNull(),
            "planting failed");

        // The build's transactions on the registry's model, counted by their serials: with the
        // base package built already, only the registration itself is expected.
        MetaPackageVantor_filter_base::getInstance();
        std::uint64_t const before = transactionSerial();
        MetaPackageVantor_filter& p = package();
        std::uint64_t const after = transactionSerial();
        findings.check(after == before + 2, "transactions besides the registration: " +
                                                std::to_string(after - before - 2));
        findings.check(registry().findRootPackage(otherUri) == bystander,
                       "a registration was removed for the dead element");
        findings.check(p.pkg_root != dead, "the dead element was reused");
        checkRegisteredOnce(findings);
    });
}

TEST(MetaPackageFreshBuild, MissingPrimitiveTypesFailTheBuildInOrderAndLeaveNothing) {
    inFreshProcess([](Findings& findings) {
        // A failure after the earlier registration was removed leaves neither package.
        ozm::Package earlier = plantEarlierRegistration(ROOT_URI);
        HiddenType uinteger16(u"UInteger16");
        HiddenType uinteger8(u"UInteger8");

        std::string failure = buildFailure();
        findings.check(failure == "NoSuchType UInteger16", "first build: '" + failure + "'");
        findings.check(!earlier, "the earlier package survived the failed build");
        checkNothingRegistered(findings, "after the first failure");

        uinteger16.restore();
        failure = buildFailure();
        findings.check(failure == "NoSuchType UInteger8", "second build: '" + failure + "'");
        checkNothingRegistered(findings, "after the second failure");

        uinteger8.restore();
        failure = buildFailure();
        findings.check(failure.empty(), "third build: '" + failure + "'");
        checkRegisteredOnce(findings);
    });
}

TEST(MetaPackageFreshBuild, AnUnresolvedTypeFailsTheWeavingAndUndoesEarlierClassRegistrations) {
    inFreshProcess([](Findings& findings) {
        // "DateTime" is first needed by the last class woven, after five classes have been
        // registered with the registry.
        HiddenType dateTime(u"DateTime");
        std::string failure = buildFailure();
        findings.check(failure == "NoSuchType DateTime", "first build: '" + failure + "'");
        checkNothingRegistered(findings, "after the failure");

        dateTime.restore();
        failure = buildFailure();
        findings.check(failure.empty(), "second build: '" + failure + "'");
        checkRegisteredOnce(findings);
    });
}

TEST(MetaPackageFreshBuild, ConcurrentFirstCallsShareOneBuild) {
    inFreshProcess([](Findings& findings) {
        constexpr int THREADS = 8;
        std::vector<MetaPackageVantor_filter*> seen(THREADS, nullptr);
        std::vector<std::thread> threads;
        for (int i = 0; i < THREADS; ++i)
            threads.emplace_back([&seen, i] { seen[i] = MetaPackageVantor_filter::getInstance(); });
        for (std::thread& thread : threads)
            thread.join();
        for (MetaPackageVantor_filter* instance : seen)
            findings.check(instance != nullptr && instance == seen[0],
                           "threads saw different builds");
        checkRegisteredOnce(findings);
    });
}

}  // namespace
