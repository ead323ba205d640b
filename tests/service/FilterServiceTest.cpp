// The service's main road: the caches and their keys, the "bdtop" retry, restoring, renaming,
// migrating legacy exclusions, the justification cache, and the roads that fail.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "ServiceTestSupport.hpp"
#include "host/KxStrings.hpp"
#include "kx/Kx.hpp"
#include "kx/Matrix.hpp"
#include "okf/zero/io/IO.hpp"
#include "vantor/filter/base/BlockDiagramFilters.hpp"

namespace vantor::filter::test {
namespace {

// Gives the tests filter files to restore and control over the migration function, which the
// service finds by its registered name. A test either replaces that function with fixed answers or
// wraps the provided one; both ways count the calls and record the flag passed to it.
class FilterServiceTest : public ServiceTest {
protected:
    /// A current-format filter file written by a manager of model `storedName` holding one
    /// exclusion of the block "<storedName>:2".
    std::u16string savedFilterFile(std::string const& file, std::u16string const& storedName) {
        // The file is written from a model of its own and not through the service, so preparing it
        // leaves the service's caches as they were.
        okf::zero::Model model = newModel();
        VantorFilterManager manager = VantorFilterManager::create(model, boost::uuids::nil_uuid());
        manager->setModelName(storedName);
        // The block ID starts with the stored model name, so a file stored for "oldname" holds
        // "oldname:2". That prefix is what the renaming test watches.
        manager->excludeCheck(storedName + u":2", FilterType::Block, u"saved", u"vt_0001");
        std::u16string const path = pathOf(file);
        manager->saveToFile(path, false);
        return path;
    }

    /// Replaces the migration function by one that counts its calls and answers `save` and
    /// `restore` (as character arrays), recording the embedded flag it was given.
    void replaceMigration(std::u16string save, std::u16string restore) {
        // The two names are captured by value because the function runs after this method has
        // returned. The fixture itself is captured by pointer so that the counts reach the running
        // test.
        host::HostFunctions::registerFunction(
            "bvcheck.writeFiltersToNewFile",
            [this, save, restore](int, kxArray** plhs, int, kxArray const* const* prhs) {
                ++m_migrations;
                // The third argument of the migration is a logical: true when the legacy
                // exclusions came from the package, false when they came from the file parameter.
                m_embeddedFlag = kxGetLogicals(prhs[2])[0];
                // The first output names the file to save the migrated filters to, the second the
                // legacy file to read them from. Lengths are passed along, so an empty name is a
                // valid answer.
                plhs[0] = matrix::create(save.data(), save.size());
                plhs[1] = matrix::create(restore.data(), restore.size());
            });
    }

    /// Wraps the provided migration function, so that calls and the embedded flag are seen.
    void watchMigration() {
        // The provided function has to be looked up before the registration below. Looked up by
        // name afterwards, it would be the wrapper itself, which would then call itself without
        // end.
        host::HostFunction provided = host::HostFunctions::find("bvcheck.writeFiltersToNewFile");
        host::HostFunctions::registerFunction(
            "bvcheck.writeFiltersToNewFile",
            [this, provided](int nlhs, kxArray** plhs, int nrhs, kxArray const* const* prhs) {
                ++m_migrations;
                m_embeddedFlag = kxGetLogicals(prhs[2])[0];
                provided(nlhs, plhs, nrhs, prhs);
            });
    }

    // Both helpers add to this count and neither resets it, so a test that loops over cases sets
    // it back to 0 itself.
    int m_migrations = 0;
    bool m_embeddedFlag = false;
};

// Keeps the order in which the manager lists its filters, so comparing the result with a list
// checks number, order and IDs at once.
std::vector<std::string> idsOf(VantorFilterManager const& manager) {
    std::vector<std::string> ids;
    for (FilterSpecification const& entry : manager->getFilters()) {
        ids.push_back(utf8(entry->getId()));
    }
    return ids;
}

TEST_F(FilterServiceTest, OneServiceAndOneTransientModelForTheProcess) {
    VantorFilterService* first = VantorFilterService::getInstance();
    EXPECT_EQ(first, VantorFilterService::getInstance());
    okf::zero::Model transient = first->getTransientModel();
    // Clearing empties the caches of managers but must leave the transient model in place, as the
    // next check shows.
    first->clear();
    EXPECT_EQ(transient.get(), first->getTransientModel().get());
}

TEST_F(FilterServiceTest, AModelWithoutFilesGetsAnEmptyCachedManager) {
    loadModel();
    VantorFilterManager manager = service().getFilterManager(u"demo");
    EXPECT_EQ(manager->getFilterCount(), 0);
    EXPECT_EQ(utf8(manager->getModelName()), "demo");
    EXPECT_EQ(utf8(manager->getFileName()), "");
    // The name is cached although neither a filter file nor an exclusion file was found, so the
    // next request gets this same empty manager.
    EXPECT_EQ(service().getCurrentModels(), std::vector<std::u16string>{u"demo"});
    // The manager is the only top-level element of the model made for it.
    EXPECT_EQ(manager->getModel()->getTopLevelElements().size(), 1u);
}

TEST_F(FilterServiceTest, TheCacheAnswersUntilTheNameIsDropped) {
    BVRootBD* model = loadModel();
    VantorFilterManager first = service().getFilterManager(u"demo");
    // The file holds one exclusion and is set only after the first request. If a later request
    // read it, the count checked below would be 1 and not 0.
    model->setParam("VTModelFilterFile", savedFilterFile("filters.xml", u"demo"));
    EXPECT_EQ(service().getFilterManager(u"demo").get(), first.get());
    // A name that is cached wins over a file name given explicitly: the file is not read.
    EXPECT_EQ(service().getFilterManagerFromFile(u"demo", pathOf("filters.xml")).get(),
              first.get());
    EXPECT_EQ(first->getFilterCount(), 0);

    // Names are keys exactly as given: neither a name that extends the cached one nor one that
    // it extends is the same name.
    EXPECT_NE(service().getFilterManagerFromFile(u"Demo", u"").get(), first.get());
    EXPECT_NE(service().getFilterManagerFromFile(u"demo2", u"").get(), first.get());
    EXPECT_NE(service().getFilterManagerFromFile(u"dem", u"").get(), first.get());
    EXPECT_EQ(service().getFilterManager(u"demo").get(), first.get());
}

TEST_F(FilterServiceTest, EveryWayOfDroppingANameEmptiesBothCaches) {
    // The three calls share one signature so that one loop can try them. Only the name change
    // needs the diagram, and it is given the name to drop.
    struct Case {
        char const* name;
        void (*drop)(VantorFilterService&, BVRootBD*);
    };
    std::vector<Case> const cases = {
        {"remove",
         [](VantorFilterService& s, BVRootBD*) {
             s.remove(u"demo");
         }},
        {"handleModelClose",
         [](VantorFilterService& s, BVRootBD*) {
             s.handleModelClose(u"demo");
         }},
        {"handleModelNameChange",
         [](VantorFilterService& s, BVRootBD* bd) {
             s.handleModelNameChange(bd, u"demo");
         }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        BVRootBD* model = loadModel();
        loadModel(u"kept");
        // Both caches have to hold the name before the drop; otherwise the test could not tell a
        // cache that was emptied from one that was never filled.
        VantorFilterManager filters = service().getFilterManager(u"demo");
        VantorFilterManager justifications = service().getJustificationManager(u"demo");
        VantorFilterManager kept = service().getFilterManager(u"kept");
        // Three entries for two models: "demo" counts once for its filters and once for its
        // justifications, "kept" once.
        EXPECT_EQ(service().getCurrentModels().size(), 3u);

        // Set after caching, the file can only show up in a manager built anew. The count of 1
        // below therefore proves that the drop led to a fresh read.
        model->setParam("VTModelFilterFile", savedFilterFile("dropped.xml", u"demo"));
        c.drop(service(), model);
        EXPECT_EQ(service().getCurrentModels(), std::vector<std::u16string>{u"kept"});
        VantorFilterManager rebuilt = service().getFilterManager(u"demo");
        EXPECT_NE(rebuilt.get(), filters.get());
        EXPECT_EQ(rebuilt->getFilterCount(), 1);
        EXPECT_NE(service().getJustificationManager(u"demo").get(), justifications.get());
        // Dropping one name must leave the other models alone, down to the identity of their
        // managers.
        EXPECT_EQ(service().getFilterManager(u"kept").get(), kept.get());

        service().remove(u"absent");  // no error
        service().clear();
        EXPECT_TRUE(service().getCurrentModels().empty());
        bvBlockDiagramSet::closeAll();
    }
}

// The names of both caches are put together without removing duplicates, so the length of this
// list is not the number of models.
TEST_F(FilterServiceTest, ANameHeldByBothCachesIsListedTwice) {
    loadModel();
    service().getFilterManager(u"demo");
    service().getJustificationManager(u"demo");
    EXPECT_EQ(service().getCurrentModels(), (std::vector<std::u16string>{u"demo", u"demo"}));
}

// No diagram is called "demo/Controller"; the service asks bdtop, which leads to "demo". The cache
// key and the manager's model name nevertheless stay the full path, so a later request has to use
// the same spelling to meet this manager.
TEST_F(FilterServiceTest, ANameFoundThroughBdtopIsCachedAsGiven) {
    loadModel();
    VantorFilterManager manager = service().getFilterManager(u"demo/Controller");
    EXPECT_EQ(service().getCurrentModels(), std::vector<std::u16string>{u"demo/Controller"});
    EXPECT_EQ(utf8(manager->getModelName()), "demo/Controller");
    EXPECT_EQ(service().getBlockDiagram(u"demo/Plant"),
              bvBlockDiagramSet::nameToBlockDiagram(bvsvString(u"demo")));
}

TEST_F(FilterServiceTest, ANameThatNamesNoLoadedModelIsNotLoaded) {
    loadModel();
    struct Case {
        char const* name;
        // An empty function leaves the default bdtop in place.
        host::HostFunction bdtop;  // empty: the provided one
    };
    std::vector<Case> const cases = {
        {"provided bdtop", {}},
        {"bdtop fails",
         [](int, kxArray**, int, kxArray const* const*) {
             throw std::runtime_error("bdtop broke");
         }},
        {"bdtop answers a number",
         [](int, kxArray** plhs, int, kxArray const* const*) {
             plhs[0] = kxCreateDoubleScalar(1.5);
         }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Resetting first keeps the bdtop registered by one case from answering in the next.
        host::HostFunctions::resetToDefaults();
        if (c.bdtop)
            host::HostFunctions::registerFunction("bdtop", c.bdtop);
        // The filter road and the justification road look up the model in the same way, so both
        // have to refuse the name with the same message.
        for (auto get : {&VantorFilterService::getFilterManager,
                         &VantorFilterService::getJustificationManager}) {
            std::unique_ptr<bvsvDiagnosticImpl> diagnostic =
                diagnosticOf([&] { (service().*get)(u"ghost"); });
            ASSERT_TRUE(diagnostic);
            // An exception from bdtop and an answer that is no text both count as no answer. The
            // caller sees ModelNotLoaded with the name it asked for, not the error of bdtop.
            EXPECT_EQ(diagnostic->messageID().identifier(), "bvcheck:filtercatalog:ModelNotLoaded");
            EXPECT_EQ(utf8(stringArgument(diagnostic->messageID())), "ghost");
        }
        // A refused name must not be cached on either road, or a model loaded later under it would
        // meet the leftover entry.
        EXPECT_TRUE(service().getCurrentModels().empty());
    }
}

TEST_F(FilterServiceTest, AFilterFileOfAnotherModelNameIsRenamed) {
    struct Case {
        char const* name;
        std::u16string storedName;
        std::string id;
    };
    // Both cases end with "demo:2". In the second the file holds "oldname:2", and the service
    // replaces the prefix with the name it was asked for.
    std::vector<Case> const cases = {
        {"stored under the same name: untouched", u"demo", "demo:2"},
        {"stored under another name: renamed", u"oldname", "demo:2"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        BVRootBD* model = loadModel();
        std::u16string const file = savedFilterFile("named.xml", c.storedName);
        model->setParam("VTModelFilterFile", file);
        VantorFilterManager manager = service().getFilterManager(u"demo");
        EXPECT_EQ(idsOf(manager), std::vector<std::string>{c.id});
        EXPECT_EQ(utf8(manager->getModelName()), "demo");
        // Renaming changes the model name and the IDs, while the file name still points to the
        // file that was read.
        EXPECT_EQ(utf8(manager->getFileName()), utf8(file));
        // The lookup by ID must also find the renamed entry; a correct text in the list alone
        // would not show that.
        EXPECT_TRUE(manager->isCheckFiltered(u"vt_0001", u"demo:2"));
        service().clear();
        bvBlockDiagramSet::closeAll();
    }
}

TEST_F(FilterServiceTest, AFilterFileInThePackageIsRestored) {
    BVRootBD* model = loadModel();
    std::u16string const saved = savedFilterFile("packaged.xml", u"demo");
    std::ifstream in(utf8(saved), std::ios::binary);
    model->addPart(u"/vantor/filters.xml", std::string(std::istreambuf_iterator<char>(in),
                                                       std::istreambuf_iterator<char>()));
    // Legacy exclusions are not looked at once a filter file is found.
    model->setParam("VTModelExclusionFile", dataFile("full.xml"));
    // Wrapping the migration makes a wrong turn visible: the exclusion parameter is set as well,
    // and the count must stay 0.
    watchMigration();

    VantorFilterManager manager = service().getFilterManager(u"demo");
    EXPECT_EQ(idsOf(manager), std::vector<std::string>{"demo:2"});
    EXPECT_FALSE(manager->getFileName().empty());
    // The manager names the file that the package part was read from, not the file the bytes were
    // first saved to.
    EXPECT_NE(utf8(manager->getFileName()), utf8(saved));
    EXPECT_EQ(m_migrations, 0);
}

TEST_F(FilterServiceTest, AModelWhoseFileHoldsNoSingleManagerGetsANewOne) {
    okf::zero::Model model = newModel();
    VantorFilterManager first = VantorFilterManager::create(model, boost::uuids::nil_uuid());
    first->excludeCheck(u"demo:2", FilterType::Block, u"one", u"vt_1");
    VantorFilterManager second = VantorFilterManager::create(model, boost::uuids::nil_uuid());
    // Saving through one manager writes the whole model, so the file holds both managers.
    first->saveToFile(pathOf("two.xml"), false);

    okf::zero::Model lonely = newModel();
    Metadata::create(lonely, boost::uuids::nil_uuid())->setSummary(u"not a manager");
    // This model has no manager whose saveToFile could be called, so it is serialized directly.
    okf::zero::io::XmlSerializer().serialize(
        lonely, *okf::zero::io::Output::forFile(pathOf("lonely.xml"), nullptr));

    for (char const* file : {"two.xml", "lonely.xml"}) {
        SCOPED_TRACE(file);
        loadModel()->setParam("VTModelFilterFile", pathOf(file));
        VantorFilterManager manager = service().getFilterManager(u"demo");
        // With two managers in the file neither is chosen, so the exclusion held by the first does
        // not show up in the count.
        EXPECT_EQ(manager->getFilterCount(), 0);
        EXPECT_EQ(utf8(manager->getFileName()), utf8(pathOf(file)));
        // The new manager joins what was read: two managers plus one make 3, and one metadata
        // element plus one makes 2.
        EXPECT_EQ(manager->getModel()->getTopLevelElements().size(),
                  std::string(file) == "two.xml" ? 3u : 2u);
        service().clear();
        bvBlockDiagramSet::closeAll();
    }
}

// An element released from its container (a replaced metadata or filtered item) stays in the
// model and in the file beside the manager: the filters must still be found, on both roads, and
// saving again must not add a second manager.
TEST_F(FilterServiceTest, TheOneManagerAmongStrayTopLevelElementsIsTheModelsManager) {
    // For each stray element the table gives the IDs the service must return and the size of the
    // model it returns them from. An empty ID list marks the case in which no single manager can
    // be found.
    struct Case {
        char const* name;
        void (*addStray)(VantorFilterManager const&);
        std::vector<std::string> ids;  ///< of the manager the service returns
        std::size_t topLevel;          ///< top-level elements of its model
    };
    std::vector<Case> const cases = {
        {"a replaced metadata",
         [](VantorFilterManager const& m) {
             Metadata again = Metadata::create(m->getModel(), boost::uuids::nil_uuid());
             again->setSummary(u"again");
             // Setting new metadata releases the old one, which then stands at the top level
             // beside the manager. That makes the 2 elements expected for this case.
             m->getFilterSpecification(FilterType::Block, u"demo:2")->setMetadata(again);
         },
         {"demo:2"},
         2},
        {"a replaced filtered item",
         [](VantorFilterManager const& m) {
             BlockFilter again = BlockFilter::create(m->getModel(), boost::uuids::nil_uuid());
             again->setID(u"demo:2");
             // The replacement carries the same block ID, so the filter still reads "demo:2" while
             // the old item becomes a stray.
             m->getFilterSpecification(FilterType::Block, u"demo:2")->setFilteredItem(again);
         },
         {"demo:2"},
         2},
        {"a second manager",
         [](VantorFilterManager const& m) {
             VantorFilterManager::create(m->getModel(), boost::uuids::nil_uuid());
         },
         {},
         3},
    };
    for (Case const& c : cases) {
        // The same content goes once through XML on the filter road and once through JSON on the
        // justification road, since each road finds the manager in its own file.
        for (bool const json : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (json ? ", justification road" : ", filter road"));
            okf::zero::Model model = newModel();
            VantorFilterManager written =
                VantorFilterManager::create(model, boost::uuids::nil_uuid());
            written->setModelName(u"demo");
            written->excludeCheck(u"demo:2", FilterType::Block, u"saved", u"vt_0001");
            // The stray is added after the exclusion because the first two cases look up that
            // entry to replace a part of it.
            c.addStray(written);
            std::u16string const file = pathOf(json ? "stray.json" : "stray.xml");
            written->saveToFile(file, json);

            BVRootBD* diagram = loadModel();
            diagram->setParam(json ? "VTModelJustificationFile" : "VTModelFilterFile", file);
            auto get = [&] {
                return json ? service().getJustificationManager(u"demo")
                            : service().getFilterManager(u"demo");
            };
            VantorFilterManager manager = get();
            EXPECT_EQ(idsOf(manager), c.ids);
            EXPECT_EQ(manager->getModel()->getTopLevelElements().size(), c.topLevel);

            // Saved again and read again, the file still holds what it held.
            manager->saveToFile(file, json);
            // The cache would answer with the manager already in memory; only after clearing does
            // get() read the saved file again.
            service().clear();
            EXPECT_EQ(idsOf(get()), c.ids);
            // With two managers in the file, the first read adds a third and the save writes all
            // three. Reading again finds no single manager and adds one more, so 3 becomes 4. In
            // the other cases the size stays at 2.
            EXPECT_EQ(get()->getModel()->getTopLevelElements().size(),
                      c.ids.empty() ? c.topLevel + 1 : c.topLevel);
            service().clear();
            bvBlockDiagramSet::closeAll();
        }
    }
}

TEST_F(FilterServiceTest, LegacyExclusionsAreMigratedAndSavedInTheCurrentFormat) {
    struct Case {
        char const* name;
        bool inPackage;
    };
    // The legacy content is the same in both cases, so only the source and the flag that reports
    // it differ.
    for (Case const& c : {Case{"exclusion file parameter", false}, Case{"package part", true}}) {
        SCOPED_TRACE(c.name);
        BVRootBD* model = loadModel();
        if (c.inPackage) {
            std::ifstream in(utf8(dataFile("full.xml")), std::ios::binary);
            model->addPart(
                u"/vantor/exclusions.xml",
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        } else {
            model->setParam("VTModelExclusionFile", dataFile("full.xml"));
        }
        m_migrations = 0;
        // The wrapper of the previous case has to go first. Otherwise the new one would wrap it,
        // and a single migration would be counted twice.
        host::HostFunctions::resetToDefaults();
        watchMigration();

        VantorFilterManager manager = service().getFilterManager(u"demo");
        EXPECT_EQ(m_migrations, 1);
        // The flag tells the migration function where the exclusions were found: true for the
        // package part, false for the parameter.
        EXPECT_EQ(m_embeddedFlag, c.inPackage);
        EXPECT_EQ(idsOf(manager), (std::vector<std::string>{"demo:2", "demo:4", "Saturate"}));
        // This is the name the migration function answers for saving. The manager takes it as its
        // file name in place of the legacy file's.
        std::u16string const saved = pathOf("demo_filters.xml");
        EXPECT_EQ(utf8(manager->getFileName()), utf8(saved));
        EXPECT_FALSE(service().isOldFile(saved));

        // Asked again, the cached manager answers without migrating again; the saved file
        // restores to the same filters.
        EXPECT_EQ(service().getFilterManager(u"demo").get(), manager.get());
        EXPECT_EQ(m_migrations, 1);
        // Reading the saved file back shows that the current format holds the same filters in the
        // same order.
        EXPECT_EQ(idsOf(restore(saved)), idsOf(manager));
        service().clear();
        bvBlockDiagramSet::closeAll();
    }
}

TEST_F(FilterServiceTest, AFailedMigrationThrowsItsDiagnosticAndCachesNothing) {
    loadModel()->setParam("VTModelExclusionFile", dataFile("full.xml"));
    struct Case {
        char const* name;
        host::HostFunction function;
        std::string identifier;
    };
    // A diagnostic passes with its own identifier, and another exception is turned into
    // UnexpectedException. For the missing function the empty identifier means that only the
    // presence of a diagnostic is checked.
    std::vector<Case> const cases = {
        {"raises a message",
         [](int, kxArray**, int, kxArray const* const*) {
             throw host::DiagnosticException(bvsvDiagnosticImpl(
                 lithar::core::except::MessageID("host:functions", "FileNotFound", {})));
         },
         "host:functions:FileNotFound"},
        {"raises something else",
         [](int, kxArray**, int, kxArray const* const*) {
             throw std::runtime_error("conversion failed");
         },
         "bvsv:diagnostic:UnexpectedException"},
        {"unregistered", {}, ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the default functions, because the one before has replaced the
        // migration function.
        host::HostFunctions::resetToDefaults();
        if (c.function) {
            host::HostFunctions::registerFunction("bvcheck.writeFiltersToNewFile", c.function);
        } else {
            host::HostFunctions::unregisterFunction("bvcheck.writeFiltersToNewFile");
        }
        std::unique_ptr<bvsvDiagnosticImpl> diagnostic =
            diagnosticOf([&] { service().getFilterManager(u"demo"); });
        ASSERT_TRUE(diagnostic);
        if (!c.identifier.empty()) {
            EXPECT_EQ(diagnostic->messageID().identifier(), c.identifier);
        }
        // This also keeps the cases independent: the model is loaded once for all of them, and a
        // cached manager would answer the next request without calling the migration.
        EXPECT_TRUE(service().getCurrentModels().empty());
    }
}

TEST_F(FilterServiceTest, AMigratedFileThatCannotBeReadCachesNothing) {
    loadModel()->setParam("VTModelExclusionFile", dataFile("full.xml"));
    // The first name is the one to save to, the second the legacy file to read, which is malformed
    // here.
    replaceMigration(pathOf("saved.xml"), dataFile("malformed.xml"));
    std::unique_ptr<bvsvDiagnosticImpl> diagnostic =
        diagnosticOf([&] { service().getFilterManager(u"demo"); });
    ASSERT_TRUE(diagnostic);
    EXPECT_EQ(diagnostic->messageID().key(), "SerializationFileBadFormat");
    EXPECT_TRUE(service().getCurrentModels().empty());
    // The legacy file is read before anything is saved, so the failed read leaves no file under
    // the new name.
    EXPECT_FALSE(std::filesystem::exists(m_folder / "saved.xml"));
}

// XML has no form for most C0 controls, U+FFFE and U+FFFF: a legacy file holding one is not
// migrated, and a filter holding one is not saved as XML, so no file is written that no XML
// reader would take back. JSON carries them.
TEST_F(FilterServiceTest, TextThatXmlCannotCarryIsNeitherMigratedNorSavedAsXml) {
    // The model's own exclusion file is sound; the character that XML cannot carry is in the file
    // the migration function answers with.
    std::u16string const legacy =
        writeFile("exclusions.xml", legacyDocument(legacyExclusion(R"(Type="BlockType")", "Gain")));
    std::u16string const withNul = writeFile(
        "legacy_nul.xml",
        legacyDocument(R"(<Exclusion Rationale="a&#0;b"><CheckIDList><CheckID>vt_1</CheckID>)"
                       R"(</CheckIDList></Exclusion>)"));
    // The target exists beforehand, so the test can tell a refused save from one that has already
    // emptied the file.
    std::u16string const saved = writeFile("saved.xml", "old content");
    loadModel()->setParam("VTModelExclusionFile", legacy);
    replaceMigration(saved, withNul);
    std::unique_ptr<bvsvDiagnosticImpl> diagnostic =
        diagnosticOf([&] { service().getFilterManager(u"demo"); });
    ASSERT_TRUE(diagnostic);
    EXPECT_EQ(diagnostic->messageID().key(), "SerializationFileBadFormat");
    EXPECT_TRUE(service().getCurrentModels().empty());
    // The message names the file that failed to be read, which is the migrated one and not the one
    // set on the model.
    EXPECT_EQ(utf8(stringArgument(diagnostic->messageID())), utf8(withNul));

    // The failed migration cached nothing, so this request gets a new, empty manager instead of an
    // earlier one.
    VantorFilterManager manager = service().getFilterManagerFromFile(u"demo", u"");
    manager->excludeCheck(u"demo:2", FilterType::Block, u"reason", u"vt\u0001\uFFFF");
    EXPECT_EQ(messageOf([&] { manager->saveToFile(saved, false); }),
              "okf0:messages/CharacterNotAllowed");
    // The old content is still there after the error, so the refusal has to come before the
    // existing file is touched.
    std::ifstream in(utf8(saved), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              "old content");

    std::u16string const json = pathOf("saved.json");
    manager->saveToFile(json, true);
    // The JSON is parsed into a separate model, so the filter found there can only have come from
    // the file.
    okf::zero::Model back = newModel();
    okf::zero::io::JSONParser(back).parseFile(json, okf::zero::io::DO_NOT_UPDATE_MODEL_URI);
    EXPECT_TRUE(service().getVantorManager(back)->isCheckFiltered(u"vt\u0001\uFFFF", u"demo:2"));
}

TEST_F(FilterServiceTest, AFailedSaveAfterMigrationLeavesTheManagerCached) {
    loadModel()->setParam("VTModelExclusionFile", dataFile("full.xml"));
    // The folder does not exist, so writing fails, while the legacy file given next to it can be
    // read.
    std::u16string const unwritable = pathOf("no-such-folder/demo_filters.xml");
    replaceMigration(unwritable, dataFile("full.xml"));

    // The framework's own error of the write, not a diagnostic: the manager is already cached.
    EXPECT_EQ(messageOf([&] { service().getFilterManager(u"demo"); }), "okf0:messages/FileError");
    // The manager goes into the cache before the save, so the error of the write does not undo the
    // migration in memory.
    EXPECT_EQ(service().getCurrentModels(), std::vector<std::u16string>{u"demo"});
    VantorFilterManager cached = service().getFilterManager(u"demo");
    // The second request neither throws nor migrates again: it is answered from the cache with the
    // three filters that were read.
    EXPECT_EQ(m_migrations, 1);
    EXPECT_EQ(cached->getFilterCount(), 3);
    // The name to save to is set although the write failed, so the manager already points to the
    // new file and not to the legacy one.
    EXPECT_EQ(utf8(cached->getFileName()), utf8(unwritable));
    EXPECT_EQ(utf8(cached->getModelName()), "demo");
}

// An empty name to save to means that there is nowhere to write: the save is skipped without an
// error, and the migrated filters stay in memory with no file name.
TEST_F(FilterServiceTest, AnEmptySaveNameFromTheMigrationWritesNothing) {
    loadModel()->setParam("VTModelExclusionFile", dataFile("full.xml"));
    replaceMigration(u"", dataFile("full.xml"));
    VantorFilterManager manager = service().getFilterManager(u"demo");
    EXPECT_EQ(manager->getFilterCount(), 3);
    EXPECT_EQ(utf8(manager->getFileName()), "");
}

TEST_F(FilterServiceTest, RestoreFailuresCacheNothing) {
    BVRootBD* model = loadModel();
    // The first file goes to the legacy reader; the second has the marker on its second line and
    // goes to the framework's parser. Both have to fail in the same way for the caller.
    std::vector<std::pair<char const*, std::u16string>> const files = {
        {"legacy, malformed", dataFile("malformed.xml")},
        {"current format, malformed", writeFile("bad.xml", "<?xml?>\n<OKF0 <<<")},
    };
    for (auto const& [name, file] : files) {
        SCOPED_TRACE(name);
        model->setParam("VTModelFilterFile", file);
        // The file is reached once through the model's parameter and once by its name. Neither
        // road may cache a manager for a file it could not restore.
        EXPECT_TRUE(diagnosticOf([&] { service().getFilterManager(u"demo"); }));
        EXPECT_TRUE(diagnosticOf([&] { service().getFilterManagerFromFile(u"demo", file); }));
        EXPECT_TRUE(service().getCurrentModels().empty());
    }
}

TEST_F(FilterServiceTest, JustificationsComeFromTheModelsJsonFile) {
    BVRootBD* model = loadModel();
    VantorFilterManager empty = service().getJustificationManager(u"demo");
    EXPECT_EQ(empty->getFilterCount(), 0);
    EXPECT_EQ(utf8(empty->getFileName()), "");
    EXPECT_EQ(utf8(empty->getModelName()), "demo");
    // Filters and justifications of one model live in separate managers, even while both are
    // empty.
    EXPECT_NE(empty.get(), service().getFilterManager(u"demo").get());
    // The empty manager is cached by now and would hide the file set below.
    service().clear();

    okf::zero::Model source = newModel();
    VantorFilterManager written = VantorFilterManager::create(source, boost::uuids::nil_uuid());
    written->justifyCheck(u"vt_0009", u"accepted");
    std::u16string const json = pathOf("justifications.json");
    written->saveToFile(json, true);
    model->setParam("VTModelJustificationFile", json);

    VantorFilterManager manager = service().getJustificationManager(u"demo");
    // A justification for a check is listed under the ID of that check, not under a block ID.
    EXPECT_EQ(idsOf(manager), std::vector<std::string>{"vt_0009"});
    EXPECT_EQ(utf8(manager->getFileName()), utf8(json));
    EXPECT_EQ(service().getJustificationManager(u"demo").get(), manager.get());
    // The filter cache was cleared and not asked again, so the name is listed just once.
    EXPECT_EQ(service().getCurrentModels(), std::vector<std::u16string>{u"demo"});
}

TEST_F(FilterServiceTest, AnUnreadableJustificationFileFailsUnchangedAndCachesNothing) {
    BVRootBD* model = loadModel();
    // A missing file is an error here, whereas a filter parameter that names a missing file leads
    // to an empty manager.
    for (std::u16string const& file :
         {pathOf("missing.json"), writeFile("bad.json", "{ \"not\": ")}) {
        SCOPED_TRACE(utf8(file));
        model->setParam("VTModelJustificationFile", file);
        // The diagnostic is caught ahead of the framework's exception so that a wrapped error is
        // reported as a failure. On this road the parser's own error has to reach the caller,
        // unlike a failed restore of filters, which arrives as a diagnostic.
        try {
            service().getJustificationManager(u"demo");
            ADD_FAILURE() << "no error";
        } catch (host::DiagnosticException const&) {
            ADD_FAILURE() << "the parser's error was turned into a diagnostic";
        } catch (lithar::core::except::IException const& error) {
            EXPECT_EQ(error.messageID().component(), "okf0:messages");
        }
        // Nothing may be cached after the failure, or the second file would never be read.
        EXPECT_TRUE(service().getCurrentModels().empty());
    }
}

}  // namespace
}  // namespace vantor::filter::test
