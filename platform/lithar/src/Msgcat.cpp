// The process-wide message catalog.
//
// findText hands out raw pointers, so a text, once registered, is never freed or moved: texts
// live in a deque that only grows, and replacing a key's text keeps the old one alive for
// callers that still hold it. Re-registering an identical text stores nothing new.
#include "lithar/core/Msgcat.hpp"

#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace lithar::core::msgcat {

namespace {

class Catalog {
public:
    void add(std::string const& component, std::initializer_list<Entry> entries) {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto& texts = m_components[component];
        for (Entry const& entry : entries) {
            if (entry.key == nullptr || entry.text == nullptr) {
                continue;
            }
            char const*& slot = texts[entry.key];
            if (slot == nullptr || std::strcmp(slot, entry.text) != 0) {
                slot = m_storage.emplace_back(entry.text).c_str();
            }
        }
    }

    char const* find(std::string const& component, std::string const& key) const {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto const texts = m_components.find(component);
        if (texts == m_components.end()) {
            return nullptr;
        }
        auto const text = texts->second.find(key);
        return text == texts->second.end() ? nullptr : text->second;
    }

private:
    mutable std::mutex m_mutex;
    std::unordered_map<std::string, std::unordered_map<std::string, char const*>> m_components;
    std::deque<std::string> m_storage;
};

Catalog& catalog() {
    static Catalog m_catalog;
    return m_catalog;
}

}  // namespace

void registerCatalog(std::string const& component, std::initializer_list<Entry> entries) {
    catalog().add(component, entries);
}

char const* findText(std::string const& component, std::string const& key) {
    return catalog().find(component, key);
}

}  // namespace lithar::core::msgcat
