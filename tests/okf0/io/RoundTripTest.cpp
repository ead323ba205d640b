// Round trips: a model with every kind of value is saved, restored into a fresh model and
// compared property by property; saving the restored model gives the same bytes.
#include "io/IoTestSupport.hpp"

namespace iotest {
namespace {

using namespace iomodel;

/// The dump without proxy marks: a reference to another model's element is a plain reference
/// there and a proxy after a restore into a model of its own.
std::string withoutProxyMarks(std::string text) {
    std::string const mark = "(proxy)";
    // Each pass removes one mark of seven characters and searches again from the start, so the
    // loop ends when none is left: "a(proxy)b" becomes "ab".
    for (std::size_t at; (at = text.find(mark)) != std::string::npos;)
        text.erase(at, mark.size());
    return text;
}

class RoundTripTest : public IoTest {};

enum class StoredForm { XML, JSON };

/// Saves and restores in the form of the test's parameter (JSON text as UTF-8).
class StoredFormRoundTrip : public IoTest, public ::testing::WithParamInterface<StoredForm> {
protected:
    // JSON text is UTF-16 and is converted here, so that both forms are compared as one string
    // type. load() must undo the same conversion.
    static std::string save(oz::Model const& model) {
        return GetParam() == StoredForm::XML ? saveXml(model) : u8(saveJson(model));
    }
    static void load(oz::Model const& model, std::string const& text) {
        if (GetParam() == StoredForm::XML) {
            loadXml(model, text);
        } else {
            loadJson(model, u16(text));
        }
    }
};

TEST_P(StoredFormRoundTrip, RestoresEveryValueAndSavesTheSameBytes) {
    oz::Model other = newModel();
    // The element lives in a model of its own, so the sample's reference to it crosses models and
    // has to be written by identity.
    Item outside = Item::create(other, u"outside");
    oz::Model original = newModel();
    buildSample(original, outside);
    std::string const text = save(original);

    oz::Model restored = newModel();
    load(restored, text);
    // Marks are stripped from the restored side alone: the original refers to the real element,
    // while the restored model cannot reach it and holds a proxy.
    EXPECT_EQ(withoutProxyMarks(dump(restored)), dump(original));
    // Equal bytes also show that the order of elements and values survived, beyond what the dump
    // compares.
    EXPECT_EQ(save(restored), text);
}

INSTANTIATE_TEST_SUITE_P(BothForms, StoredFormRoundTrip,
                         ::testing::Values(StoredForm::XML, StoredForm::JSON),
                         [](::testing::TestParamInfo<StoredForm> const& info) {
                             // The result becomes part of the test's name, where GoogleTest allows
                             // no spaces or punctuation.
                             return std::string(info.param == StoredForm::XML ? "Xml" : "Json");
                         });

TEST_F(RoundTripTest, FilesOfBothFormsRoundTrip) {
    oz::Model other = newModel();
    Item outside = Item::create(other, u"outside");
    oz::Model original = newModel();
    buildSample(original, outside);
    original->setURI(u"urn:sample");
    std::u16string const xmlFile = u16(tempDir() + "/sample.xml");
    std::u16string const jsonFile = u16(tempDir() + "/sample.json");
    {
        // The block closes the output, and with it the log span, before the file is parsed below.
        auto out = oz::io::Output::forFile(xmlFile, std::make_shared<oz::io::LogSpan>("okf0::cpp"));
        oz::io::XmlSerializer().serialize(original, *out);
    }
    {
        auto out =
            oz::io::Output::forFile(jsonFile, std::make_shared<oz::io::LogSpan>("okf0::cpp"));
        oz::io::JSONSerializer().serialize(original, *out);
    }
    oz::Model fromXml = newModel();
    // With this option the model takes its URI from the file; a fresh model would otherwise not be
    // expected to report "urn:sample".
    oz::io::XmlParser(fromXml).parseFile(xmlFile, oz::io::UPDATE_MODEL_URI);
    oz::Model fromJson = newModel();
    oz::io::JSONParser(fromJson).parseFile(jsonFile, oz::io::UPDATE_MODEL_URI);
    EXPECT_EQ(withoutProxyMarks(dump(fromXml)), dump(original));
    EXPECT_EQ(withoutProxyMarks(dump(fromJson)), dump(original));
    EXPECT_EQ(fromXml->getURI(), u"urn:sample");
    EXPECT_EQ(fromJson->getURI(), u"urn:sample");

    // Option 0 leaves the target's URI alone.
    oz::Model kept = newModel();
    kept->setURI(u"urn:mine");
    oz::io::XmlParser(kept).parseFile(xmlFile, oz::io::DO_NOT_UPDATE_MODEL_URI);
    EXPECT_EQ(kept->getURI(), u"urn:mine");
}

TEST_F(RoundTripTest, TransientPropertiesAreNotWritten) {
    oz::Model model = newModel();
    Item item = Item::create(model, u"n");
    // The text occurs nowhere else in the model, so finding it in either output can only mean that
    // the property was written.
    item->set(NOTE, std::u16string(u"secret"));
    EXPECT_EQ(saveXml(model).find("secret"), std::string::npos);
    EXPECT_EQ(u8(saveJson(model)).find("secret"), std::string::npos);
    oz::Model restored = newModel();
    loadXml(restored, saveXml(model));
    // The list holds general elements and the cast is unchecked. It relies on the one element
    // saved being an Item.
    Item back(static_cast<Item::Impl*>(restored->getTopLevelElements().at(0).get()));
    // An unwritten property comes back as the empty string rather than as an error.
    EXPECT_EQ(back->value(NOTE).getValue<std::u16string>(), u"");
}

TEST_F(RoundTripTest, ReferencesAcrossDocumentsResolveInTheConstellation) {
    oz::ModelConstellation constellation;
    oz::Model first = newModel(constellation);
    Item target = Item::create(first, u"target");
    // This model is created outside the constellation. Its text is loaded twice below, once where
    // the target can be found and once where it cannot.
    oz::Model second = newModel();
    Item holder = Item::create(second, u"holder");
    holder->setBuddy(target);
    holder->friends().add(target);
    std::string const text = saveXml(second);

    // Restored beside the target's model: the references are proxies that resolve to it.
    oz::Model restored = newModel(constellation);
    loadXml(restored, text);
    ASSERT_EQ(restored->getTopLevelElements().size(), 1u);
    Item back(static_cast<Item::Impl*>(restored->getTopLevelElements()[0].get()));
    // basicGetBuddy() answers the stored reference as it is, which shows the proxy; getBuddy()
    // below resolves it to the target through the constellation.
    EXPECT_TRUE(back->basicGetBuddy()->isProxy());
    EXPECT_EQ(back->basicGetBuddy(), back->friends().basicGet(0)) << "one proxy per identity";
    EXPECT_EQ(back->getBuddy(), target);
    EXPECT_EQ(back->friends().get(0), target);

    // Restored alone: the proxy stays a proxy, of the property's declared class.
    oz::Model alone = newModel();
    loadXml(alone, text);
    Item lone(static_cast<Item::Impl*>(alone->getTopLevelElements()[0].get()));
    // Without a constellation getBuddy() has nowhere to look, so it answers the proxy itself. That
    // still carries the target's identity, so the reference is not lost.
    EXPECT_TRUE(lone->getBuddy()->isProxy());
    EXPECT_EQ(lone->getBuddy()->getMetaClass().get(), IoMeta::get().item.get());
    EXPECT_EQ(lone->getBuddy()->identifier(), target->identifier());
}

TEST_F(RoundTripTest, ReferenceToAnElementOfTheTargetModelUsesIt) {
    oz::Model model = newModel();
    Item existing = Item::create(model, u"existing");
    oz::Model source = newModel();
    Item holder = Item::create(source, u"holder");
    holder->setBuddy(existing);  // across models: written by identity
    // Loading adds to what the model holds: the existing element stays at index 0 and the holder
    // arrives at index 1, hence the size of 2.
    loadXml(model, saveXml(source));
    ASSERT_EQ(model->getTopLevelElements().size(), 2u);
    Item back(static_cast<Item::Impl*>(model->getTopLevelElements()[1].get()));
    // Read without resolving, so a match means the parser stored the element itself and not a
    // proxy that was resolved later.
    EXPECT_EQ(back->basicGetBuddy(), existing) << "no proxy when the model holds the target";
}

TEST_F(RoundTripTest, EmptyModelRoundTrips) {
    oz::Model model = newModel();
    std::string const xml = saveXml(model);
    std::u16string const json = saveJson(model);
    oz::Model restored = newModel();
    loadXml(restored, xml);
    // Both empty texts go into the same model in turn, so neither form may add an element or alter
    // what is saved afterwards.
    loadJson(restored, json);
    EXPECT_EQ(restored->size(), 0u);
    EXPECT_EQ(saveXml(restored), xml);
}

}  // namespace
}  // namespace iotest
