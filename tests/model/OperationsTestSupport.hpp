// Helpers of the filtering-operation tests: specifications and managers built in one call, a
// filtered item that counts how often it is asked, the message of a thrown error with its
// component and arguments, and a scratch directory.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "ElementTestSupport.hpp"
#include "lt/I18n.hpp"
#include "okf/zero/io/IO.hpp"

namespace operations_test {

using namespace element_test;

/// A string filter that counts the questions it is asked: proves which entries consult the
/// filtered item and which do not.
class CountingFilter : public vf::StringFilter::Impl {
public:
    using vf::StringFilter::Impl::Impl;
    bool isFiltered(std::u16string const& data) const override {
        ++asked;
        return vf::StringFilter::Impl::isFiltered(data);
    }
    mutable int asked = 0;
};

/// A counting item named `id` in `model`; `counter` receives the element.
inline vf::IFilter newCountingItem(oz::Model const& model, std::u16string const& id,
                                   CountingFilter*& counter) {
    oz::Transaction transaction = model->beginTransaction(false);
    counter = new CountingFilter(model, nil());
    vf::IFilter item(counter);
    item->notifyCreated();
    transaction.commit();
    item->setID(id);
    return item;
}

inline vf::FilterType ft(std::int64_t number) {
    return static_cast<vf::FilterType>(static_cast<std::int32_t>(number));
}

/// A specification with checks whose filtered item is of `type`, named `id`.
inline vf::VantorFilterSpecification newVantorSpec(oz::Model const& model, vf::FilterType type,
                                                   std::u16string const& id,
                                                   std::vector<std::u16string> const& checks = {},
                                                   vf::FilterMode mode = vf::FilterMode::Justify) {
    vf::VantorFilterSpecification spec = vf::VantorFilterSpecification::create(model, nil());
    spec->addVantorFilter(id, type, mode);
    for (std::u16string const& check : checks)
        spec->getChecksMutable().push_back(check);
    return spec;
}

/// A plain specification whose filtered item is a block filter named `id`.
inline vf::FilterSpecification newPlainSpec(oz::Model const& model, vf::FilterType type,
                                            std::u16string const& id,
                                            vf::FilterMode mode = vf::FilterMode::Justify) {
    vf::FilterSpecification spec = vf::FilterSpecification::create(model, nil());
    vf::IFilter item = vf::createFilterOfType(model, type);
    item->setID(id);
    spec->setFilteredItem(item);
    spec->setMode(mode);
    return spec;
}

/// The check list of a specification with checks.
inline std::vector<std::u16string> checksOf(vf::FilterSpecification const& spec) {
    vf::VantorFilterSpecification typed = oz::element_cast<vf::VantorFilterSpecification>(spec);
    if (!typed)
        return {};
    auto const& checks = typed->getChecks();
    return std::vector<std::u16string>(checks.begin(), checks.end());
}

/// The entries of a manager's list, in order.
inline std::vector<vf::FilterSpecification> entriesOf(vf::FilterManager const& manager) {
    std::vector<vf::FilterSpecification> entries;
    for (vf::FilterSpecification const& entry : manager->getFilters())
        entries.push_back(entry);
    return entries;
}

/// A thrown message-ID error: component, key and arguments; empty when nothing was thrown.
struct Raised {
    std::string component;
    std::string key;
    std::vector<lithar::core::except::MessageArgument> arguments;
    std::string what;
};

template <class F>
Raised raised(F&& f) {
    try {
        f();
    } catch (lithar::core::except::IException const& e) {
        return {e.messageID().component(), e.messageID().key(), e.messageID().arguments(),
                e.what()};
    }
    return {};
}

/// A fresh directory under the system's temporary directory, removed with its contents.
class ScratchDirectory {
public:
    ScratchDirectory() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vantor-ops-XXXXXX").string();
        char* made = ::mkdtemp(pattern.data());
        EXPECT_NE(made, nullptr);
        m_path = pattern;
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }
    ScratchDirectory(ScratchDirectory const&) = delete;
    ScratchDirectory& operator=(ScratchDirectory const&) = delete;

    std::filesystem::path const& path() const { return m_path; }
    std::filesystem::path operator/(char const* name) const { return m_path / name; }
    /// The names in the directory, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (auto const& entry : std::filesystem::directory_iterator(m_path))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

private:
    std::filesystem::path m_path;
};

inline std::u16string u16(std::filesystem::path const& path) {
    return lt::i18n::to_ustring(path.string());
}

inline std::string readFile(std::filesystem::path const& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeFile(std::filesystem::path const& path, std::string const& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

}  // namespace operations_test

namespace operations_test {

/// The XML text of every element of `model` (transient properties are not in it): two equal
/// snapshots mean an unchanged model.
inline std::u16string snapshot(oz::Model const& model) {
    std::u16string text;
    {
        std::unique_ptr<oz::io::Output> output = oz::io::Output::forUTF16String(text);
        oz::io::XmlSerializer().serialize(model, *output);
    }
    return text;
}

}  // namespace operations_test
