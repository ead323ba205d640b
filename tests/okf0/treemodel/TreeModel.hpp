// The tree model of the framework's tests, and small helpers to make values and check errors.
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "support/LiveElements.hpp"
#include "support/NewModel.hpp"
#include "treemodel/TreeElements.hpp"

namespace treemodel {

inline oz::meta::Type primitive(char16_t const* name) {
    return oz::meta::MetaRegistry::getInstance()->getType(name);
}
inline oz::Value stringValue(std::u16string const& s) {
    return oz::Value(primitive(u"String"), oz::Value::Payload(s));
}
inline oz::Value boolValue(bool b) {
    return oz::Value(primitive(u"Boolean"), oz::Value::Payload(b));
}
inline oz::Value colorValue(Color c) {
    return oz::Value(TreePackage::getInstance().color,
                     oz::Value::Payload(static_cast<std::int64_t>(c)));
}
inline oz::Value elementValue(oz::ModelElement const& e) {
    return oz::Value(e->getMetaClass(), oz::Value::Payload(e));
}
inline oz::Value stringList(std::vector<std::u16string> const& items) {
    return oz::Value(primitive(u"String"), oz::Value::Payload(items));
}

using vantor::testing::newModel;

/// The message key of the IException that `f` throws ("" when it throws nothing, "<other>" for
/// any other exception), with its first argument when it has a UTF-16 one.
struct Raised {
    std::string key;
    std::u16string argument;
};
inline Raised raised(std::function<void()> const& f) {
    try {
        f();
    } catch (lithar::core::except::IException const& e) {
        Raised r{e.messageID().key(), {}};
        auto const& args = e.messageID().arguments();
        if (!args.empty()) {
            if (auto const* s = std::get_if<std::u16string>(&args.front()))
                r.argument = *s;
        }
        return r;
    } catch (...) {
        return {"<other>", {}};
    }
    return {};
}

/// The first member of a fixture: every element made during the test must be freed once the
/// fixture's other members are gone (the metamodel's own elements are counted before).
class LeakCheck {
public:
    LeakCheck() : m_packageBuilt((TreePackage::getInstance(), true)) {}

private:
    bool m_packageBuilt;
    vantor::testing::LiveElementCheck m_check;  ///< starts counting once the package is built
};

/// Counts the outermost commits of a model.
class CommitCounter : public oz::ModelListener {
public:
    explicit CommitCounter(oz::Model const& model) : m_model(model) { m_model->addListener(this); }
    ~CommitCounter() override { m_model->removeListener(this); }
    void modelChanged(oz::Model const&, oz::ChangeSet const& changes) override {
        ++commits;
        created += changes.created.size();
    }
    int commits = 0;
    std::size_t created = 0;

private:
    oz::Model m_model;
};

}  // namespace treemodel
