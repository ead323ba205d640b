// Helpers of the element classes' tests: models, a listener that keeps what each commit
// reported, values of the framework's types, and the message of a thrown framework error.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/uuid/nil_generator.hpp>
#include <boost/uuid/uuid.hpp>
#include <gtest/gtest.h>

#include "lithar/core/Except.hpp"
#include "okf/zero/Core.hpp"
#include "support/LiveElements.hpp"
#include "support/NewModel.hpp"
#include "vantor/filter/FilterManagerImpl.hpp"
#include "vantor/filter/FilterResultImpl.hpp"
#include "vantor/filter/FilterSpecificationImpl.hpp"
#include "vantor/filter/MetaPackageVantor_filter.hpp"
#include "vantor/filter/MetadataImpl.hpp"
#include "vantor/filter/VantorFilterManagerImpl.hpp"
#include "vantor/filter/VantorFilterSpecificationImpl.hpp"
#include "vantor/filter/base/Filters.hpp"

namespace element_test {

namespace oz = okf::zero;
namespace ozm = okf::zero::meta;
namespace vf = vantor::filter;
using Tag = oz::ModelElement::Impl::ReflectionPrivateTag;

inline boost::uuids::uuid nil() {
    return boost::uuids::nil_uuid();
}

inline MetaPackageVantor_filter& package() {
    return *MetaPackageVantor_filter::getInstance();
}

using vantor::testing::newModel;

inline boost::posix_time::ptime epoch() {
    return boost::posix_time::ptime(boost::gregorian::date(1970, 1, 1));
}

/// A block filter named `id` in `model`.
inline vf::IFilter newItem(oz::Model const& model, std::u16string const& id = u"m:1") {
    vf::BlockFilter item = vf::BlockFilter::create(model, nil());
    item->setID(id);
    return item;
}

/// Keeps every change set that the model's commits report.
class Recorder : public oz::ModelListener {
public:
    explicit Recorder(oz::Model model) : m_model(std::move(model)) { m_model->addListener(this); }
    ~Recorder() override { m_model->removeListener(this); }
    Recorder(Recorder const&) = delete;
    Recorder& operator=(Recorder const&) = delete;

    /// A collection's old value refers to the list its storage saved, which lives only as long
    /// as the commit: the recorder keeps a copy of its contents instead.
    void modelChanged(oz::Model const&, oz::ChangeSet const& changes) override {
        sets.push_back(changes);
        for (oz::PropertyChange& change : sets.back().changes) {
            oz::Value const& old = *change.oldValue;
            if (!old.isCollection())
                continue;
            bool const ofElements = (*change.property)->getType().get() &&
                                    ozm::Class::cast(old.getType()).get() != nullptr;
            change.oldValue = std::make_shared<oz::Value>(
                old.getType(), ofElements ? oz::Value::Payload(old.elements())
                                          : oz::Value::Payload(old.strings()));
        }
    }

    /// The property indices reported for `element`, over every change set, in report order.
    std::vector<int> indicesOf(oz::ModelElement const& element) const {
        std::vector<int> indices;
        for (oz::ChangeSet const& set : sets) {
            for (oz::PropertyChange const& change : set.changes) {
                if (change.element == element)
                    indices.push_back((*change.property)->getIndex());
            }
        }
        return indices;
    }

    /// The old value reported for property `index` of `element`; null when none.
    std::shared_ptr<oz::Value> oldValue(oz::ModelElement const& element, int index) const {
        for (oz::ChangeSet const& set : sets) {
            for (oz::PropertyChange const& change : set.changes) {
                if (change.element == element && (*change.property)->getIndex() == index) {
                    return change.oldValue;
                }
            }
        }
        return nullptr;
    }

    std::vector<oz::ChangeSet> sets;

private:
    oz::Model m_model;
};

/// The message of the framework error that `f` throws: its key and its first UTF-16 argument
/// ("" when none); {"", ""} when nothing is thrown.
template <class F>
std::pair<std::string, std::u16string> thrown(F&& f) {
    try {
        f();
    } catch (lithar::core::except::IException const& e) {
        std::u16string argument;
        for (auto const& a : e.messageID().arguments()) {
            if (auto const* text = std::get_if<std::u16string>(&a)) {
                argument = *text;
                break;
            }
        }
        return {e.messageID().key(), argument};
    }
    return {"", u""};
}

/// "vantor.filter.Metadata.summary", for traces.
inline std::string nameOf(ozm::Property const& property) {
    std::u16string const name = property->getQualifiedName();
    return std::string(name.begin(), name.end());
}

inline ozm::Type type(std::u16string const& name) {
    return ozm::MetaRegistry::getInstance()->getType(name);
}
inline oz::Value stringValue(std::u16string const& text) {
    return oz::Value(type(u"String"), oz::Value::Payload(text));
}
inline oz::Value booleanValue(bool flag) {
    return oz::Value(type(u"Boolean"), oz::Value::Payload(flag));
}
inline oz::Value timeValue(boost::posix_time::ptime const& time) {
    return oz::Value(type(u"DateTime"), oz::Value::Payload(time));
}
inline oz::Value modeValue(vf::FilterMode mode) {
    return oz::Value(type(u"vantor.filter.FilterMode"),
                     oz::Value::Payload(static_cast<std::int64_t>(mode)));
}
inline oz::Value filterTypeValue(std::int64_t number) {
    return oz::Value(type(u"vantor.filter.FilterType"), oz::Value::Payload(number));
}
inline oz::Value elementValue(oz::ModelElement const& element) {
    return oz::Value(element->getMetaClass(), oz::Value::Payload(element));
}

/// The base of the element tests: a fresh model per test, and the proof that a test leaves no
/// element alive once its handles and models are gone. The metamodel packages are built before
/// the first count, since they live for the process.
class ElementTest : public ::testing::Test {
protected:
    void SetUp() override {
        package();
        vf::IFilter::metaClass();
        vf::BlockFilter::metaClass();
        vf::EventFilter::metaClass();
        m_live.start();
    }
    void TearDown() override {
        model = oz::Model();
        m_live.expectNoneLeft();
    }

    oz::Model model = newModel();

private:
    vantor::testing::LiveElements m_live;
};

/// A proxy of class `Handle` in `model`, standing for `id`.
template <class Handle>
Handle newProxy(oz::Model const& model, boost::uuids::uuid const& id) {
    return oz::element_cast<Handle>(model->createProxy(Handle::metaClass(), id));
}

}  // namespace element_test
