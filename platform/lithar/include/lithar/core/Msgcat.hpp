// The message catalog: English texts of message keys, per component.
//
// A component registers its texts once (idempotent, thread-safe), typically from a function-local
// static in the code that raises the messages. Texts use {1}, {2}, ... for the arguments.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

namespace lithar::core::msgcat {

struct Entry {
    char const* key;
    char const* text;
};

/// Adds (or replaces) the texts of `component`.
void registerCatalog(std::string const& component, std::initializer_list<Entry> entries);

/// The text of (component, key), or nullptr when none is registered.
char const* findText(std::string const& component, std::string const& key);

}  // namespace lithar::core::msgcat
