// The checking tool's scripting class "vantor.check.CheckStatus", as the host provides it.
//
// The host answers the object system's class lookup of "vantor.check.CheckStatus" through a class
// loader registered with nexo when this library is loaded (so the class exists outside every
// package, and no package "vantor" is created by it). The class has no members; libraries only
// ask the host to load it. `registerCheckStatusClass` registers the loader (idempotent) for code
// that needs it before, or without, the library's load-time registration.
#pragma once

namespace host {

constexpr char const* CHECK_STATUS_CLASS = "vantor.check.CheckStatus";

void registerCheckStatusClass();

}  // namespace host
