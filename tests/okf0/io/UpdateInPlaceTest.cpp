// Reading a document into a model that already holds some of its elements: they are updated in
// place, never duplicated, and reading a model's own text back changes nothing.
#include "io/IoTestSupport.hpp"
#include "okf/zero/ModelImpl.hpp"

namespace iotest {
namespace {

using namespace iomodel;

/// Collects what the commits of a model report.
class Changes : public oz::ModelListener {
public:
    // Registers a pointer to itself, so the object must stay where it is until the destructor
    // removes it. Holding the model's handle keeps the model there for that removal.
    explicit Changes(oz::Model const& model) : m_model(model) { m_model->addListener(this); }
    ~Changes() override { m_model->removeListener(this); }
    void modelChanged(oz::Model const&, oz::ChangeSet const& set) override {
        // The counters add up over the commits, so one listener can cover several reads.
        ++commits;
        created += set.created.size();
        destroyed += set.destroyed.size();
        changed += set.changes.size();
    }
    int commits = 0;
    std::size_t created = 0, destroyed = 0, changed = 0;

private:
    oz::Model m_model;
};

class UpdateInPlaceTest : public IoTest {
protected:
    void SetUp() override {
        IoTest::SetUp();
        m_other = newModel();
        // The sample refers to this element, which lives in a model of its own, so that the saved
        // text contains references leading out of the document.
        m_outside = Item::create(m_other, u"outside");
    }
    void TearDown() override {
        // The element's handle goes before its model's, and both before the base fixture finishes.
        m_outside = Item();
        m_other = oz::Model();
        IoTest::TearDown();
    }
    oz::Model m_other;
    Item m_outside;
};

TEST_F(UpdateInPlaceTest, ReadingTheSameTextTwiceGivesOneCopy) {
    oz::Model source = newModel();
    buildSample(source, m_outside);
    std::string const xml = saveXml(source);
    std::u16string const json = saveJson(source);

    oz::Model target = newModel();
    loadXml(target, xml);
    // Later dumps are of this same model, so they compare exactly, proxy marks included.
    std::string const once = dump(target);
    std::size_t const size = target->size();
    loadXml(target, xml);
    EXPECT_EQ(dump(target), once);
    EXPECT_EQ(target->size(), size);
    // The elements were created from XML; JSON must find them by the same identities instead of
    // adding its own.
    loadJson(target, json);
    EXPECT_EQ(dump(target), once);
    EXPECT_EQ(target->size(), size);
    EXPECT_EQ(saveXml(target), xml);
}

TEST_F(UpdateInPlaceTest, ReadingAModelsOwnTextChangesNothing) {
    oz::Model model = newModel();
    buildSample(model, m_outside);
    std::string const before = dump(model);
    std::string const xml = saveXml(model);
    // Attached after the sample is built, so that building it does not count as a change.
    Changes changes(model);
    loadXml(model, xml);
    loadJson(model, saveJson(model));
    EXPECT_EQ(dump(model), before);
    EXPECT_EQ(changes.created, 0u);
    EXPECT_EQ(changes.destroyed, 0u);
    EXPECT_EQ(changes.changed, 0u) << "unchanged values are not set again";
}

TEST_F(UpdateInPlaceTest, ExistingElementsTakeTheDocumentsValuesAndChildren) {
    oz::Model model = newModel();
    buildSample(model, m_outside);
    // Handles to a and b are taken before the read, so the checks afterwards look at the same
    // objects and would notice if they had been replaced by new ones.
    Item const a(static_cast<Item::Impl*>(model->getTopLevelElements()[0].get()));
    Item const b = a->parts().basicGet(0);
    std::size_t const size = model->size();

    // The document renames a, gives b a new label and a new child, and drops nothing.
    std::string const text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<okf:model xmlns:okf=\"urn:okf0:model\" okf:format=\"OKF0\">\n"
        "  <okf:element okf:class=\"iomodel.Item\" "
        "okf:uuid=\"aaaaaaaa-0000-4000-8000-000000000001\" name=\"renamed\">\n"
        "    <parts okf:class=\"iomodel.Item\" okf:uuid=\"aaaaaaaa-0000-4000-8000-000000000003\" "
        "count=\"7\">\n"
        "      <labels>fresh</labels>\n"
        "      <parts okf:class=\"iomodel.Item\" okf:uuid=\"cccccccc-0000-4000-8000-000000000001\" "
        "name=\"new\"/>\n"
        "    </parts>\n"
        "  </okf:element>\n"
        "</okf:model>\n";
    loadXml(model, text);

    // The identities of a and b are known to the model; the one beginning with cccccccc is new and
    // accounts for the single extra element.
    EXPECT_EQ(model->size(), size + 1);
    EXPECT_EQ(a->value(NAME).getValue<std::u16string>(), u"renamed");
    EXPECT_TRUE(a->value(FLAG).getValue<bool>()) << "values the document does not give stay";
    EXPECT_EQ(a->parts().size(), 3u) << "children the document does not list stay";
    EXPECT_EQ(a->parts().basicGet(0), b) << "updated in place, not moved";
    EXPECT_EQ(b->value(COUNT).getValue<std::int64_t>(), 7);
    // After the read the labels are exactly those in the document, whereas children are merged: b
    // keeps the child it had and gets the new one behind it, at index 1.
    ASSERT_EQ(b->labels().size(), 1u);
    EXPECT_EQ(b->labels()[0], u"fresh");
    ASSERT_EQ(b->parts().size(), 2u);
    EXPECT_EQ(b->parts().basicGet(1)->value(NAME).getValue<std::u16string>(), u"new");
}

TEST_F(UpdateInPlaceTest, ADocumentElementMovesAnExistingElementToItsContainer) {
    oz::Model model = newModel();
    Item loose = Item::create(model, u"loose");
    oz::Model source = newModel();
    Item holder = Item::create(source, u"holder");
    // Given the identifier of loose, though in another model, so the document describes an element
    // that the target already holds elsewhere.
    Item copy = Item::create(source, u"loose", IoMeta::get().item, loose->identifier());
    holder->parts().add(copy);
    loadJson(model, saveJson(source));
    // loose was at the top level before the read. Now the holder alone is there, since loose moved
    // below it.
    ASSERT_EQ(model->getTopLevelElements().size(), 1u);
    Item back(static_cast<Item::Impl*>(model->getTopLevelElements()[0].get()));
    ASSERT_EQ(back->parts().size(), 1u);
    // Compares handles, so a new element with the same identifier would not pass.
    EXPECT_EQ(back->parts().basicGet(0), loose);
}

TEST_F(UpdateInPlaceTest, EveryFaultWhileReadingLeavesTheModelAsItWas) {
    oz::Model source = newModel();
    buildSample(source, m_outside);
    std::string const xml = saveXml(source);
    std::u16string const json = saveJson(source);

    // The target holds part of the document already, with other values, so that the read
    // both creates and updates.
    auto makeTarget = [&] {
        // Starts from the full document and then departs from it: a is renamed and loses its
        // labels, which calls for updates, and its first child is destroyed, which calls for
        // creation.
        oz::Model target = newModel();
        loadXml(target, xml);
        Item a(static_cast<Item::Impl*>(target->getTopLevelElements()[0].get()));
        a->set(NAME, std::u16string(u"old name"));
        a->parts().basicGet(0)->destroy();
        a->labels().clear();
        return target;
    };
    for (bool asJson : {false, true}) {
        auto read = [&](oz::Model const& target) {
            asJson ? loadJson(target, json) : loadXml(target, xml);
        };
        // The expected state comes from an undisturbed read into an equal target, so the last read
        // of the loop is compared with a merge like its own.
        oz::Model reference = makeTarget();
        read(reference);
        std::string const expected = dump(reference);

        // One target goes through all the failing reads, so each must leave it fit for the next.
        oz::Model target = makeTarget();
        std::string const before = dump(target);
        int step = 1;
        // The number of steps need not be known: the loop ends at the first step that the read
        // does not reach. If a read had 8 steps, faults would occur at 1 to 8, and step 9 would
        // read to the end and break.
        for (;; ++step) {
            SCOPED_TRACE(std::string(asJson ? "JSON" : "XML") + " step " + std::to_string(step));
            failingStep() = step;
            Raised r = raised([&] { read(target); });
            // The counter stands at 0 once the fault has been raised, so it must be looked at
            // before the next line resets it. The reset disarms a fault that was not reached.
            bool const injected = failingStep() == 0;
            failingStep() = 0;
            if (!injected) {
                EXPECT_EQ(r.key, "") << r.text;
                break;
            }
            EXPECT_EQ(r.key, "ParseError") << r.text;
            // A fatal check, since after one incomplete rollback the later steps would start from
            // a wrong state.
            ASSERT_EQ(dump(target), before);
        }
        // Guards against passing without faults: the loop must reach step 6, so at least five
        // reads were made to fail.
        EXPECT_GT(step, 5);
        EXPECT_EQ(dump(target), expected);
    }
}

}  // namespace
}  // namespace iotest
