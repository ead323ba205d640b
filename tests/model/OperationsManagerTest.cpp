// The operations of FilterManager: counting, finding, adding, renaming and removing
// specifications, and writing and reading the manager's model as files.
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "OperationsTestSupport.hpp"

namespace {

using namespace operations_test;

// Exercises a filter manager first as the holder of an ordered list of specifications, then as the
// root that is written to and read back from files. Tests fill the list through append or the
// manager's own adding calls, then judge an operation by its answer, by which handles have gone
// false, and by recorded changes or a snapshot of the model. The file tests derive from this
// fixture, start with two entries and work in a scratch directory. The log sink there is a free
// function that writes to globals, so these are reset before use and the sink is taken out again
// afterwards.
class ManagerOperations : public ElementTest {
protected:
    // This initializer runs while the fixture is being constructed, before SetUp, so the base
    // class must have made the model by the end of its own constructor.
    vf::FilterManager manager = vf::FilterManager::create(model, nil());

    // Adds straight to the list and so passes by the duplicate check of addFilterSpecification,
    // which is how the tests get two entries with the same type and identifier. It returns the
    // handle with its own type, so a caller can keep it and later see whether the entry still
    // lives.
    template <class Spec>
    Spec append(Spec spec) {
        manager->getFiltersMutable().add(spec);
        return spec;
    }
};

// ---- an empty manager ----

TEST_F(ManagerOperations, AnEmptyManagerFindsNothingAndRenamingOrClearingChangesNothing) {
    // Created after the manager, so that an empty list of sets speaks only for the calls below.
    Recorder recorder(model);
    EXPECT_EQ(manager->getFilterCount(), 0);
    EXPECT_TRUE(manager->getFilterSpecification(vf::FilterType::Block, u"").isNull());
    EXPECT_FALSE(manager->hasFilterSpecification(vf::FilterType::Block, u"m:1"));
    EXPECT_FALSE(manager->hasAnnotation(u""));
    EXPECT_FALSE(manager->isFiltered(u"m:1"));
    EXPECT_FALSE(manager->removeFilterSpecification(vf::FilterType::Block, u"m:1"));
    EXPECT_FALSE(manager->removeAnnotation(u"m:1"));
    manager->renameBVIDs(u"other");
    manager->clear();
    EXPECT_TRUE(recorder.sets.empty());
}

// ---- finding and removing: list order, first hit ----

TEST_F(ManagerOperations, TheFirstEntryOfATypeAndIdentifierIsFoundAndRemovedFirst) {
    // The first two entries share type and identifier but differ in class, and the third shares
    // only the identifier. Lookup must therefore go by list position among equals and take no
    // notice of the class.
    vf::FilterSpecification first = append(newPlainSpec(model, vf::FilterType::Block, u"m:1"));
    vf::FilterSpecification second = append(newVantorSpec(model, vf::FilterType::Block, u"m:1"));
    vf::FilterSpecification other = append(newVantorSpec(model, vf::FilterType::String, u"m:1"));
    EXPECT_EQ(manager->getFilterCount(), 3);

    // An empty expected handle means that nothing is found. Type 1 is Block and 7 is String, so
    // the misses cover an identifier in other letter case, a type that no entry has, and a mere
    // prefix of an identifier.
    struct {
        std::int64_t type;
        std::u16string id;
        vf::FilterSpecification expected;
    } const finds[] = {
        {1, u"m:1", first}, {7, u"m:1", other}, {1, u"M:1", {}}, {2, u"m:1", {}}, {1, u"m:", {}},
    };
    for (auto const& f : finds) {
        SCOPED_TRACE(f.type);
        EXPECT_EQ(manager->getFilterSpecification(ft(f.type), f.id), f.expected);
        EXPECT_EQ(manager->hasFilterSpecification(ft(f.type), f.id), !f.expected.isNull());
    }

    EXPECT_TRUE(manager->removeFilterSpecification(vf::FilterType::Block, u"m:1"));
    // The handle itself turns false: removal destroys the element rather than only unlinking it
    // from the list. The list goes from first, second, other to second, other, and the former
    // duplicate now answers the lookup.
    EXPECT_FALSE(first);
    EXPECT_EQ(entriesOf(manager), (std::vector<vf::FilterSpecification>{second, other}));
    EXPECT_EQ(manager->getFilterSpecification(vf::FilterType::Block, u"m:1"), second);

    EXPECT_TRUE(manager->removeFilterSpecification(vf::FilterType::Block, u"m:1"));
    EXPECT_FALSE(second);
    // The third call finds nothing although an entry named m:1 is still listed, because that one
    // is of type String and the type has to match as well.
    EXPECT_FALSE(manager->removeFilterSpecification(vf::FilterType::Block, u"m:1"));
    EXPECT_EQ(entriesOf(manager), std::vector<vf::FilterSpecification>{other});
}

TEST_F(ManagerOperations, AnnotationsAreFoundByIdentifierWhateverTheirTypeOnePerRemoval) {
    // Two entries share the identifier x under different types. The String entry stands first, so
    // it must be the first to go.
    vf::FilterSpecification asText = append(newPlainSpec(model, vf::FilterType::String, u"x"));
    vf::FilterSpecification asBlock = append(newVantorSpec(model, vf::FilterType::Block, u"x"));
    vf::FilterSpecification unrelated = append(newVantorSpec(model, vf::FilterType::Block, u"y"));

    EXPECT_TRUE(manager->hasAnnotation(u"x"));
    EXPECT_FALSE(manager->hasAnnotation(u"X"));
    EXPECT_FALSE(manager->removeAnnotation(u"X"));

    EXPECT_TRUE(manager->removeAnnotation(u"x"));
    EXPECT_FALSE(asText);
    EXPECT_TRUE(asBlock);
    // One call takes out one entry, so clearing an identifier that occurs twice needs two calls,
    // and the third reports false.
    EXPECT_TRUE(manager->removeAnnotation(u"x"));
    EXPECT_FALSE(asBlock);
    EXPECT_FALSE(manager->removeAnnotation(u"x"));
    EXPECT_FALSE(manager->hasAnnotation(u"x"));
    EXPECT_EQ(entriesOf(manager), std::vector<vf::FilterSpecification>{unrelated});
}

TEST_F(ManagerOperations, RemovingDestroysTheEntryWithItsItemAndMetadata) {
    vf::FilterSpecification spec = append(newPlainSpec(model, vf::FilterType::Block, u"m:1"));
    vf::Metadata metadata = vf::Metadata::create(model, nil());
    spec->setMetadata(metadata);
    // Both handles are taken before the removal, since the item and the metadata cannot be reached
    // through a destroyed specification. All three turning false shows that destruction follows
    // containment.
    vf::IFilter item = spec->getFilteredItem();
    ASSERT_TRUE(manager->removeFilterSpecification(vf::FilterType::Block, u"m:1"));
    EXPECT_FALSE(spec);
    EXPECT_FALSE(item);
    EXPECT_FALSE(metadata);
}

TEST_F(ManagerOperations, IsFilteredAsksEveryKindOfEntryWhateverItsChecks) {
    // One entry is of the plain class and the other has an empty check list, so a yes for both
    // shows that checks play no part in this question.
    append(newPlainSpec(model, vf::FilterType::String, u"m:1"));
    append(newVantorSpec(model, vf::FilterType::String, u"m:2"));  // no checks at all
    EXPECT_TRUE(manager->isFiltered(u"m:1"));
    EXPECT_TRUE(manager->isFiltered(u"m:2"));
    EXPECT_FALSE(manager->isFiltered(u"m:3"));
}

// ---- adding ----

TEST_F(ManagerOperations, AddFilterSpecificationAppendsAPlainSpecificationWithItsReason) {
    // An unrelated entry comes first, so index 1 below proves that the new one is appended and not
    // put in front.
    append(newVantorSpec(model, vf::FilterType::Block, u"m:1"));
    manager->addFilterSpecification(u"m:2", vf::FilterType::Subsystem, vf::FilterMode::Exclude,
                                    u"generated code");
    ASSERT_EQ(manager->getFilterCount(), 2);
    vf::FilterSpecification added = entriesOf(manager)[1];
    // Comparing the metaclass pins the exact class. An entry of the derived class that carries
    // checks would also fit the handle's type, but would fail here.
    EXPECT_EQ(added->getMetaClass(), vf::FilterSpecification::metaClass());
    EXPECT_EQ(added->getType(), vf::FilterType::Subsystem);
    EXPECT_EQ(added->getId(), u"m:2");
    EXPECT_EQ(added->getMode(), vf::FilterMode::Exclude);
    EXPECT_EQ(added->getFilteredItem()->getContainer(), added.get());
    vf::Metadata metadata = added->getMetadata();
    ASSERT_TRUE(metadata);
    EXPECT_EQ(metadata->getSummary(), u"generated code");
    // The caller supplies nothing but the reason, which becomes the summary. The other metadata
    // fields must stay at their defaults, with the epoch as time stamp.
    EXPECT_EQ(metadata->getUser(), u"");
    EXPECT_EQ(metadata->getDescription(), u"");
    EXPECT_EQ(metadata->getTimeStamp(), epoch());

    // The identifier m:2 is already present, but under Subsystem. With type Block it is a new
    // pair, so a third entry appears.
    manager->justify(u"m:2", vf::FilterType::Block, u"reviewed");
    ASSERT_EQ(manager->getFilterCount(), 3);
    EXPECT_EQ(entriesOf(manager)[2]->getMode(), vf::FilterMode::Justify);
}

TEST_F(ManagerOperations, AddingForATypeAndIdentifierPresentAlreadyChangesNothing) {
    // The entry has mode Justify and no metadata, while the call below asks for Exclude and brings
    // a reason. An overwrite of the existing entry would thus show in either place.
    vf::FilterSpecification existing = append(
        newVantorSpec(model, vf::FilterType::Block, u"m:1", {u"C1"}, vf::FilterMode::Justify));
    std::u16string const before = snapshot(model);
    // The recorder watches for writes during the calls, while the snapshot compares the content
    // that results.
    Recorder recorder(model);
    manager->addFilterSpecification(u"m:1", vf::FilterType::Block, vf::FilterMode::Exclude,
                                    u"another reason");
    manager->justify(u"m:1", vf::FilterType::Block, u"yet another");
    EXPECT_TRUE(recorder.sets.empty());
    EXPECT_EQ(snapshot(model), before);
    EXPECT_EQ(existing->getMode(), vf::FilterMode::Justify);
    EXPECT_FALSE(existing->hasMetadata());
}

TEST_F(ManagerOperations, AddingForATypeThatSelectsNoClassIsRefusedBeforeAnythingChanges) {
    append(newVantorSpec(model, vf::FilterType::Block, u"m:1"));
    std::u16string const before = snapshot(model);
    std::size_t const elements = model->size();
    // The numbers that select a class run from 1 to 19 without 3 and 8. The loop takes zero, both
    // gaps, the first number past the end and a negative one.
    for (std::int64_t number : {0, 3, 8, 20, -1}) {
        SCOPED_TRACE(number);
        Raised const refused = raised([&] {
            manager->addFilterSpecification(u"m:9", ft(number), vf::FilterMode::Exclude, u"why");
        });
        EXPECT_EQ(refused.component, "vantor:filter");
        EXPECT_EQ(refused.key, "UnknownFilterType");
        Raised const refusedToo = raised([&] { manager->justify(u"m:9", ft(number), u"why"); });
        EXPECT_EQ(refusedToo.key, "UnknownFilterType");
    }
    // The element count also catches a specification or metadata object that was created before
    // the refusal and left in the model outside the manager's list.
    EXPECT_EQ(model->size(), elements);
    EXPECT_EQ(snapshot(model), before);
}

// ---- renaming and clearing ----

TEST_F(ManagerOperations, RenameBVIDsHandsTheNewNameToEveryFilteredItem) {
    // Only the leading name is replaced, whether a colon or a slash follows it: old:1 becomes
    // new:1 and old/Controller becomes new/Controller. The String entry has neither and keeps its
    // text.
    vf::FilterSpecification block = append(newPlainSpec(model, vf::FilterType::Block, u"old:1"));
    vf::FilterSpecification path =
        append(newVantorSpec(model, vf::FilterType::Subsystem, u"old/Controller"));
    vf::FilterSpecification text = append(newVantorSpec(model, vf::FilterType::String, u"free"));
    // Set so that the last check can show that renaming stays within the entries and leaves the
    // manager's own file name alone.
    manager->setFileName(u"filters.xml");
    manager->renameBVIDs(u"new");
    EXPECT_EQ(block->getId(), u"new:1");
    EXPECT_EQ(path->getId(), u"new/Controller");
    EXPECT_EQ(text->getId(), u"free");
    EXPECT_EQ(manager->getFileName(), u"filters.xml");
}

TEST_F(ManagerOperations, ClearDestroysEveryEntryAndNothingElse) {
    vf::FilterSpecification a = append(newPlainSpec(model, vf::FilterType::Block, u"m:1"));
    vf::FilterSpecification b = append(newVantorSpec(model, vf::FilterType::Block, u"m:2"));
    vf::IFilter item = b->getFilteredItem();
    // This metadata belongs to the same model but to no entry, so its survival shows that clear
    // goes by the list and does not empty the model.
    vf::Metadata unrelated = vf::Metadata::create(model, nil());
    manager->clear();
    EXPECT_EQ(manager->getFilterCount(), 0);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_FALSE(item);
    EXPECT_TRUE(manager);
    EXPECT_TRUE(unrelated);
}

// ---- a proxy manager ----

TEST_F(ManagerOperations, EveryOperationOnAProxyManagerIsRefused) {
    ScratchDirectory directory;
    // The path lies in a fresh directory. If it is still empty at the end, saveToFile was refused
    // before it touched the disk.
    std::u16string const file = u16(directory / "proxy.xml");
    vf::FilterManager proxy = newProxy<vf::FilterManager>(model, boost::uuids::uuid{{7}});
    // The name is there for the trace, so that a failure tells which operation got through.
    // Operations that only read are listed too, and they must be refused with the same key as
    // those that write.
    std::pair<char const*, std::function<void()>> const operations[] = {
        {"getFilterCount",
         [&] {
             proxy->getFilterCount();
         }},
        {"getFilterSpecification",
         [&] {
             proxy->getFilterSpecification(vf::FilterType::Block, u"m:1");
         }},
        {"isFiltered",
         [&] {
             proxy->isFiltered(u"m:1");
         }},
        {"hasFilterSpecification",
         [&] {
             proxy->hasFilterSpecification(vf::FilterType::Block, u"m:1");
         }},
        {"hasAnnotation",
         [&] {
             proxy->hasAnnotation(u"m:1");
         }},
        {"addFilterSpecification",
         [&] {
             proxy->addFilterSpecification(u"m:1", vf::FilterType::Block, vf::FilterMode::Exclude,
                                           u"r");
         }},
        {"justify",
         [&] {
             proxy->justify(u"m:1", vf::FilterType::Block, u"r");
         }},
        {"removeFilterSpecification",
         [&] {
             proxy->removeFilterSpecification(vf::FilterType::Block, u"m:1");
         }},
        {"removeAnnotation",
         [&] {
             proxy->removeAnnotation(u"m:1");
         }},
        {"clear",
         [&] {
             proxy->clear();
         }},
        {"renameBVIDs",
         [&] {
             proxy->renameBVIDs(u"new");
         }},
        {"save",
         [&] {
             proxy->save(false);
         }},
        {"saveToFile",
         [&] {
             proxy->saveToFile(file, false);
         }},
    };
    std::size_t const elements = model->size();
    for (auto const& [name, operation] : operations) {
        SCOPED_TRACE(name);
        Raised const refused = raised(operation);
        EXPECT_EQ(refused.component, "okf0:messages");
        EXPECT_EQ(refused.key, "CannotModifyProxy");
    }
    // Adding and justifying must fail before they create a specification or metadata, or the count
    // would have grown.
    EXPECT_EQ(model->size(), elements);
    EXPECT_TRUE(directory.names().empty());
}

// ---- saving ----

std::vector<std::pair<std::string, oz::io::LogSpan::Event>> g_spans;
// Has to be set before the sink is installed, because recordSpan looks it up when the span ends.
std::filesystem::path g_spanFile;
bool g_fileThereAtSpanEnd = false;

// Looks for the file at the very moment of the END event. A check after saveToFile has returned
// could not tell whether the file was put in place before or after the span closed.
void recordSpan(std::string const& name, oz::io::LogSpan::Event event) {
    g_spans.emplace_back(name, event);
    if (event == oz::io::LogSpan::Event::END)
        g_fileThereAtSpanEnd = std::filesystem::exists(g_spanFile);
}

// Gives each file test a manager with one entry that has checks, a mode and metadata, and one
// plain entry, so that a round trip has something of each kind to lose.
class ManagerFiles : public ManagerOperations {
protected:
    void SetUp() override {
        // The base goes first, before this class adds its own entries.
        ManagerOperations::SetUp();
        vf::FilterSpecification spec = append(newVantorSpec(
            model, vf::FilterType::Block, u"m:1", {u"C1", u".*"}, vf::FilterMode::Exclude));
        vf::Metadata metadata = vf::Metadata::create(model, nil());
        metadata->setSummary(u"generated");
        spec->setMetadata(metadata);
        // Keep the Event entry last. The test of malformed files breaks the last element of the
        // saved document and relies on it being this one.
        append(newPlainSpec(model, vf::FilterType::Event, u"m:1:4"));
    }
    void TearDown() override {
        // Also runs when a failed assertion has left a test early. Without it, the sink would go
        // on recording spans during later tests.
        oz::io::LogSpan::setSink(nullptr);
        ManagerOperations::TearDown();
    }

    /// The manager restored from `file` into a model of its own, through a manager there.
    vf::FilterManager restoredFrom(std::u16string const& file, oz::Model const& into) {
        // The reader is only the means of loading. The saved manager arrives as a separate element
        // that keeps its identifier, which is how it is found. The model passed in must not be the
        // fixture's own, or the lookup would return the original.
        vf::FilterManager reader = vf::FilterManager::create(into, nil());
        reader->restoreFromFile(file);
        return oz::element_cast<vf::FilterManager>(into->findElement(manager->identifier()));
    }

    ScratchDirectory directory;
};

TEST_F(ManagerFiles, SaveToFileWritesTheWholeModelAsXmlInsideItsSpan) {
    std::filesystem::path const target = directory / "filters.xml";
    // The globals outlive a single test, so what an earlier run left in them has to go before the
    // sink is installed.
    g_spans.clear();
    g_spanFile = target;
    g_fileThereAtSpanEnd = false;
    oz::io::LogSpan::setSink(&recordSpan);
    manager->saveToFile(u16(target), false);
    // Taken out at once, so that the restore further down adds no spans to the list under test.
    oz::io::LogSpan::setSink(nullptr);

    EXPECT_EQ(manager->getFileName(), u16(target));
    using Event = oz::io::LogSpan::Event;
    // The comparison is exact: one BEGIN followed by one END, with no nested or repeated span.
    EXPECT_EQ(g_spans, (std::vector<std::pair<std::string, Event>>{{"okf0::cpp", Event::BEGIN},
                                                                   {"okf0::cpp", Event::END}}));
    EXPECT_TRUE(g_fileThereAtSpanEnd) << "the span ended before the file was in place";
    std::string const text = readFile(target);
    std::string const secondLine =
        text.substr(text.find('\n') + 1, text.find('\n', text.find('\n') + 1));
    EXPECT_NE(secondLine.find("OKF0"), std::string::npos) << text;

    oz::Model other = newModel();
    vf::FilterManager copy = restoredFrom(u16(target), other);
    ASSERT_TRUE(copy);
    std::vector<vf::FilterSpecification> entries = entriesOf(copy);
    // An assertion rather than an expectation, because the lines below index into the list.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->getType(), vf::FilterType::Block);
    EXPECT_EQ(entries[0]->getId(), u"m:1");
    EXPECT_EQ(entries[0]->getMode(), vf::FilterMode::Exclude);
    EXPECT_EQ(checksOf(entries[0]), (std::vector<std::u16string>{u"C1", u".*"}));
    EXPECT_EQ(entries[0]->getMetadata()->getSummary(), u"generated");
    // The plain entry must come back as the plain class, not as the one that carries checks.
    EXPECT_EQ(entries[1]->getMetaClass(), vf::FilterSpecification::metaClass());
    EXPECT_EQ(entries[1]->getType(), vf::FilterType::Event);
    // The file name is transient: it is not in the file.
    EXPECT_EQ(copy->getFileName(), u"");
}

TEST_F(ManagerFiles, AnEmptyFileNameIsKeptAndNothingIsWritten) {
    // A real path is stored first. If the empty name were ignored, the later save calls would
    // write before.xml and the directory would not stay empty.
    manager->setFileName(u16(directory / "before.xml"));
    manager->saveToFile(u"", false);
    EXPECT_EQ(manager->getFileName(), u"");
    manager->save(false);
    manager->save(true);
    EXPECT_TRUE(directory.names().empty());
}

TEST_F(ManagerFiles, SaveUsesTheFileNameAndJsonIsReadBackOnlyAsJson) {
    std::filesystem::path const target = directory / "filters.json";
    // The save call takes no path, so the stored name decides where it writes. The flag alone
    // chooses the format, here JSON, as the opening brace shows.
    manager->setFileName(u16(target));
    manager->save(true);
    std::string const text = readFile(target);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.front(), '{');

    // restore reads XML whatever the file holds: a JSON file is a malformed XML file.
    std::u16string const before = snapshot(model);
    Raised const refused = raised([&] { manager->restore(); });
    EXPECT_EQ(refused.key, "ParseError");
    EXPECT_EQ(snapshot(model), before);
}

TEST_F(ManagerFiles, AFailedReplaceLeavesWhatWasThereAndKeepsTheNewName) {
    // Permissions do not stop every user, so the target is one that no rename can replace: a
    // directory that holds a file.
    std::filesystem::path const target = directory / "filters.xml";
    // The directory has the very name the save wants, and the file inside it keeps it from being
    // replaced.
    std::filesystem::create_directory(target);
    writeFile(target / "inside.txt", "previous");

    Raised const refused = raised([&] { manager->saveToFile(u16(target), false); });
    EXPECT_EQ(refused.component, "okf0:messages");
    EXPECT_EQ(refused.key, "FileError");
    // The new name is stored even though the write fails, and it is not rolled back. A caller that
    // catches the error finds the manager pointing at the path that could not be written.
    EXPECT_EQ(manager->getFileName(), u16(target));
    EXPECT_TRUE(std::filesystem::is_directory(target));
    EXPECT_EQ(readFile(target / "inside.txt"), "previous");
    // Listing the whole directory catches a leftover under whatever name the temporary file had.
    EXPECT_EQ(directory.names(), std::vector<std::string>{"filters.xml"})
        << "a temporary file was left";
}

TEST_F(ManagerFiles, ASaveIntoADirectoryThatCannotBeWrittenLeavesThePreviousFile) {
    std::filesystem::path const target = directory / "filters.xml";
    manager->saveToFile(u16(target), false);
    std::string const previous = readFile(target);
    // Makes the model differ from what was saved, so that an unchanged file afterwards really
    // means that the second save wrote nothing into it.
    manager->addFilterSpecification(u"m:5", vf::FilterType::Block, vf::FilterMode::Exclude, u"r");

    std::filesystem::path const missing = directory / "missing" / "filters.xml";
    EXPECT_EQ(raised([&] { manager->saveToFile(u16(missing), false); }).key, "FileError");
    // The missing parent directory is not created on the way to the failure.
    EXPECT_FALSE(std::filesystem::exists(missing.parent_path()));

    // The superuser passes over permission bits, so the rest would not fail as intended. The part
    // above has already run by then.
    if (::geteuid() == 0)
        GTEST_SKIP() << "directory permissions do not bind this user";
    // Mode 0555 forbids creating or renaming entries in the directory, but the existing file
    // itself stays writable. A save that opened the target in place would succeed here and
    // overwrite it.
    ASSERT_EQ(::chmod(directory.path().c_str(), 0555), 0);
    // The error is caught in a value, so the permissions are restored before anything is checked,
    // and the scratch directory can still be cleaned up.
    Raised const refused = raised([&] { manager->saveToFile(u16(target), false); });
    ::chmod(directory.path().c_str(), 0755);
    EXPECT_EQ(refused.key, "FileError");
    EXPECT_EQ(readFile(target), previous);
    EXPECT_EQ(directory.names(), std::vector<std::string>{"filters.xml"});
}

// ---- restoring ----

TEST_F(ManagerFiles, RestoringAMalformedFileLeavesTheModelAsItWas) {
    std::filesystem::path const good = directory / "good.xml";
    manager->saveToFile(u16(good), false);
    std::string const valid = readFile(good);
    // The event filter is the document's last element: every element before it reads well.
    std::string lastClassUnknown = valid;
    // The search runs from the end, to hit the last element's class name. Replacing just the name
    // keeps the XML well formed, so the fault shows only when that class is looked up.
    std::string const eventClass = "vantor.filter.EventFilter";
    ASSERT_NE(lastClassUnknown.rfind(eventClass), std::string::npos) << valid;
    lastClassUnknown.replace(lastClassUnknown.rfind(eventClass), eventClass.size(),
                             "vantor.filter.NoSuchFilter");

    oz::Model target = newModel();
    vf::FilterManager reader = vf::FilterManager::create(target, nil());
    // The target has content of its own, so a restore that wiped the model before reading would be
    // noticed as well.
    reader->addFilterSpecification(u"kept", vf::FilterType::String, vf::FilterMode::Exclude, u"r");
    reader->setFileName(u"reader.xml");
    std::u16string const before = snapshot(target);

    std::pair<char const*, std::string> const documents[] = {
        {"empty", ""},
        {"not XML", "this is not a filter file\n"},
        {"truncated", valid.substr(0, valid.size() / 2)},
        {"unknown class in the last element", lastClassUnknown},
    };
    // Every round reuses the same reader and the same snapshot, so traces of one failed restore
    // would also fail the rounds after it.
    for (auto const& [name, text] : documents) {
        SCOPED_TRACE(name);
        std::filesystem::path const bad = directory / "bad.xml";
        writeFile(bad, text);
        Raised const refused = raised([&] { reader->restoreFromFile(u16(bad)); });
        EXPECT_EQ(refused.component, "okf0:messages");
        EXPECT_FALSE(refused.key.empty());
        EXPECT_EQ(snapshot(target), before);
        // The name is checked separately because the snapshot does not show it, and a failed
        // restore must not take over the path it was given.
        EXPECT_EQ(reader->getFileName(), u"reader.xml");
    }
    // A file that is not there, and no file name at all, fail the same way.
    EXPECT_FALSE(
        raised([&] { reader->restoreFromFile(u16(directory / "absent.xml")); }).key.empty());
    reader->setFileName(u"");
    EXPECT_FALSE(raised([&] { reader->restore(); }).key.empty());
    // Still equal although the file name was just cleared, since that name is not part of the
    // snapshot.
    EXPECT_EQ(snapshot(target), before);
}

TEST_F(ManagerFiles, RestoreAddsToWhatTheModelHoldsAndReadsTheCurrentFileName) {
    std::filesystem::path const target = directory / "filters.xml";
    manager->saveToFile(u16(target), false);

    oz::Model other = newModel();
    vf::FilterManager reader = vf::FilterManager::create(other, nil());
    reader->addFilterSpecification(u"kept", vf::FilterType::String, vf::FilterMode::Exclude, u"r");
    reader->setFileName(u16(target));
    reader->restore();
    // The reader keeps its single entry. The restored entries are not merged into its list but
    // arrive under their own manager, so the model now holds two managers.
    EXPECT_EQ(reader->getFilterCount(), 1);
    EXPECT_EQ(reader->getFileName(), u16(target));
    // The saved identifier survives the round trip, and it is what tells the restored manager from
    // the reader.
    vf::FilterManager copy =
        oz::element_cast<vf::FilterManager>(other->findElement(manager->identifier()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getFilterCount(), 2);
}

}  // namespace
