// What every scripting-support test shares: a fixture that ends each test with no live element,
// no live scripting object and an empty binding registry, host values owned by handles, and the
// message key of what a call raises.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "KiModel.hpp"
#include "kx/Kx.hpp"
#include "nexo/frontend/FrontEnd.hpp"

namespace kitest {

namespace oz = okf::zero;
using Host = nexo::frontend::Value;

class KiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    static oz::Model newModel();

private:
    std::int64_t m_elementsBefore = 0;
};

/// "component:key" of the message that `f` raises, "" when it raises nothing.
std::string raised(std::function<void()> const& f);

/// A 1-by-n structure with the given fields (values owned by the structure); `n` elements, each
/// field set in element 0 only.
Host structure(std::vector<std::pair<char const*, kxArray*>> fields, std::size_t n = 1);
/// A 1-by-N structure whose element k has the fields of `elements[k]`.
Host structureRow(std::vector<std::vector<std::pair<char const*, kxArray*>>> elements);
/// A 1-by-N cell array of character rows.
kxArray* cellOfStrings(std::vector<std::u16string> const& texts);
kxArray* text(std::u16string const& s);
kxArray* number(double value);

/// The number of live elements of `model`.
std::size_t elementCount(oz::Model const& model);

}  // namespace kitest
