// Host diagnostics: errors that native code hands back to the host instead of throwing, and that
// the host can throw later as an exception.
//
// A diagnostic carries a message ID, optional extra text, and, when it was made from an exception,
// a copy of that exception (its cause). Diagnostics are handed around as raw pointers, the host's
// convention: every `bvsvCreate...` function returns a new diagnostic owned by the caller, who
// either frees it with `bvsvDestroyDiagnostic` or gives it to `bvsvThrowIExceptionFromDiagnostic`,
// which takes ownership and throws `host::DiagnosticException` (diagnostic_exception.hpp).
#pragma once

#include "lithar/core/Except.hpp"

#include <memory>
#include <string>

class bvsvDiagnosticImpl {
public:
    explicit bvsvDiagnosticImpl(lithar::core::except::MessageID id, std::u16string details = {});
    /// Keeps the exception's message ID and a copy of the exception.
    explicit bvsvDiagnosticImpl(lithar::core::except::IException const& cause);

    lithar::core::except::MessageID const& messageID() const noexcept { return m_id; }
    std::u16string const& details() const noexcept { return m_details; }
    /// The exception the diagnostic was made from, or null.
    lithar::core::except::IException const* cause() const noexcept { return m_cause.get(); }
    /// The message's English text, then the details (UTF-8).
    std::string text() const;

private:
    lithar::core::except::MessageID m_id;
    std::u16string m_details;
    std::shared_ptr<lithar::core::except::IException const> m_cause;  // immutable, so shared
};

/// A new diagnostic of `id`; `details` is extra text (usually empty).
bvsvDiagnosticImpl* bvsvCreateDiagnostic(lithar::core::except::MessageID const& id,
                                         std::u16string const& details);
bvsvDiagnosticImpl* bvsvCreateDiagnostic(lithar::core::except::MessageID const& id,
                                         char const* details);

/// A new diagnostic with the exception's message ID; a `host::DiagnosticException` gives back a
/// copy of the diagnostic it carries. `withCause` is the host's choice of keeping the exception's
/// own report; this stand-in always keeps a copy of the exception.
bvsvDiagnosticImpl* bvsvCreateDiagnosticFromIException(
    lithar::core::except::IException const& exception, bool withCause);

/// Call inside a catch block: a new diagnostic of the exception being handled. An `IException`
/// keeps its message ID; a `std::exception` becomes ("bvsv:diagnostic", "UnexpectedException",
/// its what()); anything else, or no exception at all, ("bvsv:diagnostic", "UnknownException").
bvsvDiagnosticImpl* bvsvCreateDiagnosticFromCatchClause();

/// Takes ownership of `diagnostic` and throws it as a `host::DiagnosticException`. A null
/// diagnostic throws ("bvsv:diagnostic", "NullDiagnostic"). `reserved` is unused (pass null).
[[noreturn]] void bvsvThrowIExceptionFromDiagnostic(bvsvDiagnosticImpl* diagnostic, void* reserved);

/// Frees a diagnostic; null is accepted.
void bvsvDestroyDiagnostic(bvsvDiagnosticImpl* diagnostic);
