// Every filter class survives the framework's stored forms: written as XML and as JSON, read
// back into a fresh model with its class, identity and identifier.
#include <string>
#include <vector>

#include "FilterTestSupport.hpp"
#include "lt/I18n.hpp"
#include "okf/zero/io/IO.hpp"
#include "support/FilterTypes.hpp"
#include "vantor/filter/base/Filters.hpp"

namespace vantor::filter::test {
namespace {

using vantor::testing::ALL_FILTER_TYPES;

/// Identifiers that need escaping in both forms, distinct per type; the event filter's is empty.
std::u16string identifierFor(FilterType type) {
    if (type == FilterType::Event)
        return std::u16string();
    // A type whose enumerator has the value 3 gets demo:3 followed by angle brackets, an
    // ampersand, quotes and two non-ASCII characters, so a reader that loses an escape or a
    // character gives back an unequal identifier.
    return u"demo:" + lt::i18n::to_ustring(std::to_string(static_cast<int>(type))) +
           u" <&> \"\u00fc\u6a21\"";
}

std::vector<IFilter> oneFilterOfEachType(okf::zero::Model const& model) {
    std::vector<IFilter> filters;
    for (FilterType type : ALL_FILTER_TYPES) {
        IFilter filter = createFilterOfType(model, type);
        filter->setID(identifierFor(type));
        filters.push_back(filter);
    }
    return filters;
}

void expectSameFilters(std::vector<IFilter> const& written, okf::zero::Model const& read) {
    // The lookups below would not notice surplus elements in the read model, so the count is
    // compared first.
    ASSERT_EQ(read->getTopLevelElements().size(), written.size());
    for (IFilter const& original : written) {
        SCOPED_TRACE(original->getMetaClass()->getQualifiedName());
        // The copy is found by its identity rather than its position, so the order of elements in
        // the stored text does not matter.
        IFilter copy = okf::zero::element_cast<IFilter>(read->findElement(original->identifier()));
        ASSERT_TRUE(copy);
        // Comparing the raw pointers demands the very same class object, not merely one with an
        // equal name.
        EXPECT_EQ(copy->getMetaClass().get(), original->getMetaClass().get());
        EXPECT_EQ(copy->getType(), original->getType());
        EXPECT_EQ(copy->getID(), original->getID());
    }
}

/// One stored form: a model's text, and a model's contents read from that text.
struct StoredForm {
    char const* name;
    // Both members are plain function pointers, so a lambda put in the table must not capture
    // anything.
    std::u16string (*save)(okf::zero::Model const& model);
    void (*read)(okf::zero::Model const& model, std::u16string const& text);
};

template <class Serializer>
std::u16string saveAs(okf::zero::Model const& model) {
    std::u16string text;
    // The output writes into text, which is declared first and so outlives it.
    auto output = okf::zero::io::Output::forUTF16String(text);
    Serializer().serialize(model, *output);
    return text;
}

StoredForm const STORED_FORMS[] = {
    {"Xml", &saveAs<okf::zero::io::XmlSerializer>,
     [](okf::zero::Model const& model, std::u16string const& text) {
         // The XML parser is given the text converted by to_string, while the JSON parser below
         // takes the UTF-16 text as it is.
         okf::zero::io::XmlParser(model).parseString(lt::i18n::to_string(text));
     }},
    {"Json", &saveAs<okf::zero::io::JSONSerializer>,
     [](okf::zero::Model const& model, std::u16string const& text) {
         okf::zero::io::JSONParser(model).parseString(text);
     }},
};

class StoredForms : public ::testing::TestWithParam<StoredForm> {};

TEST_P(StoredForms, RoundTripRecreatesEveryFilterClass) {
    okf::zero::Model model = newModel();
    std::vector<IFilter> filters = oneFilterOfEachType(model);
    std::u16string const text = GetParam().save(model);
    // Reading into a second model keeps the original filters from being found in place of their
    // copies.
    okf::zero::Model read = newModel();
    GetParam().read(read, text);
    expectSameFilters(filters, read);
}

INSTANTIATE_TEST_SUITE_P(BothForms, StoredForms, ::testing::ValuesIn(STORED_FORMS),
                         [](::testing::TestParamInfo<StoredForm> const& info) {
                             // GoogleTest makes this name part of the test's name, so it must be
                             // unique in the table and hold no spaces or punctuation.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace vantor::filter::test
