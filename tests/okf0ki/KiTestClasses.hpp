// A scripting package "kitest" of the tests' own, registered through the empty-parent
// registration on first use:
//   kitest.Plain    OKF0WrapperInfo<Record> with its default definition (the method "destroy")
//   kitest.Stamped  derives from "kimodel.Record"; primitive properties "stamp", "shade",
//                   "tags", "title", "summary" (derived) over the metamodel's properties
// Objects of both are made with `bindAs`, the way a library binds an element under its class.
#pragma once

#include "KiTestSupport.hpp"

namespace kitest {

/// Registers "kitest" once per process.
void ensureTestPackage();

/// The scripting object of `element` bound under `className` (a new 1-by-1 object array).
Host bindAs(oz::ModelElement const& element, char const* className);

}  // namespace kitest
